#pragma once
// The shop's diamond video: a daily use is spent only when a video can be shown; the paid video opens
// a panel with 5 to 10 diamonds, paid when the player confirms.
#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

class AdMobManager;
class ShopDiaAdsTimer_Ctrl;

class ShopDiaRewardCtrl final : public engine::Component {
public:
    engine::GameObject* ShopDiaRewardPanel = nullptr;
    engine::Text* RewardText = nullptr;
    ShopDiaAdsTimer_Ctrl* shopDiaAdsTimer_Ctrl = nullptr;
    AdMobManager* adMobManager = nullptr;

    void AdsLoadBtn();
    void AdsVideoComplete();
    void RewardOkBtn();

    int RewardDia() const { return RewardDia_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    int RewardDia_ = 0;
    bool pending_ = false; // a video this panel asked for is showing
    bool paid_ = false;    // its reward arrived; the panel opens in the next frame
};
