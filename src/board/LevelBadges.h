#pragma once
// Small numbered badges over the board's buildings when the player switches level badges on: one
// pooled badge per building, placed each frame over the building's picture through the camera, so
// it follows drags, zoom and merges. Sits on a UI object under the main canvas, behind the panels.
#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

class LevelBadges final : public engine::Component {
public:
    engine::GameObject* board = nullptr; // scene: the parent of the buildings
    int shownCount() const { return shown_; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Badge {
        engine::GameObject* root = nullptr;
        engine::Text* number = nullptr;
        int num = -1;
    };
    Badge& At(std::size_t i);
    std::vector<Badge> pool_;
    int shown_ = 0;
};
