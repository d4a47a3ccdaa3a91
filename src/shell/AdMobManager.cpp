#include "shell/AdMobManager.h"

#include "engine/Ads.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "rewards/OfflineTimerCtrl.h"
#include "rewards/RewardTypeCreate_Ctrl.h"
#include "shell/ADS_Ctrl.h"
#include "shell/AdsCooltimer.h"
#include "shell/GM.h"
#include "shell/Language_Ctrl.h"
#include "shop/RandomCaseCtrl.h"
#include "state/DataController.h"

#include <cmath>
#include <limits>

void AdMobManager::Awake() {
    RequestVideoAd();
}

void AdMobManager::OnDestroy() {
    engine::Ads::video().Detach(*this);
}

void AdMobManager::RequestVideoAd() {
    auto& video = engine::Ads::video();
    video.Initialize(android_video_id);
    if (!attached_) {
        attached_ = true;
        engine::RewardedVideo::Events events;
        // The service tells every listener of every video; only a video shown here pays here.
        events.rewarded = [this](const engine::Component* requester, const std::string& type, double amount) {
            if (requester == this) OnAdRewarded(type, amount);
        };
        events.closed = [this](const engine::Component* requester) {
            if (requester == this) OnAdClosed();
        };
        video.Attach(*this, std::move(events));
    }
    video.Load(android_video_id);
}

int AdMobManager::RewardAmount(double amount) {
    if (!std::isfinite(amount) || amount < 1) return 1;
    if (amount >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(amount);
}

void AdMobManager::OnAdRewarded(const std::string&, double amount) {
    Rewardint = RewardAmount(amount);
}

void AdMobManager::OnAdClosed() {
    engine::log::Info("OnAdClosed");
    RequestVideoAd();
}

void AdMobManager::ShowRewardAd() {
    auto& video = engine::Ads::video();
    if (video.IsLoaded()) {
        engine::log::Info("View Ad");
        video.Show(*this);
        adMobcount_ = 0;
        return;
    }
    engine::log::Info("Ad is Not Loaded");
    if (adMobcount_ > 2) {
        if (ads_Ctrl) ads_Ctrl->Brisko_Show();
        adMobcount_ = 0;
        engine::log::Info("Ad is Not Loaded = Brisko_Show");
    } else {
        RequestVideoAd();
        adMobcount_ += 1;
        engine::log::Info("Ad is Not Loaded = RequestVideoAd");
    }
}

void AdMobManager::AdMobVideoPlay_A() {
    // A fever that is running would swallow the reward: no video then.
    if (DataController::Instance().feverbool) return;
    ShowRewardAd();
    ItemType = 1;
}

void AdMobManager::AdMobVideoPlay_B() {
    ShowRewardAd();
    ItemType = 2;
}

void AdMobManager::AdMobVideoPlay_C() {
    auto& data = DataController::Instance();
    if (data.AutoRutinebool) {
        Language_Ctrl::Warning(7);
        return;
    }
    if (data.AllTreeCount < data.maxAllTree()) {
        ShowRewardAd();
        ItemType = 3;
        return;
    }
    Language_Ctrl::Warning(1);
    if (auto* lang = Language_Ctrl::instance; lang && lang->warningPopupPoint) {
        if (auto* point = lang->warningPopupPoint->GetChild(1)) point->SetActive(true);
    }
}

void AdMobManager::AdMobVideoPlay_D() {
    ShowRewardAd();
    ItemType = 4;
}

void AdMobManager::Update() {
    if (Rewardint.load() < 1) return;
    switch (ItemType) {
    case 1:
        OpenRewardPanel(0);
        break;
    case 2:
        OpenRewardPanel(1);
        break;
    case 3:
        // The free random box; it starts its own ring.
        if (RandomCaseCtrl::instance) RandomCaseCtrl::instance->RandomCasePanel_Open();
        break;
    case 4:
        // The tripled offline reward; without an offer on this board the reward waits.
        if (!OfflineTimerCtrl::instance) return;
        OfflineTimerCtrl::instance->AdsRewardPanel_On();
        break;
    default:
        return; // kept until a button sets a type this board can pay
    }
    Rewardint = 0;
    ItemType = 0;
}

void AdMobManager::OpenRewardPanel(int child) {
    if (!RewardPanel) return;
    RewardPanel->SetActive(true);
    if (auto* c = RewardPanel->GetChild(child)) c->SetActive(true);
}

void AdMobManager::RewardPanel_Alloff() {
    if (!RewardPanel) return;
    for (auto* c : RewardPanel->children())
        c->SetActive(false);
    RewardPanel->SetActive(false);
}

void AdMobManager::StartRing(AdsCooltimer* ring) {
    if (!ring) return;
    ring->gameObject().SetActive(true);
    ring->canSlider = true;
}

void AdMobManager::AdMobVideoPlay_A_RewardPanel_Ok() {
    GM::Instance().RedItemUse();
    RewardPanel_Alloff();
    StartRing(adsCoolTimer_0);
}

void AdMobManager::AdMobVideoPlay_B_RewardPanel_Ok() {
    auto& data = DataController::Instance();
    const long long dia = static_cast<long long>(data.Dia()) + kDiamondReward;
    data.Dia(static_cast<int>(std::min<long long>(dia, std::numeric_limits<int>::max())));
    RewardTypeCreate_Ctrl::ShowPaid(RewardTypeCreate_Ctrl::RW_Type::Dia, kDiamondReward);
    RewardPanel_Alloff();
    StartRing(adsCoolTimer_1);
}

// Banners and interstitials have no place on the desktop: nothing in the game asks for them.
void AdMobManager::RequestBannerAd() {
    engine::log::Debug("banner ads are not shown on this platform");
}

void AdMobManager::RequestInterstitialAd() {
    engine::log::Debug("interstitial ads are not shown on this platform");
}
