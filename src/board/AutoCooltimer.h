#pragma once
// The auto duration bar: while it runs it fills with the elapsed share of the run and shows the
// elapsed seconds; when the run's time is up it tells the level scan and hides itself.
#include "engine/Component.h"

namespace engine {
class Image;
}

class ForLoopCtrl;

class AutoCooltimer final : public engine::Component {
public:
    engine::Image* itemSlider = nullptr; // scene
    bool canSlider = false;
    float updateTime = 0;
    ForLoopCtrl* forLoopCtrl = nullptr; // scene

protected:
    void Update() override;
};
