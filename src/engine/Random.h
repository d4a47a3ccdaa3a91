#pragma once
// The game's one random source, seedable for scripted runs. Float ranges include both ends; integer
// ranges exclude the upper end. The distributions are our own so results do not depend on the
// standard library's implementation.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed) { gen() = std::mt19937_64(seed); }
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);
    static float value() { return Range(0.0f, 1.0f); }

private:
    static std::mt19937_64& gen() {
        static std::mt19937_64 g{0x5eed'c17e'100fULL};
        return g;
    }
};

} // namespace engine
