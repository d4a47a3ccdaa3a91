#pragma once
// A local date and time to the second, and its one text form "yyyy-MM-dd HH:mm:ss" — written and
// read by the same code whatever the device's culture, so a stored time always reads back.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    DateTime() = default;
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime FromSeconds(std::int64_t secondsSinceEpoch) { return DateTime(secondsSinceEpoch); }

    // Strict: exactly the pattern, valid calendar values; anything else is nullopt.
    static std::optional<DateTime> Parse(std::string_view text);
    std::string ToText() const;

    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>(FloorMod(s_, 86400) / 3600); }
    int minute() const { return static_cast<int>(FloorMod(s_, 3600) / 60); }
    int second() const { return static_cast<int>(FloorMod(s_, 60)); }
    DateTime Date() const { return DateTime(s_ - FloorMod(s_, 86400)); }

    std::int64_t seconds() const { return s_; }
    DateTime AddSeconds(double s) const { return DateTime(s_ + static_cast<std::int64_t>(s)); }
    // Whole seconds from `earlier` to this.
    std::int64_t SecondsSince(const DateTime& earlier) const { return s_ - earlier.s_; }

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    explicit DateTime(std::int64_t s) : s_(s) {}
    static std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return ((a % b) + b) % b; }
    std::int64_t s_ = 0; // seconds since 1970-01-01 00:00:00 local
};

// The device's clock. The real one reads the system's local time; the headless driver uses a
// manual clock that moves with the frames and on command.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
    virtual void Advance(std::int64_t /*microseconds*/) {}

    static Clock& Current();
    static void Set(Clock* clock); // not owned; null restores the system clock
};

class SystemClock final : public Clock {
public:
    DateTime Now() const override;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start) : start_(start) {}
    DateTime Now() const override {
        // Whole seconds, rounded down also when the clock was moved back past its start.
        std::int64_t s = us_ >= 0 ? us_ / 1'000'000 : -((-us_ + 999'999) / 1'000'000);
        return start_.AddSeconds(static_cast<double>(s));
    }
    void Advance(std::int64_t microseconds) override { us_ += microseconds; }

private:
    DateTime start_;
    std::int64_t us_ = 0;
};

} // namespace engine
