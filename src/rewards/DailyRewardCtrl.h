#pragma once
// The daily reward calendar: eight day bars, one claim per day period of the server's clock. It opens
// by itself shortly after the board scene starts (once the day check has answered), shows the days
// reached, and pays the current day's diamonds once; after the last day it stays closed. The day index
// is advanced by PHPTimeLoad on the same object. One per board scene, reached through `instance`.
#include "engine/Component.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

class DailybarInfo;
class PHPTimeLoad;
class RewardTypeCreate_Ctrl;

class DailyRewardCtrl final : public engine::Component {
public:
    // Diamonds of each day's claim, by day index, and the doubled row.
    static constexpr std::array<int, 8> kDayDia{3, 6, 9, 12, 15, 18, 21, 100};
    static constexpr std::array<int, 8> kDayDiaAds{6, 12, 18, 24, 30, 36, 42, 200};
    static constexpr int kLastDay = 7;

    engine::GameObject* parentbar = nullptr;      // scene: its children are the day bars, in day order
    std::vector<engine::GameObject*> barList;     // scene sets the length; filled from parentbar
    engine::GameObject* CloseBtn = nullptr;       // scene
    engine::GameObject* RewardBtn = nullptr;      // scene
    engine::GameObject* DailyMainPanel = nullptr; // scene
    engine::GameObject* RewardPanel = nullptr;    // scene: the confirmation with the amount
    engine::Text* RewardText = nullptr;           // scene
    std::vector<engine::GameObject*> RewardIcon;  // scene: 0 the blue item, 1 the diamond
    engine::Text* GetrewardText = nullptr;        // scene: the take button's label
    static inline DailyRewardCtrl* instance = nullptr;
    bool Adsbool = false; // scene: doubles the next claim

    // The icons that fly to the counters after a claim (scene; none: no flight).
    RewardTypeCreate_Ctrl* rewardIcons = nullptr;
    // The calendar's button on the HUD (scene); hidden once the calendar is finished.
    engine::GameObject* openButton = nullptr;
    // A shade over the take button while it waits for the day check (scene).
    engine::GameObject* waitCover = nullptr;

    // The day index: 0..7 the days, 8 finished; a damaged stored value reads as 0 or finished.
    static int GetDailyReward();
    static void GetDailyReward(int value);

    void DailyStart();
    void MainPanelOn();
    void CloseBtn_Close();
    void RewardListButtonCheck();
    void RewardBtn_On();
    void RewardPanelBtn_OK();
    // Pays the current day's diamonds; returns what was paid.
    int AdsViewCheck();

    // Whether the take button may be used: the day check has answered in this scene.
    bool DayReady() const;
    // Today's reward is there to take: the calendar is not finished and its current bar is unclaimed.
    bool DayDue();

protected:
    void Awake() override;
    void Start() override { DailyStart(); }
    void Update() override;
    void OnDestroy() override;

private:
    DailybarInfo* Bar(int index) const;
    bool firstbool = false;
    bool openWhenReady_ = false; // the automatic opening waits for the day check
    bool shownReady_ = false;    // the panel last drawn with the check answered
    int shownIndex_ = -1;        // the day index the panel last drew
};
