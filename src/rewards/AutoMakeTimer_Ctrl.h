#pragma once
// A start time kept for the automatic maker; it counts nothing and no part of the game calls it.
#include "engine/Component.h"
#include "engine/DateTime.h"

#include <string>

class AutoMakeTimer_Ctrl final : public engine::Component {
public:
    static constexpr const char* kStartKey = "AutoKEYTimerStr";

    engine::DateTime startTime;
    std::string startTimestr;

    void DayCheck();
    bool Time_Load();
    void RefilKey() { Time_Load(); }
    void KeyUse() { Time_Load(); }
};
