#pragma once
// A short colour flash on a pressed button: the pressed colour for 0.15 s, then the normal one.
#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

class ButtonPressColor final : public engine::Component {
public:
    std::vector<engine::Color> TileColorList; // 0: normal, 1: pressed

    void PressBtn();
    engine::Routine BtnColorTrans();
};
