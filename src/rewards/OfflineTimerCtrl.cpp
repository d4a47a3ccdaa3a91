#include "rewards/OfflineTimerCtrl.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rewards/RefillClock.h"
#include "rewards/RewardTypeCreate_Ctrl.h"
#include "shell/Language_Ctrl.h"
#include "state/BigIntegerCtrl_global.h"
#include "state/DataController.h"
#include "state/UIManager.h"

using engine::PlayerPrefs;

void OfflineTimerCtrl::Awake() {
    engine::RegisterInstance(instance, this);
    SetOffer(Offer::None);
}

void OfflineTimerCtrl::OnDestroy() {
    engine::ReleaseInstance(instance, this);
}

void OfflineTimerCtrl::Start() {
    SetOffer(Offer::None);
    MaxTime = static_cast<float>(refill::ValidInterval(MaxTime, 14'400, 1e9, "offline reward"));
    if (PlayerPrefs::HasKey(StartKey()))
        RefilKey();
    else
        DayCheck(); // the first start earns nothing
}

void OfflineTimerCtrl::RefilKey() {
    Fullbool = false;
    if (!Lapsed(MaxTime, ts, "offline reward")) return;
    OfflineKeyCount();
    Fullbool = true;
}

void OfflineTimerCtrl::SetOffer(Offer o) {
    offer_ = o;
    if (takeButton) takeButton->interactable = o == Offer::Base;
    if (videoButton) videoButton->interactable = o == Offer::Base;
    if (tripledTakeButton) tripledTakeButton->interactable = o == Offer::Tripled;
}

void OfflineTimerCtrl::OfflineKeyCount() {
    if (offer_ != Offer::None) return; // one offer at a time
    if (auto* panel = gameObject().GetChild(0)) panel->SetActive(true);
    SetOffer(Offer::Filling);
    StartCoroutine(OfflineKeyCount_Delay());
}

engine::Routine OfflineTimerCtrl::OfflineKeyCount_Delay() {
    co_await engine::Wait(1);
    const std::string income = uiManager ? uiManager->OffgoldPerSecStr : std::string();
    if (offText_0) offText_0->text = (Language_Ctrl::KoreanNow() ? "합계: " : "Total: ") + income + " x 500";
    BigA = DataController::Instance().GetGoldPerSec();
    BigB = BigA * BigNumber(kRewardSeconds);
    if (offText_1) offText_1->text = BigIntegerCtrl_global::Get().ChangeMoney(BigB.ToString());
    SetOffer(Offer::Base);
}

void OfflineTimerCtrl::Pay(const BigNumber& amount) {
    DataController& data = DataController::Instance();
    // The gold and the new interval land together.
    PlayerPrefs::Batch batch;
    data.gold(data.gold() + amount);
    DayCheck();
    RewardTypeCreate_Ctrl::ShowPaidGold(amount);
}

void OfflineTimerCtrl::OffPanel_Off() {
    if (offer_ != Offer::Base) return;
    SetOffer(Offer::None);
    Pay(BigB);
    if (auto* panel = gameObject().GetChild(0)) panel->SetActive(false);
}

void OfflineTimerCtrl::AdsRewardPanel_On() {
    if (offer_ != Offer::Base) {
        engine::log::Warn("a tripled offline reward arrived with no offer open; nothing is paid");
        return;
    }
    BigC = BigB * BigNumber(3);
    if (offText_2) offText_2->text = BigIntegerCtrl_global::Get().ChangeMoney(BigC.ToString());
    SetOffer(Offer::Tripled);
    if (auto* panel = gameObject().GetChild(1)) panel->SetActive(true);
}

void OfflineTimerCtrl::AdsRewardPanel_Off() {
    if (offer_ != Offer::Tripled) return;
    SetOffer(Offer::None);
    Pay(BigC);
    for (int i = 0; i < 2; ++i)
        if (auto* panel = gameObject().GetChild(i)) panel->SetActive(false);
}
