#include "shell/AdsCooltimer.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <fmt/core.h>

void AdsCooltimer::Start() {
    CoolTime_ = updateTime;
}

void AdsCooltimer::Update() {
    if (!canSlider) return;
    updateTime -= engine::Time::deltaTime();
    // A ring without a length has nothing to count: it ends at once.
    const float t = CoolTime_ > 0 ? std::clamp(updateTime / CoolTime_, 0.0f, 1.0f) : 0.0f;
    if (itemSlider) itemSlider->fillAmount = 3 * t * t - 2 * t * t * t;
    if (updateTime > 0 && CoolTime_ > 0) {
        const int left = static_cast<int>(updateTime);
        if (timer) timer->text = fmt::format("{:02}:{:02}", (left / 60) % 60, left % 60);
        return;
    }
    canSlider = false;
    updateTime = CoolTime_;
    gameObject().SetActive(false);
}
