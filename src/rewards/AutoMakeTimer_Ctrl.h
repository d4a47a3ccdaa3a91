#pragma once
// A start time kept for the automatic maker; it counts nothing and no part of the game calls it.
#include "engine/Component.h"
#include "rewards/RefillClock.h"

#include <string>

class AutoMakeTimer_Ctrl final : public engine::Component, public refill::IntervalStart {
public:
    static constexpr const char* kStartKey = "AutoKEYTimerStr";

    std::string StartKey() const override { return kStartKey; }
    void RefilKey() { Time_Load(); }
    void KeyUse() { Time_Load(); }
};
