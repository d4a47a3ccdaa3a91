#pragma once
// The board's rewarded videos. A video button shows a video and sets the pending item type; a paid
// video leaves a positive Rewardint, and the per-frame step pays by the type — the fever panel, the
// diamond panel, a free random box, the tripled offline reward — and clears both. Three shows in a row
// with nothing loaded each start a new load; the fourth is served by the second service. One per board
// scene.
#include "engine/Component.h"

#include <atomic>
#include <string>

namespace engine {
class GameObject;
}

class ADS_Ctrl;
class AdsCooltimer;

class AdMobManager final : public engine::Component {
public:
    static constexpr int kDiamondReward = 20;

    std::string android_banner_id;             // setting
    std::string android_video_id;              // setting; the mini-game's ads take it over
    std::string android_interstitial_id;       // setting
    int ItemType = 0;                          // 1 fever, 2 diamonds, 3 random box, 4 tripled offline reward
    engine::GameObject* RewardPanel = nullptr; // child 0: the fever reward, child 1: the diamonds
    ADS_Ctrl* ads_Ctrl = nullptr;
    AdsCooltimer* adsCoolTimer_0 = nullptr; // over the fever video button
    AdsCooltimer* adsCoolTimer_1 = nullptr; // over the diamond video button
    AdsCooltimer* adsCoolTimer_2 = nullptr; // over the random-box video button
    // The amount of the last paid video; set from the services' events, read by the per-frame step.
    std::atomic<int> Rewardint{0};

    void AdMobVideoPlay_A();
    void AdMobVideoPlay_B();
    void AdMobVideoPlay_C();
    void AdMobVideoPlay_D();
    void AdMobVideoPlay_A_RewardPanel_Ok();
    void AdMobVideoPlay_B_RewardPanel_Ok();
    void RewardPanel_Alloff();

    void RequestVideoAd();
    void ShowRewardAd();
    // The first service's events, for a video this manager showed.
    void OnAdRewarded(const std::string& type, double amount);
    void OnAdClosed();
    void RequestBannerAd();
    void RequestInterstitialAd();

    int adMobcount() const { return adMobcount_; }
    // A reward amount as the services report it: a positive whole number, at least one unit.
    static int RewardAmount(double amount);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OpenRewardPanel(int child);
    void StartRing(AdsCooltimer* ring);
    int adMobcount_ = 0;
    bool attached_ = false;
};
