#include "rewards/RouleTimer_Ctrl.h"

#include "engine/Ads.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "rewards/DailyBonusController.h"
#include "rewards/RefillClock.h"
#include "rewards/RewardPay.h"
#include "shell/GM.h"
#include "shell/Language_Ctrl.h"

#include <algorithm>
#include <string>

namespace {

bool ReadyGlow() {
    return engine::PlayerPrefs::GetInt(GM::Keys::TutoCheck, 0) == 1;
}

} // namespace

int RouleTimer_Ctrl::StoredCount(const char* key) {
    return std::max(0, engine::PlayerPrefs::GetInt(key, 0));
}

int RouleTimer_Ctrl::Keycount() const {
    return StoredCount(Keys::KEY_COUNT);
}
void RouleTimer_Ctrl::Keycount(int v) {
    engine::PlayerPrefs::SetInt(Keys::KEY_COUNT, v);
}
int RouleTimer_Ctrl::Adscount() const {
    return StoredCount(Keys::ADS_COUNT);
}
void RouleTimer_Ctrl::Adscount(int v) {
    engine::PlayerPrefs::SetInt(Keys::ADS_COUNT, v);
}

void RouleTimer_Ctrl::Awake() {
    engine::Ads::AttachOwn(*this, videoShowing_, videoPaid_, [this] {
        videoClosed_ = true;
        engine::Ads::video().Load(""); // the next one is ready by the next offer
    });
}

void RouleTimer_Ctrl::OnDestroy() {
    engine::Ads::video().Detach(*this);
}

void RouleTimer_Ctrl::Start() {
    CountText();
    if (engine::PlayerPrefs::HasKey(Keys::KEY_COUNT)) {
        if (Keycount() >= Maxcount) {
            Keycount(Maxcount);
            FullDisplay();
        }
        RefilKey();
    } else {
        {
            engine::PlayerPrefs::Batch batch;
            Keycount(Maxcount);
            DayCheck();
        }
        FullDisplay();
    }
}

void RouleTimer_Ctrl::CountText() {
    if (!bar_0countText) return;
    const std::string label = Language_Ctrl::instance ? Language_Ctrl::instance->bar_0countStr : "";
    bar_0countText->text = label + std::to_string(Adscount()) + "/" + std::to_string(AdsMaxcount);
}

const char* RouleTimer_Ctrl::FullText() {
    return Language_Ctrl::KoreanNow() ? kFullTextKorean : kFullText;
}

void RouleTimer_Ctrl::FullDisplay() {
    if (TimerText) TimerText->text = FullText();
    if (Timerbar) Timerbar->SetActive(false);
    if (ButtonGlow) ButtonGlow->SetActive(ReadyGlow());
}

void RouleTimer_Ctrl::RefilKey() {
    if (Keycount() >= Maxcount) {
        Time_Load();
        FullDisplay();
        // A count that is full again starts a fresh allowance, whoever filled it (the gift box's
        // refill too); otherwise a used-up allowance would refuse every spin of a full wheel.
        if (Adscount() != 0) {
            Adscount(0);
            CountText();
        }
        return;
    }
    ts = Elapsed();
    if (ts >= MaxTime) {
        {
            // The new start and its spin land together: a crash in between must not grant it twice.
            engine::PlayerPrefs::Batch batch;
            DayCheck();
            OfflineKeyCount();
            if (Keycount() >= Maxcount) {
                Keycount(Maxcount);
                FullDisplay();
            }
            Adscount(0);
        }
        CountText();
        RefilKey();
        return;
    }
    if (Timerbar) Timerbar->SetActive(true);
    if (ButtonGlow) ButtonGlow->SetActive(false);
    KeyTimer_Play = true;
    // One countdown at a time: they would all write the same text.
    if (!IsRunning(timerId_)) timerId_ = StartCoroutine(RoutineTimer());
}

void RouleTimer_Ctrl::OfflineKeyCount() {
    Keycount(rewards::SaturatedAdd(Keycount(), 1));
}

engine::Routine RouleTimer_Ctrl::RoutineTimer() {
    return refill::RunCountdown(*this,
                                {kCountdownSeconds,
                                 [this](std::int64_t left) {
                                     if (TimerText) TimerText->text = refill::DayCountdown(left);
                                 },
                                 [this] { return Keycount() >= Maxcount; }, [this] { RefilKey(); }},
                                KeyTimer_Play, timerId_, ts);
}

