#pragma once
// Implemented by UI components that react to the pointer. The event system sends a press to the
// top-most handler under the pointer, then drags, the release and, when released over the same
// object, a click.
#include "engine/Math.h"

namespace engine {

struct PointerEvent {
    Vec2 screen;  // pixels, bottom-left origin
    Vec2 canvas;  // reference-canvas coordinates
    Vec2 delta{}; // canvas movement since the last drag event
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool HandlesPointer() const { return true; }
    virtual bool HandlesDrag() const { return false; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

} // namespace engine
