#include "rewards/GiftboxLoad_Ctrl.h"

#include "engine/Ads.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "rewards/GiftboxTimer_Ctrl.h"
#include "rewards/RewardPay.h"
#include "rewards/RewardTypeCreate_Ctrl.h"
#include "shell/GM.h"
#include "state/DataController.h"

#include <string>

void GiftboxLoad_Ctrl::Awake() {
    // After a video closed early the next one is ready for a retry.
    engine::Ads::AttachOwn(*this, videoShowing_, videoPaid_, [] { engine::Ads::video().Load(""); });
}

void GiftboxLoad_Ctrl::OnDestroy() {
    engine::Ads::video().Detach(*this);
    if (earned_) {
        Pay();
        engine::log::Info("gift box: the gift was paid as the scene closed");
    }
}

void GiftboxLoad_Ctrl::Start() {
    giftTimer = engine::Random::Range(kEarliest, kLatest);
    rewardNum = engine::Random::Range(0, kVariants);
    for (std::size_t i = 0; i < giftbar.size(); ++i)
        if (giftbar[i]) giftbar[i]->SetActive(static_cast<int>(i) == rewardNum);
    Invoke([this] { KeycountCheck_Delay(); }, 1);
}

void GiftboxLoad_Ctrl::KeycountCheck_Delay() {
    // The stored count, not a copy: the roulette may have spent keys since the scene started.
    if (giftboxTimer_Ctrl && DataController::Instance().TreeLevelInt() >= kMinLevel &&
        giftboxTimer_Ctrl->StoredKeycount() > 0)
        giftbool = true;
}

void GiftboxLoad_Ctrl::Update() {
    if (videoPaid_) {
        videoPaid_ = false;
        giftbox_AdsComplete();
    }
    if (!giftbool) return;
    if (giftTimer > 0) {
        giftTimer -= engine::Time::deltaTime();
        return;
    }
    if (giftboxTimer_Ctrl) giftboxTimer_Ctrl->KeyUse();
    giftbool = false;
}

void GiftboxLoad_Ctrl::giftbox_Btn() {
    if (GiftPopupPanel) GiftPopupPanel->SetActive(true);
    GM::Instance().BackPanel(GiftPopupPanel, GM::Panel::Giftbox);
}

void GiftboxLoad_Ctrl::giftbox_AdsBtn() {
    if (earned_ || videoShowing_) return;
    auto& video = engine::Ads::video();
    if (!video.IsLoaded()) {
        video.Load("");
        return;
    }
    videoShowing_ = true;
    videoPaid_ = false;
    video.Show(*this);
}

void GiftboxLoad_Ctrl::giftbox_AdsComplete() {
    earned_ = true;
    if (BackBtn) BackBtn->interactable = false;
    if (AdsBtn) AdsBtn->SetActive(false);
    if (RewardBtn) RewardBtn->SetActive(true);
}

void GiftboxLoad_Ctrl::Pay() {
    const auto at = static_cast<std::size_t>(rewardNum);
    const int d = at < dia.size() ? dia[at] : 0;
    const int t = at < tket.size() ? tket[at] : 0;
    engine::PlayerPrefs::Batch batch;
    rewards::PayDia(d);
    rewards::PayTicket(t);
    earned_ = false;
    RewardTypeCreate_Ctrl::ShowPaid(RewardTypeCreate_Ctrl::RW_Type::Dia, d);
    RewardTypeCreate_Ctrl::ShowPaid(RewardTypeCreate_Ctrl::RW_Type::Ticket, t);
}

void GiftboxLoad_Ctrl::giftbox_RewardBtn() {
    if (!earned_) return;
    Pay();
    if (BackBtn) BackBtn->interactable = true;
    if (AdsBtn) AdsBtn->SetActive(true);
    if (RewardBtn) RewardBtn->SetActive(false);
    giftbox_Close();
}

void GiftboxLoad_Ctrl::giftbox_Close() {
    // An earned gift is taken first: closing would lose it.
    if (earned_) return;
    if (GiftPopupPanel) GiftPopupPanel->SetActive(false);
    if (auto* box = gameObject().GetChild(0)) box->SetActive(false);
    giftbool = false;
    GM::Instance().BackPanel(nullptr, 0);
}
