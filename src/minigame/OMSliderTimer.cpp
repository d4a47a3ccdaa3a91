#include "minigame/OMSliderTimer.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "minigame/BoxGameController.h"

#include <cmath>
#include <string>

void OMSliderTimer::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    sliderbool = true;
    if (slTimer) slTimer->maxValue = kMaxSeconds;
}

void OMSliderTimer::Update() {
    if (!sliderbool || !slTimer) return;
    if (slTimer->value() > 0) {
        slTimer->SetValue(slTimer->value() - engine::Time::deltaTime());
        if (countText) countText->text = std::to_string(static_cast<int>(std::lround(slTimer->value())));
        return;
    }
    auto* game = BoxGameController::instance;
    if (game && game->gameOverbool) return;
    engine::log::Info("Time is Zero.");
    sliderbool = false;
    if (game) game->GameOver();
}
