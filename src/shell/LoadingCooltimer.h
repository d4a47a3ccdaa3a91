#pragma once
// The loading bar: fills along the smooth-step curve over `coolTime` seconds, then hides the loading
// panel. The mini-game bridge restarts it when the player comes back to the board.
#include "engine/Component.h"

namespace engine {
class GameObject;
class Slider;
} // namespace engine

class LoadingCooltimer final : public engine::Component {
public:
    engine::Slider* itemSlider = nullptr;
    bool canSlider = false; // scene: filling
    float updateTime = 0;   // seconds filled
    float coolTime = 0.8f;  // scene: seconds to fill
    engine::GameObject* LoadingPanel = nullptr;

    // Back to empty and filling, as after a return from the mini-game.
    void Restart();

protected:
    void Update() override;
};
