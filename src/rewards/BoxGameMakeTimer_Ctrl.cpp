#include "rewards/BoxGameMakeTimer_Ctrl.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "rewards/RefillClock.h"
#include "shell/GM.h"
#include "shell/Language_Ctrl.h"
#include "state/DataController.h"

#include <algorithm>

using engine::PlayerPrefs;

namespace {

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

float KeyInterval() {
    return static_cast<float>(
        refill::ValidInterval(DataController::Instance().BoxGameTimer(), 3600, 1e9, "mini-game key"));
}

} // namespace

void BoxGameMakeTimer_Ctrl::Start() {
    MaxTime = KeyInterval();
    if (!PlayerPrefs::HasKey(kStartKey)) {
        DayCheck();
        return;
    }
    RefilKey();
    if (fullbool) return;
    if (static_cast<double>(ts) < MaxTime) ShowRing();
}

void BoxGameMakeTimer_Ctrl::ShowRing() {
    KeyTimer_Play = true;
    Show(CoolTimer, true);
    Show(Offbar, true);
    // The ring resumes where the device clock has brought it.
    if (CoolTimer)
        if (auto* ring = CoolTimer->GetComponent<BoxGameCooltimer>())
            ring->updateTime(static_cast<float>(ts));
}

void BoxGameMakeTimer_Ctrl::RefilKey() {
    DataController& data = DataController::Instance();
    if (data.BoxGameKey() != 0) {
        Time_Load();
        fullbool = true;
        Show(Offbar, false);
        Show(CircleGlow, GM::Instance().TutoCheck() == 1);
        return;
    }
    fullbool = false;
    ts = Elapsed();
    if (static_cast<double>(ts) < MaxTime) {
        KeyTimer_Play = true;
        Show(CoolTimer, true);
        Show(Offbar, true);
        return;
    }
    Show(CircleGlow, GM::Instance().TutoCheck() == 1);
    Show(Offbar, false);
    PlayerPrefs::Batch batch;
    DayCheck();
    OfflineKeyCount();
}

void BoxGameMakeTimer_Ctrl::OfflineKeyCount() {
    DataController::Instance().BoxGameKey(1);
}

void BoxGameMakeTimer_Ctrl::KeyUse() {
    DataController& data = DataController::Instance();
    if (data.feverbool) return;
    if (data.AutoRutinebool) {
        Language_Ctrl::Warning(7);
        return;
    }
    if (data.BoxGameKey() <= 0) return;
    {
        PlayerPrefs::Batch batch;
        data.BoxGameKey(0);
        DayCheck();
        if (CoolTimer)
            if (auto* ring = CoolTimer->GetComponent<BoxGameCooltimer>()) ring->updateTime(0);
    }
    GM::Instance().BoxStackerOn();
}

float BoxGameCooltimer::updateTime() const {
    return PlayerPrefs::GetFloat(kUpdateTimeKey, 0);
}
void BoxGameCooltimer::updateTime(float v) const {
    PlayerPrefs::SetFloat(kUpdateTimeKey, v);
}

void BoxGameCooltimer::Update() {
    if (!canSlider) return;
    DataController& data = DataController::Instance();
    const float interval = KeyInterval();
    const float t = updateTime() + engine::Time::deltaTime();
    updateTime(t);
    if (itemSlider) itemSlider->fillAmount = engine::SmoothFill(std::clamp(t / interval, 0.0f, 1.0f));
    if (t < interval) return;
    {
        PlayerPrefs::Batch batch;
        data.BoxGameKey(1);
        updateTime(0);
    }
    canSlider = false;
    if (boxGameMakeTimer_Ctrl) {
        Show(boxGameMakeTimer_Ctrl->Offbar, false);
        boxGameMakeTimer_Ctrl->fullbool = true;
    }
    gameObject().SetActive(false);
}
