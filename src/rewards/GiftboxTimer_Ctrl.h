#pragma once
// The gift box's keys: a refill counter on the roulette's stored count and start. One key is spent
// per appearance; the first key spent from a full count starts the interval, and once it has passed
// every key comes back. Every operation reads the stored count first, so spins made on the roulette
// meanwhile are never undone.
#include "engine/Component.h"
#include "rewards/RefillClock.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}

class GiftboxTimer_Ctrl final : public engine::Component, public refill::IntervalStart {
public:
    engine::GameObject* giftbox = nullptr; // shown when a key is spent
    const std::string key{"Quarrytop"};
    int Keycount = 0;     // the stored count as last read, written after every change
    std::string Timer;    // "HH:MM:SS" to the refill, or "Full"
    int MaxTime = 86'400; // scene: the same interval as the roulette's
    int Maxcount = 3;     // scene: the same cap as the roulette's
    std::int64_t ts = 0;  // seconds
    bool KeyTimer_Play = false;

    int StoredKeycount() const;
    std::string StartKey() const override;

    void RefilKey();
    void OfflineKeyCount();
    void KeyUse();
    void All_AdsCountCheck();
    void RewardVideo_Key();

protected:
    void Start() override;

private:
    engine::Routine RoutineTimer();
    void Store();
    std::uint64_t timerId_ = 0;
};
