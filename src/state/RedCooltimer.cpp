/*
 * StartFever resets the clock and raises the store's feverbool; Update advances the clock to the
 * stored duration, then hides the display and lowers the flag. The store's income sum and fever
 * loop both test that flag, so it must change together with canSlider.
 */
#include "state/RedCooltimer.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/DataController.h"

#include <fmt/core.h>

void RedCooltimer::StartFever() {
    if (canSlider) return;
    updateTime = 0;
    canSlider = true;
    gameObject().SetActive(true);
    if (feverbar) feverbar->SetActive(true);
    if (RadialBG) RadialBG->SetActive(true);
    DataController::Instance().feverbool = true;
}

void RedCooltimer::Update() {
    if (!canSlider) return;
    updateTime += engine::Time::deltaTime();
    // Read every frame: a duration upgrade bought during the fever lengthens it.
    float duration = DataController::Instance().FeverTimer();
    // A zero or negative duration counts as full, which avoids dividing by zero; 2.5 of 10 seconds
    // passes 0.25.
    if (itemSlider) itemSlider->fillAmount = engine::SmoothFill(duration > 0 ? updateTime / duration : 1);
    if (updateTime < duration) {
        if (timerText) timerText->text = fmt::format("{:.2f}", updateTime);
        return;
    }
    if (feverbar) feverbar->SetActive(false);
    if (RadialBG) RadialBG->SetActive(false);
    canSlider = false;
    DataController::Instance().feverbool = false;
    gameObject().SetActive(false);
}
