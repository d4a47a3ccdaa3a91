#pragma once
// The marker colours set with the scene; the tiles use their own fixed colours.
#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

class TileColorCtrl final : public engine::Component {
public:
    std::vector<engine::Color> TileColorList;
};
