// Cost of the on-screen amount text against GMP's own decimal conversion of the same numbers.
// Run with --benchmark_repetitions=9 --benchmark_report_aggregates_only=true for medians.
#include "state/BigNumber.h"
#include "state/UnitNotation.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The digit count seeds the generator, so a given length yields the same number in each benchmark
// and the timings compare like with like. The first digit is drawn from 1 to 9, because a leading
// zero would shorten the number.
BigNumber Amount(int digits) {
    std::mt19937_64 rng(static_cast<std::uint64_t>(digits));
    std::string text(1, static_cast<char>('1' + rng() % 9));
    while (static_cast<int>(text.size()) < digits)
        text += static_cast<char>('0' + rng() % 10);
    return *BigNumber::Parse(text);
}

void ChangeMoneyNumber(benchmark::State& state) {
    const BigNumber value = Amount(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(UnitNotation::ChangeMoney(value));
}

void ChangeMoneyText(benchmark::State& state) {
    // Converted before the loop, so the timing covers the text overload alone.
    const std::string text = Amount(static_cast<int>(state.range(0))).ToString();
    for (auto _ : state)
        benchmark::DoNotOptimize(UnitNotation::ChangeMoney(text));
}

// What the text overload costs a caller holding a number: full conversion first.
void ChangeMoneyViaToString(benchmark::State& state) {
    const BigNumber value = Amount(static_cast<int>(state.range(0)));
    // The conversion stays inside the timed loop on purpose: it is the cost being measured.
    for (auto _ : state)
        benchmark::DoNotOptimize(UnitNotation::ChangeMoney(value.ToString()));
}

// GMP's conversion alone, into a buffer allocated once.
void GmpGetStr(benchmark::State& state) {
    const BigNumber value = Amount(static_cast<int>(state.range(0)));
    // GMP's base 10 size is exact or one too large, and leaves out the sign and the terminating
    // zero; the 2 makes room for both.
    std::vector<char> buf(mpz_sizeinbase(value.Raw().get_mpz_t(), 10) + 2);
    for (auto _ : state) {
        mpz_get_str(buf.data(), 10, value.Raw().get_mpz_t());
        benchmark::DoNotOptimize(buf.data());
        // Makes the compiler treat the buffer as read, so the writes into it cannot be dropped as
        // dead stores.
        benchmark::ClobberMemory();
    }
}

void DigitCount(benchmark::State& state) {
    const BigNumber value = Amount(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(value.DigitCount());
}

void ToStringKR(benchmark::State& state) {
    const BigNumber value = Amount(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(UnitNotation::ToStringKR(value));
}

} // namespace

// Each argument is a number of decimal digits, handed to Amount.
BENCHMARK(ChangeMoneyNumber)->Arg(10)->Arg(100)->Arg(1000)->Arg(1300);
BENCHMARK(GmpGetStr)->Arg(10)->Arg(100)->Arg(1000)->Arg(1300);
BENCHMARK(ChangeMoneyText)->Arg(10)->Arg(100)->Arg(1000)->Arg(1300);
BENCHMARK(ChangeMoneyViaToString)->Arg(10)->Arg(100)->Arg(1000)->Arg(1300);
BENCHMARK(DigitCount)->Arg(10)->Arg(1000);
BENCHMARK(ToStringKR)->Arg(12)->Arg(20);
