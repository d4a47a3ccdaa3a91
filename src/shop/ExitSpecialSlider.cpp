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
    // A purchase while the bar shows counts at once: the bar never shows a stale count.
    if (const int now = DataController::Instance().SpecialTreeCount(); now != current) {
        current = now;
        if (countText) countText->text = std::to_string(current) + "/" + std::to_string(max);
    }
    if (slider) slider->SetValue(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0);
}
