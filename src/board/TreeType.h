#pragma once
// Kind of a building: it selects the picture folder. Numbers above 99 are always special buildings.
#include <cstdint>

enum class TreeType : std::int32_t { Tree = 0, Special = 1 };

// Level numbers: ordinary 1..60, special 100..109, 0 = consumed by a merge.
inline TreeType TreeTypeOf(int treeNum) {
    return treeNum > 99 ? TreeType::Special : TreeType::Tree;
}
