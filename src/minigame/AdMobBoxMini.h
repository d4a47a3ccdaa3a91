#pragma once
// The mini-game's rewarded videos: a button asks for a video and then sets the pending item type; a
// paid video leaves a positive Rewardint, and the per-frame step pays by the type (the continue
// offer or the doubled reward) and clears both. Lives on the persistent bridge object.
#include "engine/Component.h"

#include <string>

class AdMobManager;

class AdMobBoxMini final : public engine::Component {
public:
    std::string android_video_id; // setting
    bool startbool = false;
    AdMobManager* adMobManager = nullptr;
    int Rewardint = 0; // above 0: a paid video not handled yet
    int AdsType = 0;   // 1 = double the reward, 2 = continue the game, 0 = none

    void RequestVideoAd();
    void Load_VideoAd() { RequestVideoAd(); }
    void ShowRewardAd();
    void AdMobVideoPlay_Mini();
    void AdMobVideoPlay_Continue();

    // Whether a video is ready to show; no video service is connected on this build yet.
    bool loaded() const { return loaded_; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool loaded_ = false;
};
