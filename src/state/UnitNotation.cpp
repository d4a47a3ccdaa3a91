#include "state/UnitNotation.h"

#include "engine/Log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdint>

namespace {

// size is 0 for the unnamed index 0, 1 for a single letter and 2 for a pair, which fills text and
// leaves no terminator.
struct Unit {
    std::array<char, 2> text{};
    std::uint8_t size = 0;
};

constexpr std::array<Unit, UnitNotation::kUnitCount> BuildUnits() {
    std::array<Unit, UnitNotation::kUnitCount> units{};
    for (int i = 1; i <= 26; ++i)
        units[i] = {{static_cast<char>('A' + i - 1), 0}, 1};
    // The tenth unit has always been shown lower case.
    units[10].text[0] = 'j';
    // Pairs count like two base-26 digits: 27 is AA, 53 is BA, and the last index, 442, gives 415
    // / 26 = 15 and 415 % 26 = 25, so PZ.
    for (int i = 27; i < UnitNotation::kUnitCount; ++i) {
        units[i] = {{static_cast<char>('A' + (i - 27) / 26), static_cast<char>('A' + (i - 27) % 26)}, 2};
    }
    return units;
}

constexpr auto kUnits = BuildUnits();

// "lead" or "lead.ddd" with the decimals' trailing zeros dropped, then the tail. Integer digits give the
// same text as printing (lead*1000+next)/1000 as a float with "#.###", without the float.
std::string Compose(std::uint32_t lead, std::uint32_t next, std::string_view tail) {
    std::array<char, 48> buf;
    char* p = std::to_chars(buf.data(), buf.data() + 8, lead).ptr;
    if (next != 0) {
        *p++ = '.';
        const char decimals[3] = {static_cast<char>('0' + next / 100),
                                  static_cast<char>('0' + next / 10 % 10),
                                  static_cast<char>('0' + next % 10)};
        // next is not zero here, so at least one decimal stays: 50 becomes "050" and keeps two for
        // ".05", while 500 keeps one for ".5".
        const int kept = decimals[2] != '0' ? 3 : decimals[1] != '0' ? 2 : 1;
        p = std::copy_n(decimals, kept, p);
    }
    // The bound reserves 8 characters for the lead and 4 for the point and decimals, so no tail
    // can overrun the buffer.
    p = std::copy_n(tail.data(), std::min(tail.size(), buf.size() - 8 - 4), p);
    return std::string(buf.data(), p);
}

// Past the last unit ("PZ", 10^1326) there is no name; show the leading digit, up to three truncated
// decimals and the power of ten instead, e.g. "1.234e1500".
std::string Scientific(std::uint32_t firstFour, std::size_t digits) {
    std::array<char, 24> exponent{'e'};
    const char* end = std::to_chars(exponent.data() + 1, exponent.data() + exponent.size(), digits - 1).ptr;
    return Compose(firstFour / 1000, firstFour % 1000,
                   std::string_view(exponent.data(), static_cast<std::size_t>(end - exponent.data())));
}

// Callers pass at most four characters already known to be digits, so the value fits and nothing
// is checked here.
std::uint32_t ReadDigits(std::string_view digits) {
    std::uint32_t v = 0;
    for (char c : digits)
        v = v * 10 + static_cast<std::uint32_t>(c - '0');
    return v;
}

// Once per run: the HUD converts every frame and one damaged value would flood the log.
void WarnNotAnAmount(std::string_view text) {
    static std::atomic<bool> warned{false};
    // exchange returns the previous value, so when several threads race here a single one sees
    // false and logs.
    if (warned.exchange(true)) return;
    engine::log::Warn("amount text is not a non-negative decimal: {:?} ({} bytes), shown as is",
                      text.substr(0, 64), text.size());
}

} // namespace

std::string_view UnitNotation::UnitSuffix(int index) {
    if (index < 0 || index >= kUnitCount) return {};
    const Unit& unit = kUnits[static_cast<std::size_t>(index)];
    // The view points into the static table and stays valid, but it must be used with its size,
    // not as a C string.
    return std::string_view(unit.text.data(), unit.size);
}

