#include "state/GoldRoll.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "rewards/RewardTypeCreate_Ctrl.h"
#include "state/BigIntegerCtrl_global.h"
#include "state/DataController.h"

#include <algorithm>
#include <cmath>

BigNumber GoldRoll::Between(const BigNumber& from, const BigNumber& to, float t) {
    float u = std::clamp(t / kRollSeconds, 0.0f, 1.0f);
    if (u >= 1) return to;
    float eased = 1 - (1 - u) * (1 - u);
    // In thousandths, so a 2000-digit amount rolls as smoothly as a small one.
    auto share = static_cast<long>(std::lround(eased * 1000));
    return from + (to - from) * BigNumber(share) / BigNumber(1000);
}

void GoldRoll::Start() {
    text_ = GetComponent<engine::Text>();
}

void GoldRoll::LateUpdate() {
    if (!text_) return;
    // Gold still flying to the counter is stored already; the counter counts it in as it lands.
    const BigNumber& stored = DataController::Instance().gold();
    const BigNumber& flying = RewardTypeCreate_Ctrl::held().gold;
    const BigNumber gold = flying.Sign() > 0 && flying < stored ? stored - flying : stored;
    if (!seen_ || engine::Device::reducedMotion) {
        seen_ = true;
        shown_ = to_ = gold;
        t_ = -1;
        if (gold == stored)
            text_->displayText.clear();
        else
            text_->displayText = BigIntegerCtrl_global::Get().ChangeMoney(gold);
        return;
    }
    if (gold != to_) {
        from_ = shown_;
        to_ = gold;
        t_ = 0;
    }
    if (t_ >= 0) {
        t_ += engine::Time::deltaTime();
        shown_ = Between(from_, to_, t_);
        if (shown_ == to_) t_ = -1;
    }
    // No KeepAwake: income rolls the counter every second, and an idle window may show that roll
    // at its slower rate.
    if (t_ < 0 && gold == stored) {
        if (!text_->displayText.empty()) text_->displayText.clear();
        return;
    }
    text_->displayText = BigIntegerCtrl_global::Get().ChangeMoney(t_ >= 0 ? shown_ : gold);
}
