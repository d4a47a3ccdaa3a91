#pragma once
// A dialogue set with the scene: its sentences in page order.
#include <string>
#include <vector>

struct Dialogue {
    std::string name; // for the scene's designers
    std::vector<std::string> sentences;
};
