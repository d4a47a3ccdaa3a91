#pragma once
// The continue offer's countdown: the slider runs down from its start value in game seconds and the
// game ends when it reaches zero, unless it is already over.
#include "engine/Component.h"

namespace engine {
class Slider;
class Text;
} // namespace engine

class OMSliderTimer final : public engine::Component {
public:
    static constexpr float kMaxSeconds = 5;
    engine::Slider* slTimer = nullptr;
    engine::Text* countText = nullptr;
    bool sliderbool = false;

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool enabledOnce_ = false;
};
