#pragma once
// After a continue, descends with the view until it touches what is left of the tower, whose height
// becomes the new tower top; below 1.7 it gives up and the top goes back to 0.
#include "engine/Component.h"

namespace engine {
class GameObject;
}

class HeightScanner final : public engine::Component {
public:
    static constexpr float kLowestScan = 1.7f;
    engine::GameObject* gameController = nullptr;

protected:
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
