#include "rewards/GiftboxTimer_Ctrl.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "rewards/RefillClock.h"
#include "rewards/RouleTimer_Ctrl.h"

namespace {

using Keys = RouleTimer_Ctrl::Keys; // one count and one start for both

} // namespace

int GiftboxTimer_Ctrl::StoredKeycount() const {
    return RouleTimer_Ctrl::StoredCount(Keys::KEY_COUNT);
}

std::string GiftboxTimer_Ctrl::StartKey() const {
    return Keys::KEYTimer;
}

void GiftboxTimer_Ctrl::Store() {
    engine::PlayerPrefs::SetInt(Keys::KEY_COUNT, Keycount);
}

void GiftboxTimer_Ctrl::Start() {
    if (engine::PlayerPrefs::HasKey(Keys::KEY_COUNT)) {
        Keycount = StoredKeycount();
        if (Keycount >= Maxcount) {
            Keycount = Maxcount;
            Timer = RouleTimer_Ctrl::kFullText;
        }
        Store();
        RefilKey();
    } else {
        Keycount = Maxcount;
        {
            engine::PlayerPrefs::Batch batch;
            Store();
            DayCheck();
        }
        Timer = RouleTimer_Ctrl::kFullText;
    }
}

void GiftboxTimer_Ctrl::RefilKey() {
    Keycount = StoredKeycount();
    if (Keycount >= Maxcount) {
        Time_Load();
        Timer = RouleTimer_Ctrl::kFullText;
        return;
    }
    ts = Elapsed();
    if (ts >= MaxTime) {
        {
            engine::PlayerPrefs::Batch batch;
            DayCheck();
            Keycount = Maxcount;
            Store();
        }
        Timer = RouleTimer_Ctrl::kFullText;
        RefilKey();
        return;
    }
    KeyTimer_Play = true;
    if (!IsRunning(timerId_)) timerId_ = StartCoroutine(RoutineTimer());
}

engine::Routine GiftboxTimer_Ctrl::RoutineTimer() {
    return refill::RunCountdown(*this,
                                {MaxTime, [this](std::int64_t left) { Timer = refill::DayCountdown(left); },
                                 [this] { return StoredKeycount() >= Maxcount; }, [this] { RefilKey(); }},
                                KeyTimer_Play, timerId_, ts);
}

void GiftboxTimer_Ctrl::OfflineKeyCount() {
    if (ts >= MaxTime) Keycount = Maxcount;
}

void GiftboxTimer_Ctrl::KeyUse() {
    Keycount = StoredKeycount();
    if (Keycount <= 0) return;
    {
        engine::PlayerPrefs::Batch batch;
        // The interval begins with the first key spent from a full count.
        if (Keycount >= Maxcount) DayCheck();
        Keycount -= 1;
        Store();
    }
    RefilKey();
    if (giftbox) giftbox->SetActive(true);
}

void GiftboxTimer_Ctrl::All_AdsCountCheck() {
    if (Keycount > 0) Keycount -= 1;
}

void GiftboxTimer_Ctrl::RewardVideo_Key() {
    Keycount = Maxcount;
    Store();
    Timer = RouleTimer_Ctrl::kFullText;
}
