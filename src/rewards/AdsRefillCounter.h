#pragma once
// A daily video counter: `Keycount` units up to `Maxcount`, of which at most `AdsMaxcount` may be spent
// per interval; once `MaxTime` has passed since the interval began the next check fills the count and
// clears the uses. The count text shows "used/limit", the countdown runs to one day from the start.
// The shop's diamond video and the mini-game's videos each have one (they differ in their log lines).
#include "engine/Component.h"
#include "rewards/RefillClock.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Slider;
class Text;
} // namespace engine

class AdsRefillCounter : public engine::Component, public refill::IntervalStart {
public:
    std::string KeyName; // scene: makes this counter's stored keys its own
    engine::Text* bar_0countText = nullptr;
    engine::Text* TimerText = nullptr;
    int MaxTime = 86'400; // seconds; the countdown runs to one day, so at most that
    int Maxcount = 5;
    int AdsMaxcount = 5;
    engine::Slider* slider = nullptr;
    engine::GameObject* Warningbar = nullptr; // shown when a use is refused
    std::int64_t ts = 0;
    bool KeyTimer_Play = false;

    int Keycount() const;
    void Keycount(int v) const;
    int Adscount() const;
    void Adscount(int v) const;

    void RefilKey();
    void OfflineKeyCount();
    void KeyUse() { TryKeyUse(); }
    // KeyUse for a button that must know: true when a use was granted (and spent).
    bool TryKeyUse();

    std::string CountKey() const { return "KEY_COUNT" + KeyName; }
    std::string AdsKey() const { return "ADS_COUNT" + KeyName; }
    std::string StartKey() const override { return "KEYTimer" + KeyName; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override { running_ = false; } // its routine ends with it
    virtual void Note(const char* what) const = 0;

private:
    engine::Routine RoutineTimer();
    void ShowCount() const;
    void Refuse();
    bool running_ = false;
};
