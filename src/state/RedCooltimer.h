#pragma once
// The fever gauge: while a fever runs it counts the elapsed time, fills its ring and shows the
// elapsed seconds, and ends the fever once the stored fever duration is reached. Idle → running on
// StartFever (the game manager's fever start) → idle; one per board scene, never stored.
#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

class RedCooltimer final : public engine::Component {
public:
    engine::Image* itemSlider = nullptr; // radial fill
    bool canSlider = false;
    engine::GameObject* feverbar = nullptr;
    engine::GameObject* RadialBG = nullptr;
    engine::Text* timerText = nullptr;
    float updateTime = 0;

    // A second start while one runs neither restarts nor extends it.
    void StartFever();

protected:
    void Update() override;
};
