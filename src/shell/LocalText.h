#pragma once
// A fixed text of a panel in both languages, on the object of its UI text. The language control
// writes the one of the chosen language when it starts.
#include "engine/Component.h"

#include <string>

class LocalText final : public engine::Component {
public:
    std::string korean;  // scene
    std::string english; // scene

    void Apply(bool inKorean);
};
