#pragma once
// The generator's catch-up: when the board starts, the stock gains one building for every whole
// refill interval since the stored start (at most 50, then the stock size limits it). The start is the
// moment of the generator's last spend or in-game refill, so time the running game has already
// counted is never counted again. On the generator button's object.
#include "engine/Component.h"
#include "rewards/RefillClock.h"

#include <cstdint>
#include <string>

class KeyTimer_Ctrl final : public engine::Component, public refill::IntervalStart {
public:
    static constexpr const char* kStartKey = "KEYTimerStr";
    static constexpr int kMaxCatchUp = 50;

    float MaxTime = 15; // the stored refill interval, read at start
    std::int64_t ts = 0;

    std::string StartKey() const override { return kStartKey; }
    void RefilKey();
    void OfflineKeyCount();
    void KeyUse() { RefilKey(); }

    // Whole intervals in `elapsed` seconds, at most 50.
    static int WholeIntervals(std::int64_t elapsed, float interval);

protected:
    void Start() override;
};
