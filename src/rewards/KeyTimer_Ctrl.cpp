#include "rewards/KeyTimer_Ctrl.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "rewards/RefillClock.h"
#include "rewards/RewardPay.h"
#include "state/DataController.h"

#include <algorithm>

using engine::PlayerPrefs;

void KeyTimer_Ctrl::Start() {
    DataController& data = DataController::Instance();
    // The stored interval drives the catch-up; one that is damaged must not grant 50 at every start.
    MaxTime = static_cast<float>(refill::ValidInterval(data.coolDownTime(), 15, 1e9, "generator refill"));
    if (PlayerPrefs::HasKey(kStartKey)) {
        if (data.currentCoolTree() >= data.maxCoolTree()) data.currentCoolTree(data.maxCoolTree());
        RefilKey();
        return;
    }
    // The very first run starts with a full stock.
    PlayerPrefs::Batch batch;
    data.currentCoolTree(data.maxCoolTree());
    DayCheck();
}

int KeyTimer_Ctrl::WholeIntervals(std::int64_t elapsed, float interval) {
    int n = 0;
    for (int k = 1; k <= kMaxCatchUp; ++k)
        if (static_cast<double>(elapsed) >= static_cast<double>(static_cast<float>(k) * interval)) ++n;
    return n;
}

void KeyTimer_Ctrl::RefilKey() {
    DataController& data = DataController::Instance();
    if (!Time_Load()) {
        DayCheck(); // nothing to count from: a fresh interval
        return;
    }
    if (data.currentCoolTree() >= data.maxCoolTree()) return;
    ts = Elapsed();
    if (static_cast<double>(ts) < MaxTime) return;
    engine::log::Debug("keyPlus {}", ts);
    // The new start and the credited stock land together.
    PlayerPrefs::Batch batch;
    DayCheck();
    OfflineKeyCount();
    if (data.currentCoolTree() >= data.maxCoolTree()) data.currentCoolTree(data.maxCoolTree());
}

void KeyTimer_Ctrl::OfflineKeyCount() {
    DataController& data = DataController::Instance();
    data.currentCoolTree(rewards::SaturatedAdd(data.currentCoolTree(), WholeIntervals(ts, MaxTime)));
}
