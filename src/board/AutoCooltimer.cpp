/*
 * Counts an auto run in frame time and ends it by zeroing ForLoopCtrl's Timer, which RoutineTimer
 * tests after each wait; AutoItemOn rearms the bar for the next run.
 */
#include "board/AutoCooltimer.h"

#include "board/ForLoopCtrl.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/DataController.h"

#include <fmt/format.h>

void AutoCooltimer::Update() {
    if (!canSlider) return;
    updateTime += engine::Time::deltaTime();
    float duration = DataController::Instance().AutoTimer();
    // A duration of zero or less counts as full, and the test below then ends the run in this same
    // frame.
    float share = duration > 0 ? updateTime / duration : 1;
    if (itemSlider) itemSlider->fillAmount = engine::SmoothFill(share);
    engine::Text* text = forLoopCtrl ? forLoopCtrl->AutoTimerText : nullptr;
    if (updateTime < duration) {
        if (text) {
            text->gameObject().SetActive(true);
            text->text = fmt::format("{:.2f}", updateTime);
        }
        return;
    }
    if (forLoopCtrl) forLoopCtrl->Timer = 0;
    canSlider = false;
    gameObject().SetActive(false);
    if (text) text->gameObject().SetActive(false);
    updateTime = 0;
}
