#include "shell/ADS_Ctrl.h"

#include "shell/AdMobManager.h"

void ADS_Ctrl::Start() {
    engine::Ads::second().Initialize(gameId, true);
}

void ADS_Ctrl::OnDestroy() {
    engine::Ads::second().Detach(*this);
}

void ADS_Ctrl::Update() {
    if (!SHOW_ADS && engine::Ads::second().IsReady()) SHOW_ADS = true;
}

void ADS_Ctrl::Brisko_Show() {
    engine::Ads::second().Show(*this, [this](engine::SecondVideo::Result r) { OnAdsShowResultCallBack(r); });
}

void ADS_Ctrl::Brisko_Reward() {
    if (adMobManager) adMobManager->Rewardint = 1;
}

void ADS_Ctrl::OnAdsShowResultCallBack(engine::SecondVideo::Result result) {
    if (result != engine::SecondVideo::Result::Finished) return;
    Brisko_Reward();
    SHOW_ADS = false;
}
