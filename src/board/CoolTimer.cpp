/*
 * Adds frame time while canSlider is set and restarts at zero, dropping any overshoot past
 * coolTime.
 */
#include "board/CoolTimer.h"

#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/ui/Slider.h"

void CoolTimer::Update() {
    if (!canSlider) return;
    updateTime += engine::Time::deltaTime();
    if (itemSlider) itemSlider->SetValue(engine::SmoothFill(coolTime > 0 ? updateTime / coolTime : 1));
    if (updateTime >= coolTime) updateTime = 0;
}
