#include "state/BigNumber.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>

namespace {

// A text that does not parse is recorded as a failure but does not stop the test: the caller goes
// on with zero instead of reading an empty optional.
BigNumber Num(const char* text) {
    auto parsed = BigNumber::Parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(BigNumber());
}

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// "1" and n zeros; built by append, GCC 12 misreports literal + string at -O3 (-Wrestrict).
std::string PowerOfTenText(std::size_t n) {
    return std::string(1, '1').append(n, '0');
}

// The text is a std::string and not a char pointer, so that a case can hold a zero byte in its
// middle. For a rejected text the printed field is not looked at.
struct ParseCase {
    std::string text;
    bool accepted;
    std::string printed; // ToString of the parsed value
    // GoogleTest finds this by argument lookup when it describes a case. PrintToString escapes the
    // text, so control bytes stay readable in the report.
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << testing::PrintToString(c.text); }
};

class BigNumberParse : public testing::TestWithParam<ParseCase> {};

TEST_P(BigNumberParse, AcceptsOnlyOptionalMinusThenDigits) {
    const ParseCase& c = GetParam();
    const auto parsed = BigNumber::Parse(c.text);
    // This must be an ASSERT: if an acceptable text were rejected, the next step would read an
    // empty optional.
    ASSERT_EQ(parsed.has_value(), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(parsed->ToString(), c.printed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BigNumberParse,
    testing::Values(ParseCase{"0", true, "0"}, ParseCase{"-0", true, "0"}, ParseCase{"7", true, "7"},
                    ParseCase{"-123", true, "-123"}, ParseCase{"007", true, "7"},
                    ParseCase{"999999999999999999", true, "999999999999999999"},
                    ParseCase{"9223372036854775808", true, "9223372036854775808"},
                    ParseCase{"-9223372036854775809", true, "-9223372036854775809"},
                    ParseCase{"123456789012345678901234567890", true, "123456789012345678901234567890"},
                    ParseCase{"", false, ""}, ParseCase{"-", false, ""}, ParseCase{"+1", false, ""},
                    ParseCase{" 1", false, ""}, ParseCase{"1 ", false, ""}, ParseCase{"1 000", false, ""},
                    ParseCase{"--1", false, ""}, ParseCase{"1-", false, ""}, ParseCase{"1.5", false, ""},
                    ParseCase{"1e3", false, ""}, ParseCase{"0x1F", false, ""}, ParseCase{"12a", false, ""},
                    ParseCase{std::string("12\0"
                                          "3",
                                          4),
                              false, ""},
                    ParseCase{"\xEF\xBC\x91", false, ""}, // full-width one
                    ParseCase{Repeat('9', 30) + "x", false, ""}),
    case_name::Printed{});

TEST(BigNumber, ParseOrGivesFallbackAndOneWarning) {
    testing::internal::CaptureStderr();
    const BigNumber v = BigNumber::ParseOr("12x\n[info] forged", BigNumber(42));
    // Fetching the text also ends the capture, so the line count below covers the failed parse
    // alone.
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(v, BigNumber(42));
    // One line: the newline in the outside text is escaped, not written.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(BigNumber::ParseOr("-15", BigNumber(42)), BigNumber(-15));
}

// The limits catch a wrong route through another integer type: the largest uint64 would turn into
// -1 if it passed through int64, and the negated smallest int64 is 2^63, which int64 cannot hold.
TEST(BigNumber, MachineIntegersAtTheirLimits) {
    EXPECT_EQ(BigNumber(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(BigNumber(std::numeric_limits<std::int64_t>::max()).ToString(), "9223372036854775807");
    EXPECT_EQ(BigNumber(std::numeric_limits<std::int32_t>::min()).ToString(), "-2147483648");
    EXPECT_EQ(BigNumber(std::numeric_limits<std::uint64_t>::max()).ToString(), "18446744073709551615");
    EXPECT_EQ((-BigNumber(std::numeric_limits<std::int64_t>::min())).ToString(), "9223372036854775808");
    EXPECT_EQ(BigNumber(-5).ToString(), "-5");
    EXPECT_EQ(BigNumber().ToString(), "0");
}

TEST(BigNumber, ArithmeticCarriesAcrossLimbs) {
    // This is the smallest value that needs a second 64-bit limb, so adding, subtracting and
    // multiplying around it must carry or borrow between limbs.
    const BigNumber limb = Num("18446744073709551616"); // 2^64
    EXPECT_EQ((BigNumber(std::numeric_limits<std::uint64_t>::max()) + 1), limb);
    EXPECT_EQ((limb - 1).ToString(), "18446744073709551615");
    EXPECT_EQ((limb * limb - 1).ToString(), "340282366920938463463374607431768211455");
    EXPECT_EQ(((limb - 1) * (limb - 1)).ToString(), "340282366920938463426481119284349108225");
    EXPECT_EQ((BigNumber(0) - limb * limb).ToString(), "-340282366920938463463374607431768211456");
    // 2^128 = (2^64 - 1)(2^64 + 1) + 1, so the quotient is 2^64 + 1 and the remainder 1 is
    // dropped.
    EXPECT_EQ((limb * limb / (limb - 1)).ToString(), "18446744073709551617");

    // The compound operators run in a chain on one value: 10^40 - 1 is forty nines, adding 1
    // restores 10^40, times 1000 gives 10^43, and dividing by 10^42 leaves 10.
    BigNumber gold = Num(PowerOfTenText(40).c_str());
    gold -= 1;
    EXPECT_EQ(gold.ToString(), Repeat('9', 40));
    gold += 1;
    gold *= 1000;
    gold /= Num(PowerOfTenText(42).c_str());
    EXPECT_EQ(gold, BigNumber(10));
}

struct DivCase {
    std::int64_t a, b, q;
    friend void PrintTo(const DivCase& c, std::ostream* os) { *os << c.a << " / " << c.b << " = " << c.q; }
};

class BigNumberDivision : public testing::TestWithParam<DivCase> {};

TEST_P(BigNumberDivision, TruncatesTowardZero) {
    const DivCase& c = GetParam();
    EXPECT_EQ(BigNumber(c.a) / BigNumber(c.b), BigNumber(c.q));
}

INSTANTIATE_TEST_SUITE_P(Signs, BigNumberDivision,
                         testing::Values(DivCase{7, 2, 3}, DivCase{-7, 2, -3}, DivCase{7, -2, -3},
                                         DivCase{-7, -2, 3}, DivCase{1, 3, 0}, DivCase{-1, 3, 0},
                                         DivCase{6, 3, 2}, DivCase{7, 0, 0}, DivCase{-7, 0, 0},
                                         DivCase{0, 0, 0}),
                         case_name::Printed{});

TEST(BigNumber, DivisionByZeroLeavesZero) {
    BigNumber v = Num("123456789012345678901234567890");
    v /= 0;
    EXPECT_EQ(v, BigNumber(0));
}

// The cases below write plain integers for base and exponent, which works only while BigNumber
// converts from them implicitly.
struct PowCase {
    BigNumber base;
    BigNumber exponent;
    std::string expected;
    friend void PrintTo(const PowCase& c, std::ostream* os) {
        *os << c.base.ToString() << " ^ " << c.exponent.ToString() << " = " << c.expected.substr(0, 40);
    }
};

class BigNumberPow : public testing::TestWithParam<PowCase> {};

TEST_P(BigNumberPow, ExactInRangeSafeOutside) {
    const PowCase& c = GetParam();
    EXPECT_EQ(c.base.Pow(c.exponent).ToString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BigNumberPow,
    testing::Values(PowCase{2, 64, "18446744073709551616"}, PowCase{10, 30, PowerOfTenText(30)},
                    PowCase{-3, 3, "-27"}, PowCase{-3, 4, "81"}, PowCase{7, 0, "1"}, PowCase{0, 0, "1"},
                    PowCase{0, 5, "0"},
                    // Negative exponents: the truncated integer result.
                    PowCase{2, -1, "0"}, PowCase{1, -5, "1"}, PowCase{-1, -3, "-1"}, PowCase{0, -1, "0"},
                    // Exponents past 32 bits and results too large to hold: no abort, no stall.
                    PowCase{2, Num("4294967296"), "0"}, PowCase{1, Num("99999999999999999999"), "1"},
                    PowCase{-1, Num("99999999999999999999"), "-1"}, PowCase{-1, Num("4294967296"), "1"},
                    PowCase{0, Num("4294967296"), "0"}, PowCase{10, Num("4294967295"), "0"},
                    PowCase{2, 5000000, "0"}, PowCase{1, Num("4294967295"), "1"}),
    case_name::Printed{});

TEST(BigNumber, PowJustBelowTheSizeLimitIsExact) {
    const BigNumber big = BigNumber(2).Pow(BigNumber(static_cast<std::int64_t>(BigNumber::kMaxPowBits)));
    // 2^n takes n + 1 bits, and mpz_sizeinbase is exact for base 2. A refused power would be 0 and
    // report a size of 1.
    EXPECT_EQ(mpz_sizeinbase(big.Raw().get_mpz_t(), 2), BigNumber::kMaxPowBits + 1);
}

TEST(BigNumber, ComparisonIsThreeWay) {
    // The negative value has the larger magnitude, 10^20 against 10^20 - 1, so a comparison that
    // ignored the signs would give the wrong order.
    const BigNumber a = Num("-100000000000000000000");
    const BigNumber b = Num("99999999999999999999");
    EXPECT_EQ(a.CompareTo(b), -1);
    EXPECT_EQ(b.CompareTo(a), 1);
    EXPECT_EQ(b.CompareTo(Num("99999999999999999999")), 0);
    EXPECT_EQ((b * 1000).CompareTo(b), 1); // not just the sign of a difference
    EXPECT_TRUE(b >= b);
    EXPECT_TRUE(b >= a);
    EXPECT_FALSE(a >= b);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b > 5);
    EXPECT_TRUE(b != a);
}

TEST(BigNumber, LongTextRoundTrips) {
    std::mt19937_64 rng(20240611);
    std::string text(1, '-');
    // The first digit is 1 to 9, since a leading zero would be lost in ToString and break the
    // round trip. The length of 2001 is the minus sign plus 2000 digits.
    text += std::to_string(1 + rng() % 9);
    while (text.size() < 2001)
        text += static_cast<char>('0' + rng() % 10);
    const BigNumber v = Num(text.c_str());
    EXPECT_EQ(v.ToString(), text);
    EXPECT_EQ(v.DigitCount(), 2000u);
    EXPECT_EQ((-v).ToString(), text.substr(1));
    EXPECT_EQ(v.LeadingDigits(6), std::stoull(text.substr(1, 6)));
}

// mpz_sizeinbase overshoots by one just below powers of ten; both sides of every boundary.
TEST(BigNumber, DigitCountIsExactAtEveryPowerOfTen) {
    BigNumber power = 1;
    // At the top of each pass power is 10^k, which has k + 1 digits, while 10^k - 1 is k nines.
    for (std::size_t k = 0; k <= 1400; ++k, power *= 10) {
        ASSERT_EQ(power.DigitCount(), k + 1) << k;
        ASSERT_EQ((-power).DigitCount(), k + 1) << k;
        // 10^0 - 1 is 0, which counts as one digit and not as k = 0 digits, so the checks below
        // start at k = 1.
        if (k == 0) continue;
        ASSERT_EQ((power - 1).DigitCount(), k) << k;
        ASSERT_EQ((BigNumber(1) - power).DigitCount(), k) << k;
        // A number shorter than the digits asked for gives all it has: for k = 2 the answer is 99,
        // hence the min.
        ASSERT_EQ((power - 1).LeadingDigits(6), std::stoull(Repeat('9', std::min<std::size_t>(k, 6)))) << k;
        ASSERT_EQ((power * 123000 + 45).LeadingDigits(3), 123u) << k;
    }
    EXPECT_EQ(BigNumber(0).DigitCount(), 1u);
    EXPECT_EQ(BigNumber(0).LeadingDigits(6), 0u);
    EXPECT_EQ(BigNumber(12345).LeadingDigits(6), 12345u);
    // The sign plays no part in the leading digits.
    EXPECT_EQ(BigNumber(-12345).LeadingDigits(2), 12u);
}

} // namespace
