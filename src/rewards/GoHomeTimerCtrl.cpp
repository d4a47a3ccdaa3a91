#include "rewards/GoHomeTimerCtrl.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "rewards/RefillClock.h"

void GoHomeTimerCtrl::Start() {
    MaxTime = static_cast<float>(refill::ValidInterval(MaxTime, 1800, 1e9, "away timer"));
    if (!engine::PlayerPrefs::HasKey(StartKey())) DayCheck();
}

void GoHomeTimerCtrl::DayCheck() {
    startTime = refill::StoreNow(StartKey(), &startTimestr);
}

bool GoHomeTimerCtrl::Time_Load() {
    auto start = refill::LoadStart(StartKey(), &startTimestr);
    if (!start) return false;
    startTime = *start;
    return true;
}

void GoHomeTimerCtrl::RefilKey() {
    Fullbool = false;
    if (!Time_Load()) {
        DayCheck(); // the moment of leaving is lost: nothing to measure
        return;
    }
    const auto e = refill::Since(startTime, engine::Clock::Current().Now());
    if (e.kind == refill::Elapsed::Restart) {
        DayCheck();
        return;
    }
    ts = e.seconds;
    engine::log::Debug("Timer + {}", ts);
    if (static_cast<double>(ts) < MaxTime) return;
    DayCheck();
    Fullbool = true;
    engine::SceneManager::LoadScene("Play_01");
}
