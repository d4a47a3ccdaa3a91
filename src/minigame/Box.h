#pragma once
// One box of the pool: scores once when it first lands after being dropped, and leaves the game
// (back to the pool a second later) when it falls into the out-of-bounds zone.
#include "engine/Component.h"

namespace engine {
class GameObject;
}

class Box final : public engine::Component {
public:
    engine::GameObject* gameController = nullptr;  // "BoxGame Controller"
    engine::GameObject* soundController = nullptr; // "Sound Controller"
    bool collidedState = false;

    bool GetCollidedState() const { return collidedState; }
    engine::Routine ObjectFalse_Delay(engine::GameObject* obj);

protected:
    void OnEnable() override;
    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void FindControllers();
};
