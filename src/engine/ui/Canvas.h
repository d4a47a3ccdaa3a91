#pragma once
// Root of a UI tree laid out on the 720x1280 reference canvas (origin at the centre, y up). The
// canvas is shown inside the main camera's viewport, scaled to its height, so the letterbox frames
// the UI as it frames the board.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas final : public Component {
public:
    static constexpr float kWidth = 720, kHeight = 1280;
    int sortingOrder = 0;

    // The canvas's rectangle on the screen in pixels (bottom-left origin) and its scale.
    static Rect ScreenRect();
    static float Scale() { return ScreenRect().h / kHeight; }
    static Vec2 ScreenToCanvas(Vec2 screen);
    static Vec2 CanvasToScreen(Vec2 canvas);
    // The canvas an object belongs to, or null for a world-space object.
    static Canvas* Of(const GameObject& object);
};

} // namespace engine
