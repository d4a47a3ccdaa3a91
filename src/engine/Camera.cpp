/*
 * Converts between screen pixels and world units for an orthographic view, and keeps track of the
 * main camera. Both conversions measure from the viewport centre, which matches the camera's
 * position, and share one scale taken from the viewport height.
 */
#include "engine/Camera.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"

namespace engine {

namespace {
Camera*& MainSlot() {
    static Camera* cam = nullptr;
    return cam;
}
} // namespace

Camera* Camera::main() {
    Camera* c = MainSlot();
    // A switched-off camera keeps the slot but is reported as null, so callers must check the
    // result.
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

void Camera::OnEnable() {
    if (gameObject().tag == "MainCamera" && !main()) MainSlot() = this;
}

void Camera::OnDestroy() {
    // Clearing the slot keeps main() from reading a destroyed camera.
    if (MainSlot() == this) MainSlot() = nullptr;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.w * w, rect.h * h};
}

float Camera::PixelsPerUnit() const {
    Rect r = pixelRect();
    // A 1080-pixel-high viewport with size 5 shows 10 units, giving 108 pixels per unit. The
    // fallback of 1 keeps ScreenToWorldPoint from dividing by zero.
    return orthographicSize > 0 ? r.h / (2 * orthographicSize) : 1;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Rect r = pixelRect();
    float ppu = PixelsPerUnit();
    Vec3 c = transform().position();
    return {c.x + (screen.x - (r.x + r.w / 2)) / ppu, c.y + (screen.y - (r.y + r.h / 2)) / ppu,
            c.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Rect r = pixelRect();
    float ppu = PixelsPerUnit();
    Vec3 c = transform().position();
    return {r.x + r.w / 2 + (world.x - c.x) * ppu, r.y + r.h / 2 + (world.y - c.y) * ppu, world.z - c.z};
}

} // namespace engine
