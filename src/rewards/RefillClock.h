#pragma once
// The device-clock rules every timed counter shares: its start is kept as the engine's date-time text
// under the counter's key, the elapsed time is measured from it, and a clock that was moved back can
// neither freeze a counter nor wrap its countdown.
#include "engine/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace refill {

inline constexpr std::int64_t kDaySeconds = 86'400;
// A start up to this far ahead of the device clock is a small step back (a daylight-saving change):
// it counts as no time passed and the start stays. Further ahead, the clock was set back for real.
inline constexpr std::int64_t kBackTolerance = 2 * 3600;

// Stores the device's current time under `key`; returns it with its text.
engine::DateTime StoreNow(std::string_view key, std::string* text = nullptr);

// The stored start under `key`, or nothing when it is absent or does not read as a time.
std::optional<engine::DateTime> LoadStart(std::string_view key, std::string* text = nullptr);

enum class Elapsed {
    Counted, // `seconds` passed since the start (0 for a small step back)
    Restart, // the start is far in the future: begin a fresh interval now, credit nothing
};
struct ElapsedTime {
    Elapsed kind = Elapsed::Counted;
    std::int64_t seconds = 0;
};
ElapsedTime Since(const engine::DateTime& start, const engine::DateTime& now);
// The same for a start that may be missing: the seconds to credit, or nothing when the interval must
// start again (no start, or one far in the future).
std::optional<std::int64_t> SecondsToCredit(const std::optional<engine::DateTime>& start,
                                            const engine::DateTime& now);

// "HH:MM:SS" of a one-day countdown: never more than 23:59:59, never below 00:00:00.
std::string DayCountdown(std::int64_t remainingSeconds);

// An interval read from the scene or the save, made usable: at least one second, and at most `high`.
double ValidInterval(double seconds, double fallback, double high, std::string_view what);

} // namespace refill
