#pragma once
// How an object looks this frame: the visual-only animation values (offset, scale, alpha) of its
// ancestors applied on top of its own, so that a popping or fading panel carries its children.
// Layout and hit testing never see these.
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace engine::render {

class Visual {
public:
    // A point already placed with the object's own values, moved by every ancestor's animation
    // about that ancestor's position; `scale` is multiplied by the ancestors' scales.
    static Vec2 ThroughAncestors(const GameObject& o, Vec2 p, float& scale);
    // The object's and its ancestors' alpha, multiplied.
    static float Alpha(const GameObject& o);
    // Degrees counter-clockwise, the object's own rotation and its ancestors'.
    static float Rotation(const GameObject& o);
};

} // namespace engine::render
