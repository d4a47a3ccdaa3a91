#pragma once
// Draws a sprite by resource name at its object's world position (pivot at the picture's centre).
// `size` is in world units; zero means the picture's own size at 100 pixels per unit.
#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace engine {

class SpriteRenderer final : public Component {
public:
    std::string sprite;
    Color color{};
    Vec2 size{0, 0};
    int sortingOrder = 0; // higher draws later (on top)
    bool flipX = false;
};

} // namespace engine
