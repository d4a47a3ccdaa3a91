/*
 * Counts the time since the last restart and turns it into the bar's opacity.
 */
#include "shell/WarningbarFade.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"

void WarningbarFade::Restart() {
    elapsed_ = 0;
    transform().animAlpha = 1;
}

void WarningbarFade::OnDisable() {
    transform().animAlpha = 1;
}

void WarningbarFade::Update() {
    elapsed_ += engine::Time::deltaTime();
    // With 1.6 and 0.4, 1.8 seconds gives 0.5; earlier negative values clamp to 0, full opacity.
    float fade = fadeSeconds > 0 ? (elapsed_ - showSeconds) / fadeSeconds : 1;
    transform().animAlpha = 1 - engine::Clamp01(fade);
    if (elapsed_ >= showSeconds + fadeSeconds) gameObject().SetActive(false);
}
