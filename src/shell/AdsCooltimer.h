#pragma once
// The ring that covers a video button after its reward: it empties along the smooth-step curve over
// the cool-down, shows the time left as "mm:ss", and hides itself at the end. Started by setting
// canSlider and showing its object.
#include "engine/Component.h"

namespace engine {
class Image;
class Text;
} // namespace engine

class AdsCooltimer final : public engine::Component {
public:
    engine::Image* itemSlider = nullptr;
    bool canSlider = false;
    float updateTime = 0; // scene: the cool-down length; then the seconds left
    engine::Text* timer = nullptr;

    float CoolTime() const { return CoolTime_; }

protected:
    void Start() override;
    void Update() override;

private:
    float CoolTime_ = 0;
};
