/*
 * Each function walks up the parent chain on every call and caches nothing, so a changed value
 * counts at once; ThroughAncestors starts at the parent, the other two at the object itself.
 */
#include "engine/render/Visual.h"

#include "engine/GameObject.h"

namespace engine::render {

Vec2 Visual::ThroughAncestors(const GameObject& o, Vec2 p, float& scale) {
    for (const GameObject* a = o.parent(); a; a = a->parent()) {
        const Transform& t = a->transform();
        if (t.animScale == 1 && t.animOffset.x == 0 && t.animOffset.y == 0) continue;
        Vec2 pivot = t.position().xy();
        // With the pivot at 10, scale 0.5 and offset 3, a point at 20 moves to 18.
        p = pivot + (p - pivot) * t.animScale + t.animOffset.xy();
        scale *= t.animScale;
    }
    return p;
}

float Visual::Alpha(const GameObject& o) {
    float a = 1;
    for (const GameObject* p = &o; p; p = p->parent())
        a *= p->transform().animAlpha;
    return a;
}

float Visual::Rotation(const GameObject& o) {
    float r = 0;
    for (const GameObject* p = &o; p; p = p->parent())
        r += p->transform().rotation;
    return r;
}

} // namespace engine::render
