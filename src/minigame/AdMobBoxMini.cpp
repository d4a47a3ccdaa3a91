#include "minigame/AdMobBoxMini.h"

#include "engine/Ads.h"
#include "engine/Log.h"
#include "minigame/BoxGameController.h"
#include "minigame/DiaMiniCtrl.h"
#include "shell/AdMobManager.h"

void AdMobBoxMini::Awake() {
    // The unit id is the board's ad manager's, taken over once.
    if (!startbool && adMobManager) startbool = true;
}

void AdMobBoxMini::OnDestroy() {
    engine::Ads::video().Detach(*this);
}

void AdMobBoxMini::RequestVideoAd() {
    auto& video = engine::Ads::video();
    video.Initialize(android_video_id);
    if (!attached_) {
        attached_ = true;
        engine::RewardedVideo::Events events;
        // Only a video this component showed pays here, never one the board asked for.
        events.rewarded = [this](const engine::Component* requester, const std::string&, double amount) {
            if (requester == this) Rewardint = AdMobManager::RewardAmount(amount);
        };
        events.closed = [this](const engine::Component* requester) {
            if (requester == this) RequestVideoAd();
        };
        video.Attach(*this, std::move(events));
    }
    video.Load(android_video_id);
}

bool AdMobBoxMini::loaded() const {
    return engine::Ads::video().IsLoaded();
}

void AdMobBoxMini::ShowRewardAd() {
    auto& video = engine::Ads::video();
    if (!video.IsLoaded()) {
        engine::log::Info("Ad is Not Loaded");
        RequestVideoAd();
        return;
    }
    engine::log::Info("View Ad");
    video.Show(*this);
}

void AdMobBoxMini::AdMobVideoPlay_Mini() {
    ShowRewardAd();
    AdsType = 1;
}

void AdMobBoxMini::AdMobVideoPlay_Continue() {
    ShowRewardAd();
    AdsType = 2;
}

void AdMobBoxMini::Update() {
    if (Rewardint < 1) return;
    if (AdsType == 2) {
        // Only a live game can take a continue; without one the reward waits.
        if (!BoxGameController::instance) return;
        BoxGameController::instance->OM_AdsVideo_Complete();
    } else if (AdsType == 1) {
        if (DiaMiniCtrl::instance) DiaMiniCtrl::instance->Adsbool = true;
    } else {
        return;
    }
    if (DiaMiniCtrl::instance) DiaMiniCtrl::instance->MainComebackbool = true;
    Rewardint = 0;
    AdsType = 0;
}
