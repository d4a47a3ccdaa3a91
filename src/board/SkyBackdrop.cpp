/*
 * After each frame's updates, centres the sprite on the main camera and stretches it over the
 * orthographic view.
 */
#include "board/SkyBackdrop.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

void SkyBackdrop::LateUpdate() {
    engine::Camera* cam = engine::Camera::main();
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    if (!cam || !sprite) return;
    engine::Rect px = cam->pixelRect();
    float h = 2 * cam->orthographicSize;
    // Half-height 5 on 1600x800 pixels gives 10 high, 20 wide; zero pixel height gives a square.
    float w = px.h > 0 ? h * px.w / px.h : h;
    sprite->size = {w * 1.02f, h * 1.02f}; // a sliver more, so no edge shows while panning
    engine::Vec3 c = cam->transform().position();
    transform().SetPosition({c.x, c.y, 0});
}
