#pragma once
// The special list's progress: how many landmarks have been bought out of how many rows. Reads the
// count each time it is shown and follows every purchase while it shows.
#include "engine/Component.h"

namespace engine {
class Slider;
class Text;
} // namespace engine

class ExitSpecialSlider final : public engine::Component {
public:
    engine::Slider* slider = nullptr;
    engine::Text* countText = nullptr;

protected:
    void OnEnable() override;
    void Update() override;

private:
    int current = 0;
    int max = 0;
};
