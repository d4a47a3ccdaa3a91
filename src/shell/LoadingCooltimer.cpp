#include "shell/LoadingCooltimer.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/ui/Slider.h"

void LoadingCooltimer::Restart() {
    updateTime = 0;
    canSlider = true;
    if (itemSlider) itemSlider->SetValue(0);
    if (LoadingPanel) LoadingPanel->SetActive(true);
}

void LoadingCooltimer::Update() {
    if (!canSlider) return;
    updateTime += engine::Time::deltaTime();
    float t = coolTime > 0 ? updateTime / coolTime : 1;
    if (itemSlider) itemSlider->SetValue(engine::SmoothFill(t));
    if (updateTime >= coolTime) {
        canSlider = false;
        if (LoadingPanel) LoadingPanel->SetActive(false);
    }
}
