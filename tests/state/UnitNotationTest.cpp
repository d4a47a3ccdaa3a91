#include "state/UnitNotation.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <ostream>
#include <random>
#include <set>
#include <string>

namespace {

// head followed by n zeros; built by append, GCC 12 misreports literal + string at -O3 (-Wrestrict).
std::string Zeros(std::string_view head, std::size_t n) {
    return std::string(head).append(n, '0');
}

// The game's historical route: a float printed with "#.###" (at most three decimals, trailing zeros and
// a bare point dropped).
std::string FloatText(unsigned lead, unsigned next) {
    // lead * 1000 + next is at most 999999, below 2^24, so the float holds it exactly before the
    // division. The error after it is far below half a thousandth, so three decimals give the same
    // digits back.
    const float f = static_cast<float>(lead * 1000 + next) / 1000.0f;
    char buf[32];
    // to_chars ignores the locale and writes no terminating zero, so the returned pointer is the
    // only mark of the end.
    std::string s(buf, std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed, 3).ptr);
    // With three fixed decimals there is a point in the text, and it stops the loop before the
    // whole part: 100.000 becomes "100." and then "100", not "1".
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// Same notation by another route: whole groups of 1000 by GMP division.
std::string Reference(const mpz_class& v, std::size_t digits) {
    if (digits <= 3) return v.get_str();
    mpz_class p;
    if (digits > UnitNotation::kMaxUnitDigits) {
        // This leaves the top four digits: for 12345 followed by 1496 zeros, top is 1234, which
        // splits into 1 and 234 and gives "1.234e1500".
        mpz_ui_pow_ui(p.get_mpz_t(), 10, digits - 4);
        const mpz_class top = v / p;
        return FloatText(static_cast<unsigned>(top.get_ui() / 1000),
                         static_cast<unsigned>(top.get_ui() % 1000)) +
               "e" + std::to_string(digits - 1);
    }
    // Lengths 4 to 6 give group 1 and length 7 starts group 2. For 1000999 the lead is 1 and the
    // next group 000, so the last 999 is cut and the text is "1B".
    const std::size_t index = (digits - 1) / 3;
    mpz_ui_pow_ui(p.get_mpz_t(), 1000, index);
    const mpz_class lead = v / p;
    mpz_ui_pow_ui(p.get_mpz_t(), 1000, index - 1);
    const mpz_class next = (v / p) % 1000;
    return FloatText(static_cast<unsigned>(lead.get_ui()), static_cast<unsigned>(next.get_ui())) +
           std::string(UnitNotation::UnitSuffix(static_cast<int>(index)));
}

struct TextCase {
    std::string input;
    std::string expected;
    friend void PrintTo(const TextCase& c, std::ostream* os) {
        *os << (c.input.size() > 40
                    ? c.input.substr(0, 12) + "...(" + std::to_string(c.input.size()) + " chars)"
                    : c.input)
            << " -> \"" << c.expected << '"';
    }
};

class ChangeMoneyEdges : public testing::TestWithParam<TextCase> {};

TEST_P(ChangeMoneyEdges, BothOverloads) {
    const TextCase& c = GetParam();
    EXPECT_EQ(UnitNotation::ChangeMoney(c.input), c.expected);
    // The number overload must give the same text as the text overload. Each input in this table
    // has to parse, as the optional is read unchecked.
    EXPECT_EQ(UnitNotation::ChangeMoney(*BigNumber::Parse(c.input)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, ChangeMoneyEdges,
    testing::Values(TextCase{"0", "0"}, TextCase{"7", "7"}, TextCase{"999", "999"}, TextCase{"1000", "1A"},
                    TextCase{"1001", "1.001A"}, TextCase{"1050", "1.05A"}, TextCase{"1100", "1.1A"},
                    TextCase{"1234", "1.234A"}, TextCase{"12345", "12.345A"}, TextCase{"100000", "100A"},
                    TextCase{"999999", "999.999A"}, TextCase{"1000000", "1B"}, TextCase{"1001000", "1.001B"},
                    TextCase{"123456789", "123.456B"}, TextCase{"1000999", "1B"},
                    TextCase{Zeros("1", 27), "1I"}, TextCase{Zeros("1", 30), "1j"},
                    TextCase{Zeros("1", 33), "1K"}, TextCase{Zeros("1", 78), "1Z"},
                    TextCase{Zeros("1", 81), "1AA"}, TextCase{Zeros("1", 1326), "1PZ"},
                    TextCase{std::string(1329, '9'), "999.999PZ"},
                    // Past the unit table: scientific form.
                    TextCase{Zeros("1", 1329), "1e1329"}, TextCase{Zeros("12345", 1496), "1.234e1500"},
                    TextCase{Zeros("10509", 1996), "1.05e2000"}),
    case_name::Printed{});

TEST(ChangeMoney, TextThatIsNotAnAmountComesBackUnchanged) {
    for (const std::string bad :
         {"", "-1234", "12a4", " 1234", "1234 ", "1,234", "+5", "1.5", "\xD9\xA1\xD9\xA2"}) {
        EXPECT_EQ(UnitNotation::ChangeMoney(bad), bad);
    }
    // The one bad character stands at the very end, so the whole text has to be checked before any
    // of it is shortened.
    const std::string longBad = std::string(5000, '9').append(1, 'x');
    EXPECT_EQ(UnitNotation::ChangeMoney(longBad), longBad);
    EXPECT_EQ(UnitNotation::ChangeMoney(BigNumber(-1234)), "-1234");
}

TEST(ChangeMoney, LeadingZerosReadAsTheNumberTheySpell) {
    EXPECT_EQ(UnitNotation::ChangeMoney("0001234"), "1.234A");
    EXPECT_EQ(UnitNotation::ChangeMoney("0000"), "0");
    EXPECT_EQ(UnitNotation::ChangeMoney("007"), "7");
    // The text is 1330 characters long but only 1329 count. Measuring before the zeros are dropped
    // would choose the scientific form.
    EXPECT_EQ(UnitNotation::ChangeMoney(std::string(1, '0').append(1329, '9')), "999.999PZ");
}

// Integer formatting must match the float "#.###" route for every leading group and next group.
TEST(ChangeMoney, IntegerDigitsMatchTheFloatRouteEverywhere) {
    for (unsigned lead = 1; lead <= 999; ++lead) {
        const std::string head = std::to_string(lead);
        for (unsigned next = 0; next <= 999; ++next) {
            std::string text = head;
            // The next group is padded to three digits, so lead 12 and next 5 make 12005 and must
            // print as "12.005A". The texts are 4 to 6 digits long, which keeps them all in group
            // A.
            text += static_cast<char>('0' + next / 100);
            text += static_cast<char>('0' + next / 10 % 10);
            text += static_cast<char>('0' + next % 10);
            ASSERT_EQ(UnitNotation::ChangeMoney(text), FloatText(lead, next) + "A") << text;
        }
    }
}

TEST(ChangeMoney, RandomAmountsMatchGroupDivision) {
    std::mt19937_64 rng(1329);
    for (int i = 0; i < 3000; ++i) {
        // Mostly zeros and mostly nines stress the digit count and truncation boundaries.
        const std::size_t digits = 1 + rng() % (i < 2700 ? UnitNotation::kMaxUnitDigits : 2000);
        const int style = static_cast<int>(rng() % 3);
        // A first digit of 1 to 9 keeps the text length equal to the digit count that Reference is
        // given.
        std::string text(1, static_cast<char>('1' + rng() % 9));
        while (text.size() < digits) {
            const bool rare = rng() % 8 == 0;
            const char c = style == 0   ? static_cast<char>('0' + rng() % 10)
                           : style == 1 ? (rare ? static_cast<char>('1' + rng() % 9) : '0')
                                        : (rare ? static_cast<char>('0' + rng() % 9) : '9');
            text += c;
        }
        const mpz_class v(text, 10);
        const std::string expected = Reference(v, digits);
        ASSERT_EQ(UnitNotation::ChangeMoney(text), expected) << text;
        ASSERT_EQ(UnitNotation::ChangeMoney(BigNumber(v)), expected) << text;
    }
}

struct SuffixCase {
    int index;
    std::string suffix;
    friend void PrintTo(const SuffixCase& c, std::ostream* os) {
        *os << c.index << " -> \"" << c.suffix << '"';
    }
};

class UnitSuffixTable : public testing::TestWithParam<SuffixCase> {};

TEST_P(UnitSuffixTable, Entry) {
    EXPECT_EQ(UnitNotation::UnitSuffix(GetParam().index), GetParam().suffix);
}

INSTANTIATE_TEST_SUITE_P(Entries, UnitSuffixTable,
                         testing::Values(SuffixCase{0, ""}, SuffixCase{1, "A"}, SuffixCase{9, "I"},
                                         SuffixCase{10, "j"}, SuffixCase{11, "K"}, SuffixCase{26, "Z"},
                                         SuffixCase{27, "AA"}, SuffixCase{52, "AZ"}, SuffixCase{53, "BA"},
                                         SuffixCase{441, "PY"}, SuffixCase{442, "PZ"}, SuffixCase{443, ""},
                                         SuffixCase{-1, ""}, SuffixCase{100000, ""}),
                         case_name::Printed{});

TEST(UnitSuffix, AllDistinctAndUpperCaseButJ) {
    std::set<std::string> seen;
    for (int i = 1; i < UnitNotation::kUnitCount; ++i) {
        const std::string s(UnitNotation::UnitSuffix(i));
        ASSERT_EQ(s.size(), i <= 26 ? 1u : 2u) << i;
        for (char c : s)
            ASSERT_TRUE(i == 10 ? c == 'j' : std::isupper(static_cast<unsigned char>(c))) << i;
        // insert reports false for a suffix already seen. Two groups sharing one suffix would make
        // amounts a thousand times or more apart read alike.
        ASSERT_TRUE(seen.insert(s).second) << s;
    }
}

class ToStringKREdges : public testing::TestWithParam<TextCase> {};

TEST_P(ToStringKREdges, ByteExact) {
    EXPECT_EQ(UnitNotation::ToStringKR(*BigNumber::Parse(GetParam().input)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, ToStringKREdges,
    testing::Values(TextCase{"0", "0원"}, TextCase{"-5", "-5원"}, TextCase{"9999", "9999원"},
                    TextCase{"10000", "1만 "}, TextCase{"10005", "1만 5원"}, TextCase{"12345", "1만 2345원"},
                    TextCase{"99999999", "9999만 9999원"}, TextCase{"100000000", "1억  "},
                    TextCase{"100010000", "1억 1만 "}, TextCase{"123456789012", "1234억 5678만 9012원"},
                    TextCase{"1000000000000", "1조   "},
                    TextCase{"1234567890123456", "1234조 5678억 9012만 3456원"},
                    TextCase{"10000000000000005", "1경    5원"},
                    TextCase{"99999999999999999999", "9999경 9999조 9999억 9999만 9999원"},
                    TextCase{"100000000000000000000", ""}, TextCase{Zeros("1", 40), ""}),
    case_name::Printed{});

} // namespace
