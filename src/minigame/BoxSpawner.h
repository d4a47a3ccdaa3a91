#pragma once
// The dropper: swings left and right across the top of the view and drops the next box on a tap,
// then waits a second before the next one can drop.
#include "engine/Component.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine

class BoxSpawner final : public engine::Component {
public:
    static constexpr float kSwingSpeed = 5; // world units a second

    engine::Camera* cam = nullptr;
    engine::GameObject* box = nullptr; // shows the size of the box that drops
    engine::GameObject* gameController = nullptr;
    engine::GameObject* soundController = nullptr;
    bool movingRight = true;
    bool waiting = false;
    float maxWidth = 0; // turning distance from the centre line

    void CheckScreenWidthLimit();
    engine::Routine Spawn();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
};
