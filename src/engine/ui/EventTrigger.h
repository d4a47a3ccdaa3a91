#pragma once
// Pointer events of a UI element forwarded to callbacks set with the scene (press, release, drag,
// end of drag) — for elements that are not buttons.
#include "engine/Component.h"
#include "engine/ui/PointerHandler.h"

#include <functional>

namespace engine {

class EventTrigger final : public Component, public PointerHandler {
public:
    std::function<void(const PointerEvent&)> pointerDown, pointerUp, drag, endDrag;

    bool HandlesDrag() const override { return static_cast<bool>(drag); }

    void OnPointerDown(const PointerEvent& e) override {
        if (pointerDown) pointerDown(e);
    }
    void OnPointerUp(const PointerEvent& e) override {
        if (pointerUp) pointerUp(e);
    }
    void OnDrag(const PointerEvent& e) override {
        if (drag) drag(e);
    }
    void OnEndDrag(const PointerEvent& e) override {
        if (endDrag) endDrag(e);
    }
};

} // namespace engine
