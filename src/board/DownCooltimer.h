#pragma once
// The generator's refill timer and its ring: while the stock is below its size it adds one building
// every stored interval, then stops and hides itself. Its object is shown only while it refills; a
// partly counted interval carries over to the next start.
#include "engine/Component.h"

namespace engine {
class Image;
}

class TreeCoolMaker;

class DownCooltimer final : public engine::Component {
public:
    engine::Image* itemSlider = nullptr; // the ring; its fill shows the interval's progress
    bool canSlider = false;
    float updateTime = 0;
    TreeCoolMaker* treeCoolMaker = nullptr;

protected:
    void Start() override;
    void Update() override;
};
