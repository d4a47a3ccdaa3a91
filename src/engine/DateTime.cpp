#include "engine/DateTime.h"

#include <ctime>
#include <fmt/core.h>

namespace engine {

namespace {

// Days from civil and back (proleptic Gregorian), after H. Hinnant's well-known formulas.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls last.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // lands in era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years, and 719468 moves day 0 to 1970-01-01: that date
    // gives 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t y;
    unsigned m, d;
};

Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. The last term keeps the final day of an era,
    // 146096, in year 399 instead of 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

bool Leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysIn(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table directly.
    return m == 2 && Leap(y) ? 29 : kDays[m - 1];
}

Clock*& ClockSlot() {
    static Clock* clock = nullptr;
    return clock;
}

} // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    // Nothing is range-checked here; Parse does that for text, other callers must pass valid
    // fields.
    std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return DateTime(days * 86400 + hour * 3600 + minute * 60 + second);
}

int DateTime::year() const {
    // Stepping back to midnight first makes the division exact before 1970 too: -1 s becomes
    // -86400, day -1, which is in 1969.
    return static_cast<int>(CivilFromDays((s_ - FloorMod(s_, 86400)) / 86400).y);
}
int DateTime::month() const {
    return static_cast<int>(CivilFromDays((s_ - FloorMod(s_, 86400)) / 86400).m);
}
int DateTime::day() const {
    return static_cast<int>(CivilFromDays((s_ - FloorMod(s_, 86400)) / 86400).d);
}

std::string DateTime::ToText() const {
    return fmt::format("{:04d}-{:02d}-{:02d} {:02d}:{:02d}:{:02d}", year(), month(), day(), hour(), minute(),
                       second());
}

std::optional<DateTime> DateTime::Parse(std::string_view t) {
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
        return std::nullopt;
    // Accepts digits only, so signs and spaces fail. At most four are read, so the int can't
    // overflow.
    auto num = [&](std::size_t at, std::size_t len, int& out) {
        out = 0;
        for (std::size_t i = at; i < at + len; ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            out = out * 10 + (t[i] - '0');
        }
        return true;
    };
    int y, mo, d, h, mi, s;
    if (!num(0, 4, y) || !num(5, 2, mo) || !num(8, 2, d) || !num(11, 2, h) || !num(14, 2, mi) ||
        !num(17, 2, s))
        return std::nullopt;
    // The month test must come before DaysIn. 2024-02-29 passes, 2023-02-29 doesn't.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysIn(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return FromCivil(y, mo, d, h, mi, s);
}

Clock& Clock::Current() {
    static SystemClock system;
    return ClockSlot() ? *ClockSlot() : system;
}

void Clock::Set(Clock* clock) {
    ClockSlot() = clock;
}

DateTime SystemClock::Now() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0.
    return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec);
}

} // namespace engine
