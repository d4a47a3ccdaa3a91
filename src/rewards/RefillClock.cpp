#include "rewards/RefillClock.h"

#include <algorithm>
#include <fmt/core.h>

namespace rewards {

std::optional<std::int64_t> RefillElapsed(const std::optional<engine::DateTime>& start,
                                          engine::DateTime now) {
    if (!start) return std::nullopt;
    const std::int64_t ts = now.SecondsSince(*start);
    if (ts < -kClockBackTolerance) return std::nullopt;
    return std::max<std::int64_t>(ts, 0);
}

std::string CountdownText(std::int64_t remainingSeconds) {
    const std::int64_t s = std::clamp<std::int64_t>(remainingSeconds, 0, 86'399);
    return fmt::format("{:02}:{:02}:{:02}", s / 3600, (s / 60) % 60, s % 60);
}

} // namespace rewards
