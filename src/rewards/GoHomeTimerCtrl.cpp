#include "rewards/GoHomeTimerCtrl.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "rewards/RefillClock.h"

void GoHomeTimerCtrl::Start() {
    MaxTime = static_cast<float>(refill::ValidInterval(MaxTime, 1800, 1e9, "away timer"));
    if (!engine::PlayerPrefs::HasKey(StartKey())) DayCheck();
}

void GoHomeTimerCtrl::RefilKey() {
    Fullbool = false;
    ts = Elapsed();
    engine::log::Debug("Timer + {}", ts);
    if (static_cast<double>(ts) < MaxTime) return;
    DayCheck();
    Fullbool = true;
    engine::SceneManager::LoadScene("Play_01");
}
