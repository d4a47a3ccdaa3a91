#pragma once
// The roulette's spins: a refill counter that also counts the spins used in its interval. One spin
// comes back per check once the interval has passed; with none left the wheel offers a video that
// fills it, and when the interval's spins are used up it says so. It shares its stored count and
// start with the gift box, and sees the gift box's changes at its next check. Opens and closes the
// roulette window (back-key panel 2).
#include "engine/Component.h"
#include "rewards/RefillClock.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

class DailyBonusController;

class RouleTimer_Ctrl final : public engine::Component, public refill::IntervalStart {
public:
    struct Keys {
        static constexpr const char* KEY_COUNT = "KEY_COUNTQuarrytop";
        static constexpr const char* ADS_COUNT = "ADS_COUNTQuarrytop";
        static constexpr const char* KEYTimer = "KEYTimerQuarrytop";
    };
    static constexpr std::int64_t kCountdownSeconds = 86'400; // the countdown always runs to one day
    static constexpr const char* kFullText = "Full";
    static constexpr const char* kFullTextKorean = "충전 완료";
    // The pill's word for a full count in the board's language.
    static const char* FullText();

    const std::string key{"Quarrytop"};
    engine::Text* bar_0Text = nullptr;      // the video offer (child 0 of AdsRoulePanel)
    engine::Text* bar_0countText = nullptr; // spins used of the interval's allowance
    engine::Text* bar_1Text = nullptr;      // while the video comes (child 1)
    engine::Text* bar_2Text = nullptr;      // the allowance is used up (child 2)
    engine::Text* TimerText = nullptr;
    int MaxTime = 86'400;                        // scene: seconds until one spin comes back
    int Maxcount = 3;                            // scene
    int AdsMaxcount = 5;                         // scene: spins an interval allows, videos included
    engine::GameObject* AdsRoulePanel = nullptr; // children: 0 offer, 1 video coming, 2 used up
    engine::GameObject* RouleWindow = nullptr;
    engine::GameObject* Timerbar = nullptr;
    engine::GameObject* ButtonGlow = nullptr;
    DailyBonusController* dailyBonusController = nullptr;
    std::int64_t ts = 0; // seconds
    bool KeyTimer_Play = false;

    // A stored count as the wheel and the gift box read it: never below 0, so a damaged save cannot
    // leave the wheel waiting days for counts it does not owe.
    static int StoredCount(const char* key);
    int Keycount() const;
    void Keycount(int v);
    int Adscount() const;
    void Adscount(int v);

    std::string StartKey() const override { return Keys::KEYTimer; }
    void RefilKey();
    void OfflineKeyCount();
    void KeyUse();
    void RouleWindowOn();
    void RouleWindowOff();
    void AdsVideoing();
    void RewardVideo_Key();
    void AdsRoulePanel_Off();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine RoutineTimer();
    void CountText();
    void FullDisplay();
    void ShowAdsChild(int shown);
    void ShowVideo();

    std::uint64_t timerId_ = 0;
    bool videoWanted_ = false; // the offer was taken; the video shows once one is loaded
    bool videoShowing_ = false;
    bool videoPaid_ = false;
    bool videoClosed_ = false;
};
