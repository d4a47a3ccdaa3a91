#include "rewards/RefillClock.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>

namespace refill {

using engine::DateTime;
using engine::PlayerPrefs;

DateTime StoreNow(std::string_view key, std::string* text) {
    const DateTime now = engine::Clock::Current().Now();
    if (PlayerPrefs::HasKey(key)) {
        std::string stored = PlayerPrefs::GetString(key);
        if (auto start = DateTime::Parse(stored)) {
            const std::int64_t ahead = start->SecondsSince(now);
            if (ahead > 0 && ahead <= kFarAhead) {
                // The clock is behind the last start: an interval begun now would end early.
                if (text) *text = std::move(stored);
                return *start;
            }
        }
    }
    std::string t = now.ToText();
    PlayerPrefs::SetString(key, t);
    if (text) *text = std::move(t);
    return now;
}

std::optional<DateTime> LoadStart(std::string_view key, std::string* text) {
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    std::string stored = PlayerPrefs::GetString(key);
    auto parsed = DateTime::Parse(stored);
    if (!parsed) {
        engine::log::Warn("the stored start '{}' under {} does not read as a time; a new interval starts",
                          stored.substr(0, 40), key);
        return std::nullopt;
    }
    if (text) *text = std::move(stored);
    return parsed;
}

ElapsedTime Since(const DateTime& start, const DateTime& now) {
    const std::int64_t s = now.SecondsSince(start);
    if (s >= 0) return {Elapsed::Counted, s};
    if (-s <= kFarAhead) return {Elapsed::Counted, 0};
    engine::log::Warn("the device clock is {} days behind a stored start; the interval starts again",
                      -s / kDaySeconds);
    return {Elapsed::Restart, 0};
}

std::optional<std::int64_t> SecondsToCredit(const std::optional<DateTime>& start, const DateTime& now) {
    if (!start) return std::nullopt;
    const ElapsedTime e = Since(*start, now);
    if (e.kind == Elapsed::Restart) return std::nullopt;
    return e.seconds;
}

std::string DayCountdown(std::int64_t remainingSeconds) {
    const std::int64_t s = std::clamp<std::int64_t>(remainingSeconds, 0, kDaySeconds - 1);
    return fmt::format("{:02d}:{:02d}:{:02d}", s / 3600, s % 3600 / 60, s % 60);
}

double ValidInterval(double seconds, double fallback, double high, std::string_view what) {
    if (std::isfinite(seconds) && seconds >= 1 && seconds <= high) return seconds;
    const double used = std::isfinite(seconds) ? std::clamp(seconds, 1.0, high) : fallback;
    engine::log::Warn("{}: an interval of {} s cannot be counted; {} s is used", what, seconds, used);
    return used;
}

void IntervalStart::DayCheck() {
    startTime = StoreNow(StartKey(), &startTimestr);
}

bool IntervalStart::Time_Load() {
    auto start = LoadStart(StartKey(), &startTimestr);
    if (!start) return false;
    startTime = *start;
    return true;
}

std::int64_t IntervalStart::Elapsed() {
    if (Time_Load()) {
        const ElapsedTime e = Since(startTime, engine::Clock::Current().Now());
        if (e.kind == refill::Elapsed::Counted) return e.seconds;
    }
    // LoadStart and Since have said why, where there was a start at all.
    DayCheck();
    return 0;
}

bool IntervalStart::Lapsed(double length, std::int64_t& seconds, std::string_view what) {
    seconds = Elapsed();
    engine::log::Debug("{}: {} s of {}", what, seconds, length);
    if (static_cast<double>(seconds) < length) return false;
    DayCheck();
    return true;
}

// Clang 14 cannot assemble this coroutine with the fuzzer's coverage and UBSan both on ("Cannot represent
// a difference across sections"), so the fuzz build leaves its coverage out; nothing of it is parsing.
#if defined(__clang__)
#define REFILL_NO_COVERAGE __attribute__((no_sanitize("coverage")))
#else
#define REFILL_NO_COVERAGE
#endif

REFILL_NO_COVERAGE engine::Routine RunCountdown(IntervalStart& clock, Countdown c, bool& running,
                                                std::uint64_t& routineId, std::int64_t& ts) {
    while (running) {
        ts = SecondsToCredit(clock.startTime, engine::Clock::Current().Now()).value_or(c.length);
        const std::int64_t remaining = c.length - ts;
        if (remaining <= 0) {
            running = false;
            routineId = 0;
            c.done();
            co_return;
        }
        c.show(remaining);
        co_await engine::Wait(1);
        if (c.full()) break;
    }
    routineId = 0;
}

} // namespace refill
