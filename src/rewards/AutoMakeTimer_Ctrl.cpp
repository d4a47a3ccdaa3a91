#include "rewards/AutoMakeTimer_Ctrl.h"

#include "rewards/RefillClock.h"

void AutoMakeTimer_Ctrl::DayCheck() {
    startTime = refill::StoreNow(kStartKey, &startTimestr);
}

bool AutoMakeTimer_Ctrl::Time_Load() {
    auto start = refill::LoadStart(kStartKey, &startTimestr);
    if (!start) return false;
    startTime = *start;
    return true;
}
