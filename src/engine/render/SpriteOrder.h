#pragma once
// The order world sprites are drawn in, back to front: sortingOrder first (higher later); then
// objects standing in the iso world by their row (larger x + y is further back and goes first) and
// their height (lower first); objects outside the iso world by descending world y, compared with
// the ground line of the iso rows. Equal keys keep the order the components were created in.
#include <span>
#include <vector>

namespace engine {
class Scene;
class SpriteRenderer;
} // namespace engine

namespace engine::render {

struct SpriteDraw {
    SpriteRenderer* sprite = nullptr;
    int sortingOrder = 0;
    float depth = 0;  // world y of the ground point: larger is further back
    float height = 0; // iso height
};

class SpriteOrder {
public:
    // Every enabled sprite with a picture, active in the hierarchy and not under a UI canvas.
    static std::vector<SpriteDraw> Collect(std::span<Scene* const> scenes);
};

} // namespace engine::render
