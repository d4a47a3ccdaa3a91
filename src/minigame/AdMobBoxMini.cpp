#include "minigame/AdMobBoxMini.h"

#include "engine/Log.h"
#include "minigame/BoxGameController.h"
#include "minigame/DiaMiniCtrl.h"

void AdMobBoxMini::Awake() {
    // The unit id is the board's ad manager's, taken over once.
    if (!startbool && adMobManager) startbool = true;
}

void AdMobBoxMini::RequestVideoAd() {
    // No video service is connected yet: nothing loads, so ShowRewardAd keeps reporting it.
    loaded_ = false;
}

void AdMobBoxMini::ShowRewardAd() {
    if (!loaded_) {
        engine::log::Info("Ad is Not Loaded");
        RequestVideoAd();
        return;
    }
    engine::log::Info("View Ad");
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
        // Only a live game can take a continue.
        if (BoxGameController::instance) BoxGameController::instance->OM_AdsVideo_Complete();
    } else if (AdsType == 1) {
        if (DiaMiniCtrl::instance) DiaMiniCtrl::instance->Adsbool = true;
    } else {
        return;
    }
    if (DiaMiniCtrl::instance) DiaMiniCtrl::instance->MainComebackbool = true;
    Rewardint = 0;
    AdsType = 0;
}
