#pragma once
// The away timer: the game manager stores the moment the game goes to the background, and on the
// way back a stay of at least MaxTime reloads the board, so every timer credits the time away and the
// offline reward is decided again.
#include "engine/Component.h"
#include "rewards/RefillClock.h"

#include <cstdint>
#include <string>

class GoHomeTimerCtrl final : public engine::Component, public refill::IntervalStart {
public:
    static constexpr const char* kStartKey = "GoHomeTimerStr";

    const std::string key{"Quarrytop"};
    float MaxTime = 1800;
    std::int64_t ts = 0;
    bool Fullbool = false;

    void RefilKey();
    void StartTimer() { DayCheck(); }
    void LoadTimer() { RefilKey(); }

    std::string StartKey() const override { return kStartKey + key; }

protected:
    void Start() override;
};
