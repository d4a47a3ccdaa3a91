#pragma once
// Arbitrary-precision signed integer for gold, incomes, prices and multipliers.
// Stored as decimal text; nothing here throws or aborts on bad input: failures log and give a safe value.
#include <gmpxx.h>

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

class BigNumber {
public:
    BigNumber() = default;

    // Implicit so amounts mix freely with literals (gold + 5, cost * 2).
    template <std::integral T>
    requires(!std::same_as<T, bool> && sizeof(T) <= sizeof(std::int64_t)) BigNumber(T v) {
        if constexpr (std::is_signed_v<T>)
            SetInt64(static_cast<std::int64_t>(v));
        else
            SetUInt64(static_cast<std::uint64_t>(v));
    }

    explicit BigNumber(mpz_class v) : value_(std::move(v)) {}

    // Decimal text: an optional '-', then one or more ASCII digits; nothing else.
    static std::optional<BigNumber> Parse(std::string_view text);
    // Parse, or the fallback with one warning line (damaged save data).
    static BigNumber ParseOr(std::string_view text, const BigNumber& fallback);

    friend BigNumber operator+(const BigNumber& a, const BigNumber& b) {
        return BigNumber(a.value_ + b.value_);
    }
    friend BigNumber operator-(const BigNumber& a, const BigNumber& b) {
        return BigNumber(a.value_ - b.value_);
    }
    friend BigNumber operator*(const BigNumber& a, const BigNumber& b) {
        return BigNumber(a.value_ * b.value_);
    }
    // Truncates toward zero; a zero divisor gives 0 and a log line instead of a crash.
    friend BigNumber operator/(const BigNumber& a, const BigNumber& b) { return a.DividedBy(b); }
    BigNumber operator-() const { return BigNumber(mpz_class(-value_)); }

    BigNumber& operator+=(const BigNumber& b);
    BigNumber& operator-=(const BigNumber& b);
    BigNumber& operator*=(const BigNumber& b);
    BigNumber& operator/=(const BigNumber& b);

    // Exponent must be 0..2^32-1 and the result must stay below kMaxPowBits; otherwise the exact answer
    // when it is trivial (base 0, 1, -1) or 0, with a log line.
    BigNumber Pow(const BigNumber& exponent) const;

    // -1, 0 or 1.
    int CompareTo(const BigNumber& other) const;
    friend bool operator==(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) == 0; }
    friend std::strong_ordering operator<=>(const BigNumber& a, const BigNumber& b) {
        return a.CompareTo(b) <=> 0;
    }

    int Sign() const { return sgn(value_); }
    bool IsNegative() const { return Sign() < 0; }

    // Decimal, no leading zeros, '-' only for negatives.
    std::string ToString() const;

    // Exact number of decimal digits of the magnitude; 1 for zero.
    std::size_t DigitCount() const;
    // The first `count` (1..19) decimal digits of the magnitude as an integer, without converting the
    // whole number; the magnitude itself when it has no more digits than that.
    std::uint64_t LeadingDigits(int count) const;

    const mpz_class& Raw() const { return value_; }

    // 2^22 bits is about 1.26 million decimal digits: far beyond any amount of the game, small enough
    // that computing it never stalls a frame for long.
    static constexpr std::uint64_t kMaxPowBits = std::uint64_t{1} << 22;

private:
    void SetInt64(std::int64_t v);
    void SetUInt64(std::uint64_t v);
    BigNumber DividedBy(const BigNumber& divisor) const;

    mpz_class value_;
};
