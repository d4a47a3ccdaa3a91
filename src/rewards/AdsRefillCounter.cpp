#include "rewards/AdsRefillCounter.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "rewards/RefillClock.h"

#include <algorithm>
#include <string>

using engine::PlayerPrefs;

int AdsRefillCounter::Keycount() const {
    return std::max(0, PlayerPrefs::GetInt(CountKey(), 0));
}
void AdsRefillCounter::Keycount(int v) const {
    PlayerPrefs::SetInt(CountKey(), v);
}
int AdsRefillCounter::Adscount() const {
    return std::max(0, PlayerPrefs::GetInt(AdsKey(), 0));
}
void AdsRefillCounter::Adscount(int v) const {
    PlayerPrefs::SetInt(AdsKey(), v);
}

void AdsRefillCounter::ShowCount() const {
    if (bar_0countText) bar_0countText->text = std::to_string(Adscount()) + "/" + std::to_string(AdsMaxcount);
}

void AdsRefillCounter::Start() {
    // A countdown to one day cannot stand for a longer interval: it would end before the refill.
    MaxTime =
        static_cast<int>(refill::ValidInterval(MaxTime, refill::kDaySeconds, refill::kDaySeconds, KeyName));
    if (Maxcount < 1) Maxcount = 1;
    if (AdsMaxcount < 1) AdsMaxcount = 1;
    ShowCount();
    if (PlayerPrefs::HasKey(CountKey())) {
        if (Keycount() >= Maxcount) {
            Keycount(Maxcount);
            if (TimerText) TimerText->text = " ";
        }
        RefilKey();
        return;
    }
    {
        PlayerPrefs::Batch batch;
        Keycount(Maxcount);
        DayCheck();
    }
    if (TimerText) TimerText->text = " ";
}

void AdsRefillCounter::Update() {
    if (slider)
        slider->SetValueWithoutNotify(static_cast<float>(Adscount()) / static_cast<float>(AdsMaxcount));
}

void AdsRefillCounter::RefilKey() {
    if (Keycount() >= Maxcount) {
        if (TimerText) TimerText->text = " ";
        return;
    }
    ts = Elapsed();
    if (ts >= MaxTime) {
        Note("TimerReset");
        {
            // The new interval, the full count and the cleared uses land together.
            PlayerPrefs::Batch batch;
            DayCheck();
            OfflineKeyCount();
            if (Keycount() >= Maxcount) Keycount(Maxcount);
            Adscount(0);
        }
        if (TimerText) TimerText->text = " ";
        ShowCount();
        RefilKey();
        return;
    }
    KeyTimer_Play = true;
    if (!running_) StartCoroutine(RoutineTimer());
}

void AdsRefillCounter::OfflineKeyCount() {
    Keycount(Maxcount);
}

void AdsRefillCounter::Refuse() {
    if (!Warningbar) return;
    // Shown afresh, so its fade starts again.
    Warningbar->SetActive(false);
    Warningbar->SetActive(true);
}

bool AdsRefillCounter::TryKeyUse() {
    if (Adscount() >= AdsMaxcount) {
        Note("the uses of this interval are spent");
        Refuse();
        return false;
    }
    if (Keycount() <= 0) {
        Note("no unit left");
        ShowCount();
        Refuse();
        return false;
    }
    {
        PlayerPrefs::Batch batch;
        Keycount(Keycount() - 1);
        Adscount(Adscount() + 1);
    }
    ShowCount();
    RefilKey();
    return true;
}

engine::Routine AdsRefillCounter::RoutineTimer() {
    running_ = true;
    while (KeyTimer_Play) {
        ts = Elapsed();
        const std::int64_t remaining = refill::kDaySeconds - ts;
        if (remaining <= 0) {
            KeyTimer_Play = false;
            running_ = false;
            RefilKey();
            co_return;
        }
        if (TimerText) TimerText->text = refill::DayCountdown(remaining);
        co_await engine::Wait(1);
        if (Keycount() >= Maxcount) break;
    }
    running_ = false;
}
