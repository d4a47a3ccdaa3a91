#pragma once
// A clickable widget. Listeners run in the order added when a press and release land on it while it
// is interactable. `pressed` is true while the pointer holds it (for the pressed look).
#include "engine/Component.h"
#include "engine/ui/PointerHandler.h"

#include <functional>
#include <vector>

namespace engine {

class Button final : public Component, public PointerHandler {
public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;
    // Told of every press that lands on the button, interactable or not (a click sound, say).
    std::vector<std::function<void()>> onPointerDown;

    void AddListener(std::function<void()> f) { onClick.push_back(std::move(f)); }
    bool pressed() const { return pressed_; }
    void Click();

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;

protected:
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

} // namespace engine
