/*
 * Collect filters the components of all scenes, gives each remaining sprite its sort keys and
 * sorts them as one list, so sprites of different scenes can interleave. The ancestor walks decide
 * whether a sprite belongs to the UI and which iso object places it. The result holds raw pointers
 * to the components, so it must not outlive them.
 */
#include "engine/render/SpriteOrder.h"

#include "engine/render/ExactType.h"

#include "engine/IsoWorld.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine::render {

namespace {
// The iso object a sprite stands with: its own or its nearest ancestor's (a building's picture is a
// child of the building).
IsoObject* IsoOf(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (auto* iso = ExactComponent<IsoObject>(*p)) return iso;
    return nullptr;
}

bool UnderCanvas(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (ExactComponent<Canvas>(*p)) return true;
    return false;
}
} // namespace

std::vector<SpriteDraw> SpriteOrder::Collect(std::span<Scene* const> scenes) {
    std::vector<SpriteDraw> out;
    for (Scene* scene : scenes) {
        if (!scene) continue;
        scene->ForEachComponent([&](Component& c) {
            auto* sr = ExactType<SpriteRenderer>(&c);
            if (!sr || sr->sprite.empty() || !sr->isActiveAndEnabled()) return;
            GameObject& o = sr->gameObject();
            if (UnderCanvas(o)) return;
            SpriteDraw d{sr, sr->sortingOrder, 0, 0};
            if (IsoObject* iso = IsoOf(o)) {
                Vec3 p = iso->position();
                // The iso height is left out of the ground point: a raised object keeps the depth
                // of its tile, and z only decides between sprites of equal depth.
                d.depth = scene->iso().IsoToWorld({p.x, p.y, 0}).y;
                d.height = p.z;
            } else {
                d.depth = o.transform().position().y;
            }
            out.push_back(d);
        });
    }
    // The sort must be stable, since equal keys would otherwise be free to swap places between
    // frames and flicker.
    std::stable_sort(out.begin(), out.end(), [](const SpriteDraw& a, const SpriteDraw& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.height < b.height;
    });
    return out;
}

} // namespace engine::render
