#include "shell/ShopDiaRewardCtrl.h"

#include "engine/Ads.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui/Text.h"
#include "rewards/RewardTypeCreate_Ctrl.h"
#include "rewards/ShopDiaAdsTimer_Ctrl.h"
#include "state/DataController.h"

#include <limits>
#include <string>

void ShopDiaRewardCtrl::Awake() {
    engine::Ads::AttachOwn(*this, pending_, paid_);
}

void ShopDiaRewardCtrl::OnDestroy() {
    engine::Ads::video().Detach(*this);
}

void ShopDiaRewardCtrl::AdsLoadBtn() {
    auto& video = engine::Ads::video();
    // A use of the day is spent only for a video that can be shown.
    if (!video.IsLoaded()) {
        video.Load("");
        return;
    }
    // The day's counter decides; a refused use shows its notice and no video.
    if (shopDiaAdsTimer_Ctrl && !shopDiaAdsTimer_Ctrl->TryKeyUse()) return;
    pending_ = true;
    video.Show(*this);
}

void ShopDiaRewardCtrl::Update() {
    if (!paid_) return;
    paid_ = false;
    AdsVideoComplete();
}

void ShopDiaRewardCtrl::AdsVideoComplete() {
    if (ShopDiaRewardPanel) ShopDiaRewardPanel->SetActive(true);
    RewardDia_ = engine::Random::Range(5, 11);
    if (RewardText) RewardText->text = std::to_string(RewardDia_);
}

void ShopDiaRewardCtrl::RewardOkBtn() {
    if (RewardDia_ > 0) {
        auto& data = DataController::Instance();
        const long long dia = static_cast<long long>(data.Dia()) + RewardDia_;
        data.Dia(static_cast<int>(std::min<long long>(dia, std::numeric_limits<int>::max())));
        RewardTypeCreate_Ctrl::ShowPaid(RewardTypeCreate_Ctrl::RW_Type::Dia, RewardDia_);
        RewardDia_ = 0;
    }
    if (ShopDiaRewardPanel) ShopDiaRewardPanel->SetActive(false);
}
