/*
 * Takes the bought count and row total when enabled, then gives the slider their ratio every
 * frame.
 */
#include "shop/ExitSpecialSlider.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "state/DataController.h"

void ExitSpecialSlider::OnEnable() {
    DataController& data = DataController::Instance();
    current = data.SpecialTreeCount();
    max = static_cast<int>(data.specialButtons.size());
    if (countText) countText->text = std::to_string(current) + "/" + std::to_string(max);
}

void ExitSpecialSlider::Update() {
    // An empty list shows 0 instead of dividing by zero.
    if (slider) slider->SetValue(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0);
}