void RouleTimer_Ctrl::ShowAdsChild(int shown) {
    if (!AdsRoulePanel) return;
    AdsRoulePanel->SetActive(true);
    for (int i = 0; i < 3; ++i)
        if (auto* c = AdsRoulePanel->GetChild(i)) c->SetActive(i == shown);
}

void RouleTimer_Ctrl::KeyUse() {
    // Nothing is spent for a spin that cannot happen: the wheel turns or its result waits, or its
    // segments cannot be drawn from.
    if (!dailyBonusController || dailyBonusController->Busy()) return;
    if (!dailyBonusController->segmentError().empty()) {
        engine::log::Error("roulette: no spin, {}", dailyBonusController->segmentError());
        return;
    }
    const Language_Ctrl* lang = Language_Ctrl::instance;
    if (Adscount() >= AdsMaxcount) {
        ShowAdsChild(2);
        if (bar_2Text) bar_2Text->text = lang ? lang->bar_1Str : "";
        return;
    }
    if (Keycount() <= 0) {
        ShowAdsChild(0);
        CountText();
        if (bar_0Text) bar_0Text->text = lang ? lang->bar_0Str : "";
        return;
    }
    {
        engine::PlayerPrefs::Batch batch;
        Keycount(Keycount() - 1);
        Adscount(rewards::SaturatedAdd(Adscount(), 1));
    }
    CountText();
    RefilKey();
    dailyBonusController->ChoiceRandom();
    dailyBonusController->ButtonOff();
}

void RouleTimer_Ctrl::AdsVideoing() {
    if (AdsRoulePanel) {
        AdsRoulePanel->SetActive(true);
        if (auto* c = AdsRoulePanel->GetChild(0)) c->SetActive(false);
        if (auto* c = AdsRoulePanel->GetChild(1)) c->SetActive(true);
    }
    if (bar_1Text) bar_1Text->text = Language_Ctrl::instance ? Language_Ctrl::instance->bar_2Str : "";
    videoWanted_ = true;
    ShowVideo();
}

void RouleTimer_Ctrl::ShowVideo() {
    if (!videoWanted_ || videoShowing_) return;
    auto& video = engine::Ads::video();
    if (!video.IsLoaded()) {
        video.Load("");
        return; // shown from Update once a video has loaded, while the panel still waits for it
    }
    videoWanted_ = false;
    videoShowing_ = true;
    videoPaid_ = videoClosed_ = false;
    video.Show(*this);
}

void RouleTimer_Ctrl::Update() {
    if (videoWanted_) {
        const auto* waiting = AdsRoulePanel ? AdsRoulePanel->GetChild(1) : nullptr;
        if (waiting && waiting->activeInHierarchy())
            ShowVideo();
        else
            videoWanted_ = false; // the player closed the panel meanwhile
    }
    if (videoPaid_) {
        videoPaid_ = videoClosed_ = false;
        RewardVideo_Key();
    } else if (videoClosed_) {
        // Closed before its reward: the panel goes, nothing is filled.
        videoClosed_ = false;
        AdsRoulePanel_Off();
    }
}

void RouleTimer_Ctrl::RewardVideo_Key() {
    Keycount(Maxcount);
    if (TimerText) TimerText->text = FullText();
    if (Timerbar) Timerbar->SetActive(false);
    if (ButtonGlow) ButtonGlow->SetActive(true);
    AdsRoulePanel_Off();
    KeyUse();
}

void RouleTimer_Ctrl::AdsRoulePanel_Off() {
    if (AdsRoulePanel) AdsRoulePanel->SetActive(false);
}

void RouleTimer_Ctrl::RouleWindowOn() {
    if (RouleWindow) RouleWindow->SetActive(true);
    if (ButtonGlow) ButtonGlow->SetActive(false);
    if (dailyBonusController && dailyBonusController->DiaIcon && !dailyBonusController->Busy())
        dailyBonusController->DiaIcon->SetActive(false);
    GM::Instance().BackPanel(RouleWindow, GM::Panel::Roulette);
}

void RouleTimer_Ctrl::RouleWindowOff() {
    // The window stays while the wheel turns or its result waits to be taken.
    if (dailyBonusController && dailyBonusController->Busy()) return;
    AdsRoulePanel_Off(); // an offer left open does not greet the next opening
    if (RouleWindow) RouleWindow->SetActive(false);
    GM::Instance().BackPanel(nullptr, 0);
}
