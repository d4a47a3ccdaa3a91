#pragma once
// A bar that switches itself on when it starts and does nothing else.
#include "engine/Component.h"

namespace engine {
class Image;
}

class AutoMakeCooltimer final : public engine::Component {
public:
    engine::Image* itemSlider = nullptr;
    bool canSlider = false;
    float updateTime = 0;

protected:
    void Start() override;
};
