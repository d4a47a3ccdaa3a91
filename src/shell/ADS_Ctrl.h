#pragma once
// The second video service: serves a video when the first has had none three times in a row. Only
// a finished video pays, through the board's ad manager.
#include "engine/Ads.h"
#include "engine/Component.h"

#include <string>

class AdMobManager;

class ADS_Ctrl final : public engine::Component {
public:
    std::string gameId; // setting
    bool SHOW_ADS = false;
    AdMobManager* adMobManager = nullptr;

    void Brisko_Show();
    void Brisko_Reward();
    void OnAdsShowResultCallBack(engine::SecondVideo::Result result);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
