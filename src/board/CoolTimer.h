#pragma once
// A repeating progress bar: fills over `coolTime` seconds, then starts again from empty.
#include "engine/Component.h"

namespace engine {
class Slider;
}

class CoolTimer final : public engine::Component {
public:
    engine::Slider* itemSlider = nullptr; // scene
    bool canSlider = false;
    float updateTime = 0;
    float coolTime = 1; // scene

protected:
    void Update() override;
};
