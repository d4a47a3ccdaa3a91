#pragma once
// A horizontal slider between minValue and maxValue. Its fill image (if any) shows the share; a drag
// sets the value from the pointer. Press and release events are offered for components that watch
// the slider being held.
#include "engine/Component.h"
#include "engine/ui/PointerHandler.h"

#include <functional>
#include <vector>

namespace engine {

class Image;

class Slider final : public Component, public PointerHandler {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Image* fillImage = nullptr;
    GameObject* handle = nullptr;
    std::vector<std::function<void(float)>> onValueChanged;
    std::vector<std::function<void()>> onPointerDown, onPointerUp;

    float value() const { return value_; }
    void SetValue(float v); // clamped; notifies listeners on change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

    bool HandlesPointer() const override { return interactable; }
    bool HandlesDrag() const override { return interactable; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

protected:
    void Awake() override { Refresh(); }

private:
    void FromPointer(const PointerEvent& e);
    void Refresh();
    float value_ = 0;
};

} // namespace engine
