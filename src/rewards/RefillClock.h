#pragma once
// How the roulette's and the gift box's shared counter reads its stored start against the device
// clock. A missing or damaged start, or one more than two hours ahead of the clock (the clock was
// set back), restarts the interval and credits nothing; a smaller step back (a daylight-saving
// change) counts as no time passed and keeps the start.
#include "engine/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace rewards {

inline constexpr std::int64_t kClockBackTolerance = 2 * 3600;

// Seconds from `start` to `now` as a counter credits them, or nullopt when the start must be
// restarted.
std::optional<std::int64_t> RefillElapsed(const std::optional<engine::DateTime>& start, engine::DateTime now);

// "HH:MM:SS" of a countdown, held within 00:00:00 .. 23:59:59 so a restart or a moved clock never
// wraps the hours.
std::string CountdownText(std::int64_t remainingSeconds);

} // namespace rewards
