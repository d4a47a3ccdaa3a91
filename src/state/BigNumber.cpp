#include "state/BigNumber.h"

#include "engine/Log.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <limits>
#include <vector>

namespace {

// Every power the unit notation asks for (amounts up to 1330 digits) plus a margin; about 370 KB, built
// once on first use so each per-frame conversion is a compare and one short division.
constexpr std::size_t kCachedPowers = 1344;

const std::vector<mpz_class>& PowersOfTen() {
    static const std::vector<mpz_class> table = [] {
        std::vector<mpz_class> t(kCachedPowers);
        t[0] = 1;
        for (std::size_t i = 1; i < kCachedPowers; ++i)
            t[i] = t[i - 1] * 10;
        return t;
    }();
    return table;
}

// 10^n: from the cache, or computed into `scratch` for the rare longer amounts.
const mpz_class& PowerOfTen(std::size_t n, mpz_class& scratch) {
    if (n < kCachedPowers) return PowersOfTen()[n];
    mpz_ui_pow_ui(scratch.get_mpz_t(), 10, static_cast<unsigned long>(n));
    return scratch;
}

// Low 64 bits of the magnitude; unsigned long is only 32 bits on some desktop targets.
std::uint64_t Low64(mpz_srcptr z) {
    if constexpr (sizeof(unsigned long) >= sizeof(std::uint64_t)) {
        return mpz_get_ui(z);
    } else {
        std::uint64_t r = 0;
        if (mpz_sizeinbase(z, 2) <= 64) mpz_export(&r, nullptr, -1, sizeof r, 0, 0, z);
        return r;
    }
}

constexpr std::array<std::uint64_t, 20> kPowersU64 = [] {
    std::array<std::uint64_t, 20> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i)
        t[i] = t[i - 1] * 10;
    return t;
}();

bool FitsU64(mpz_srcptr z) {
    return mpz_sizeinbase(z, 2) <= 64;
}

std::size_t DigitsU64(std::uint64_t u) {
    // bit width * log10(2), then one correction against the exact power.
    const auto t = static_cast<std::size_t>((std::bit_width(u | 1) * 1233) >> 12);
    return u < kPowersU64[t] ? std::max<std::size_t>(t, 1) : t + 1;
}

// Outside text goes into the log clipped and escaped.
std::string_view Clip(std::string_view text) {
    return text.substr(0, 64);
}

} // namespace

void BigNumber::SetUInt64(std::uint64_t v) {
    if constexpr (sizeof(unsigned long) >= sizeof(std::uint64_t)) {
        mpz_set_ui(value_.get_mpz_t(), static_cast<unsigned long>(v));
    } else {
        mpz_import(value_.get_mpz_t(), 1, -1, sizeof v, 0, 0, &v);
    }
}

void BigNumber::SetInt64(std::int64_t v) {
    if (v >= std::numeric_limits<long>::min() && v <= std::numeric_limits<long>::max()) {
        mpz_set_si(value_.get_mpz_t(), static_cast<long>(v));
        return;
    }
    // Magnitude without overflowing on INT64_MIN.
    const std::uint64_t magnitude =
        v < 0 ? static_cast<std::uint64_t>(-(v + 1)) + 1 : static_cast<std::uint64_t>(v);
    SetUInt64(magnitude);
    if (v < 0) mpz_neg(value_.get_mpz_t(), value_.get_mpz_t());
}

std::optional<BigNumber> BigNumber::Parse(std::string_view text) {
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (start == text.size()) return std::nullopt;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    // Most stored amounts fit a machine word; skip the string copy GMP needs for them.
    if (text.size() - start <= 18) {
        std::int64_t v = 0;
        std::from_chars(text.data(), text.data() + text.size(), v);
        return BigNumber(v);
    }
    const std::string terminated(text);
    BigNumber result;
    mpz_set_str(result.value_.get_mpz_t(), terminated.c_str(), 10);
    return result;
}

BigNumber BigNumber::ParseOr(std::string_view text, const BigNumber& fallback) {
    if (auto parsed = Parse(text)) return *std::move(parsed);
    engine::log::Warn("not a decimal amount: {:?} ({} bytes), using {}", Clip(text), text.size(),
                      fallback.ToString());
    return fallback;
}

