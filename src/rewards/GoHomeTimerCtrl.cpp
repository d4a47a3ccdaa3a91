#include "rewards/GoHomeTimerCtrl.h"

#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "rewards/RefillClock.h"

void GoHomeTimerCtrl::Start() {
    MaxTime = static_cast<float>(refill::ValidInterval(MaxTime, 1800, 1e9, "away timer"));
    if (!engine::PlayerPrefs::HasKey(StartKey())) DayCheck();
}

void GoHomeTimerCtrl::RefilKey() {
    Fullbool = Lapsed(MaxTime, ts, "away timer");
    if (Fullbool) engine::SceneManager::LoadScene("Play_01");
}