std::string UnitNotation::ChangeMoney(std::string_view haveGold) {
    const bool allDigits = !haveGold.empty() && std::all_of(haveGold.begin(), haveGold.end(),
                                                            [](char c) { return c >= '0' && c <= '9'; });
    if (!allDigits) {
        WarnNotAnAmount(haveGold);
        return std::string(haveGold);
    }
    // Leading zeros only come from hand-edited saves; read them as the number they spell.
    const std::size_t first = std::min(haveGold.find_first_not_of('0'), haveGold.size() - 1);
    // For a text of zeros alone the search finds nothing and the minimum falls back to the last
    // digit, so "000" reads as "0".
    const std::string_view digits = haveGold.substr(first);
    const std::size_t n = digits.size();
    if (n <= 3) return std::string(digits);
    if (n > kMaxUnitDigits) return Scientific(ReadDigits(digits.substr(0, 4)), n);

    // Subtracting one keeps a full group in front: 6 digits give index 1 and a lead of 3, so
    // 123456 is 123.456A, while 1234567 gets index 2 and a lead of 1.
    const std::size_t index = (n - 1) / 3;
    const std::size_t leadLength = n - 3 * index;
    return Compose(ReadDigits(digits.substr(0, leadLength)), ReadDigits(digits.substr(leadLength, 3)),
                   UnitSuffix(static_cast<int>(index)));
}

std::string UnitNotation::ChangeMoney(const BigNumber& value) {
    if (value.IsNegative()) {
        std::string text = value.ToString();
        WarnNotAnAmount(text);
        return text;
    }
    const std::size_t n = value.DigitCount();
    if (n <= 3) {
        std::array<char, 4> buf;
        char* end = std::to_chars(buf.data(), buf.data() + buf.size(), value.LeadingDigits(3)).ptr;
        return std::string(buf.data(), end);
    }
    if (n > kMaxUnitDigits) return Scientific(static_cast<std::uint32_t>(value.LeadingDigits(4)), n);

    const std::size_t index = (n - 1) / 3;
    const int leadLength = static_cast<int>(n - 3 * index);
    // At most six digits are requested, so the value fits 32 bits; 1234567 yields 1234, which
    // splits into 1 and 234.
    const auto top = static_cast<std::uint32_t>(value.LeadingDigits(leadLength + 3));
    return Compose(top / 1000, top % 1000, UnitSuffix(static_cast<int>(index)));
}

std::string UnitNotation::ToStringKR(const BigNumber& value) {
    // Units of 10^0, 10^4, 10^8, 10^12, 10^16; the notation stops below 10^20.
    static constexpr std::array<std::string_view, 5> kUnitsKR = {"원", "만", "억", "조", "경"};
    static const std::array<BigNumber, 5> kLimits = {
        *BigNumber::Parse("10000"), *BigNumber::Parse("100000000"), *BigNumber::Parse("1000000000000"),
        *BigNumber::Parse("10000000000000000"), *BigNumber::Parse("100000000000000000000")};

    if (value < kLimits[0]) return value.ToString() + std::string(kUnitsKR[0]);
    if (value >= kLimits[4]) return {};
    std::size_t groups = 1; // four-digit groups below the top part
    // Stops at 4 groups at the latest, because values from kLimits[4] up have already returned.
    while (value >= kLimits[groups])
        ++groups;

    const std::string s = value.ToString();
    // The top part has one to four digits: 12345 has one group below it, so 5 - 4 leaves "1" and
    // the loop adds 2345.
    const std::size_t topLength = s.size() - 4 * groups;
    std::string text(s, 0, topLength);
    text += kUnitsKR[groups];
    for (std::size_t g = groups; g-- > 0;) {
        text += ' ';
        const std::uint32_t part = ReadDigits(std::string_view(s).substr(s.size() - 4 * (g + 1), 4));
        // A zero group leaves its blank but no unit, so 10000 reads "1만 " with the blank at the
        // end.
        if (part == 0) continue;
        std::array<char, 8> buf;
        text.append(buf.data(), std::to_chars(buf.data(), buf.data() + buf.size(), part).ptr);
        text += kUnitsKR[g];
    }
    return text;
}
