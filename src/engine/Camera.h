#pragma once
// An orthographic camera: its object's position is the centre of the view, `orthographicSize` is
// half the visible height in world units, `rect` the viewport as fractions of the screen (x, y from
// the bottom-left). The first camera tagged "MainCamera" is Camera::main().
#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace engine {

class Camera final : public Component {
public:
    float orthographicSize = 5;
    Rect rect{0, 0, 1, 1};
    Color backgroundColor = Color::Rgb(0x000000);
    // A picture stretched over the whole screen behind the viewport, so the bars beside a 9:16
    // view continue the scene's backdrop; empty leaves them black.
    std::string letterboxSprite;

    static Camera* main();

    Rect pixelRect() const; // viewport in screen pixels
    float PixelsPerUnit() const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;

protected:
    void OnEnable() override;
    void OnDestroy() override;
};

} // namespace engine