BigNumber& BigNumber::operator+=(const BigNumber& b) {
    value_ += b.value_;
    return *this;
}

BigNumber& BigNumber::operator-=(const BigNumber& b) {
    value_ -= b.value_;
    return *this;
}

BigNumber& BigNumber::operator*=(const BigNumber& b) {
    value_ *= b.value_;
    return *this;
}

BigNumber& BigNumber::operator/=(const BigNumber& b) {
    *this = DividedBy(b);
    return *this;
}

BigNumber BigNumber::DividedBy(const BigNumber& divisor) const {
    if (divisor.Sign() == 0) {
        engine::log::Warn("amount divided by zero, using 0");
        return BigNumber();
    }
    BigNumber q;
    mpz_tdiv_q(q.value_.get_mpz_t(), value_.get_mpz_t(), divisor.value_.get_mpz_t());
    return q;
}

BigNumber BigNumber::Pow(const BigNumber& exponent) const {
    const mpz_srcptr base = value_.get_mpz_t();
    const mpz_srcptr e = exponent.value_.get_mpz_t();
    const bool unitBase = mpz_cmpabs_ui(base, 1) == 0;
    const bool odd = mpz_odd_p(e) != 0;

    if (mpz_sgn(e) < 0 || mpz_cmp_ui(e, 0xFFFFFFFFUL) > 0) {
        // Out of range; keep the exact integer answer where one exists (1^n, (-1)^n, truncated b^-n).
        engine::log::Warn("power exponent out of range ({} digits, {}), using the truncated result",
                          exponent.DigitCount(), exponent.Sign() < 0 ? "negative" : "too large");
        if (unitBase) return BigNumber(mpz_sgn(base) < 0 && odd ? -1 : 1);
        return BigNumber();
    }

    const unsigned long n = mpz_get_ui(e);
    if (n == 0) return BigNumber(1);
    if (n == 1) return *this;
    if (mpz_cmpabs_ui(base, 1) <= 0) return BigNumber(mpz_sgn(base) < 0 && !odd ? 1 : mpz_sgn(base));

    // |base| >= 2^(bits-1), so the result has more than (bits-1)*n bits.
    const std::uint64_t bitsBelow = mpz_sizeinbase(base, 2) - 1;
    if (bitsBelow > kMaxPowBits / n) {
        engine::log::Warn("power too large ({}-bit base, exponent {}), using 0", bitsBelow + 1, n);
        return BigNumber();
    }
    BigNumber result;
    mpz_pow_ui(result.value_.get_mpz_t(), base, n);
    return result;
}

int BigNumber::CompareTo(const BigNumber& other) const {
    const int c = cmp(value_, other.value_);
    return (c > 0) - (c < 0);
}

std::string BigNumber::ToString() const {
    return value_.get_str(10);
}

std::size_t BigNumber::DigitCount() const {
    // Most amounts on screen fit a machine word.
    if (FitsU64(value_.get_mpz_t())) return DigitsU64(Low64(value_.get_mpz_t()));
    // mpz_sizeinbase is exact or one too many.
    const std::size_t d = mpz_sizeinbase(value_.get_mpz_t(), 10);
    if (d <= 1) return 1;
    mpz_class scratch;
    const mpz_class& p = PowerOfTen(d - 1, scratch);
    return mpz_cmpabs(value_.get_mpz_t(), p.get_mpz_t()) < 0 ? d - 1 : d;
}

std::uint64_t BigNumber::LeadingDigits(int count) const {
    const std::size_t k = static_cast<std::size_t>(count < 1 ? 1 : count > 19 ? 19 : count);
    if (FitsU64(value_.get_mpz_t())) {
        const std::uint64_t u = Low64(value_.get_mpz_t());
        const std::size_t digits = DigitsU64(u);
        return digits <= k ? u : u / kPowersU64[digits - k];
    }
    const std::size_t d = DigitCount();
    if (d <= k) return Low64(value_.get_mpz_t());
    // Reused so the per-frame path does not allocate.
    thread_local mpz_class quotient;
    mpz_class scratch;
    mpz_tdiv_q(quotient.get_mpz_t(), value_.get_mpz_t(), PowerOfTen(d - k, scratch).get_mpz_t());
    return Low64(quotient.get_mpz_t());
}
