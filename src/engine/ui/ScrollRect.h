#pragma once
// A vertical scrolling view: its `content` child moves with drags inside the view's rectangle and
// is clipped to it when drawn. Rows outside the view are not drawn and cannot be hit.
#include "engine/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class ScrollRect final : public Component, public PointerHandler {
public:
    GameObject* content = nullptr;
    float contentHeight = 0; // total height of the rows in canvas pixels

    float scroll() const { return scroll_; }
    void SetScroll(float pixels); // 0 = top; clamped to the content
    // Brings a descendant row into view (used by the driver's tap and by code that focuses a row).
    void ScrollTo(const GameObject& row);

    bool HandlesPointer() const override { return false; }
    bool HandlesDrag() const override { return true; }
    void OnDrag(const PointerEvent& e) override { SetScroll(scroll_ + e.delta.y); }

private:
    float scroll_ = 0;
};

} // namespace engine
