#pragma once
// The device-clock rules every timed counter shares: its start is kept as the engine's date-time text
// under the counter's key and the elapsed time is measured from it. A clock moved back credits
// nothing: the later stored start stays until the clock has passed it again, so setting the clock
// back and right again pays only for time that truly passed. Only a start implausibly far ahead is
// taken for damage and begins a new interval.
#include "engine/DateTime.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace refill {

inline constexpr std::int64_t kDaySeconds = 86'400;
// A start up to this far ahead of the device clock counts as no time passed and stays. Further ahead
// it is damage (or a clock once set years ahead): the interval starts again, crediting nothing.
inline constexpr std::int64_t kFarAhead = 30 * kDaySeconds;

// Stores the device's current time under `key`; returns it with its text. When the stored start is
// ahead of the device clock (not further than kFarAhead) it stays and is returned instead.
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

// The interval start every timer controller holds, with the steps they share: `DayCheck` begins an
// interval, `Time_Load` reads the stored start, `Elapsed` measures it on the device clock. The
// controller names its stored key; what it credits for the elapsed time is its own.
class IntervalStart {
public:
    engine::DateTime startTime;
    std::string startTimestr;

    virtual ~IntervalStart() = default;

    // A new interval from the device's now (or from a later stored start, see StoreNow).
    void DayCheck();
    // False when the stored start is missing or does not read as a time.
    bool Time_Load();
    // Seconds since the stored start; with none to count from (missing, damaged, or further ahead
    // than kFarAhead) a new interval begins now and 0 is returned.
    std::int64_t Elapsed();
    // Measures the interval into `seconds`; once `length` seconds have passed, a new interval begins
    // and true is returned. `what` names the counter in the log.
    bool Lapsed(double length, std::int64_t& seconds, std::string_view what);

    // The key the start is stored under.
    virtual std::string StartKey() const = 0;
};

// The one-second countdown a key's timer shows from its interval's start to `length` seconds later.
struct Countdown {
    std::int64_t length = kDaySeconds;
    std::function<void(std::int64_t)> show; // the seconds left, each second
    std::function<bool()> full;             // the count filled some other way: the countdown stops
    std::function<void()> done;             // the time ran out
};
// Runs `c` on `clock`'s start while `running` holds, keeping the seconds counted in `ts`. As it ends
// it clears `routineId` (the owner's handle on it), and `running` too when the time ran out.
engine::Routine RunCountdown(IntervalStart& clock, Countdown c, bool& running, std::uint64_t& routineId,
                             std::int64_t& ts);

} // namespace refill
