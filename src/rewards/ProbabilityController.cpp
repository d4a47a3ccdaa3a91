#include "rewards/ProbabilityController.h"

#include "engine/Log.h"
#include "engine/Random.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Shares of 1 may lie this far past 1 from rounding alone.
constexpr double kShareTolerance = ProbabilityController::kTolerancePercent / 100.0;

} // namespace

int ProbabilityController::ChoiceRandom(std::vector<BonusItem>& items) {
    return ChoiceRandom(items, static_cast<double>(engine::Random::value()));
}

int ProbabilityController::ChoiceRandom(std::vector<BonusItem>& items, double random01) {
    // Equal weights may come out in any order; each segment keeps its own weight, so the chances
    // stay the same.
    std::sort(items.begin(), items.end(),
              [](const BonusItem& a, const BonusItem& b) { return b.CompareTo(a) < 0; });
    std::vector<float> probability;
    probability.reserve(items.size());
    for (const BonusItem& item : items)
        probability.push_back(item.Percent());
    return GetRandom(probability, random01);
}

int ProbabilityController::GetRandom(const std::vector<float>& probability) {
    return GetRandom(probability, static_cast<double>(engine::Random::value()));
}

int ProbabilityController::GetRandom(const std::vector<float>& probability, double random01) {
    double total = 0;
    for (float p : probability)
        total += static_cast<double>(p);
    if (total > 1.0 + kShareTolerance) {
        engine::log::Error("{}", kOverError);
        return -1;
    }
    if (!(total > 0)) return -1;
    // A full set is a whole: its rounding would otherwise shift every boundary by a hair.
    if (std::abs(total - 1.0) <= kShareTolerance) total = 1.0;
    double r = std::clamp(random01, 0.0, 1.0) * total;
    int last = -1;
    for (std::size_t i = 0; i < probability.size(); ++i) {
        const double p = static_cast<double>(probability[i]);
        if (p <= 0) continue;
        if (r <= p) return static_cast<int>(i);
        r -= p;
        last = static_cast<int>(i);
    }
    // Rounding can leave a sliver past the last weight: it belongs to the last segment that has one.
    return last;
}

std::string ProbabilityController::Validate(const std::vector<BonusItem>& items) {
    if (items.empty()) return "the wheel has no segments";
    double total = 0;
    for (const BonusItem& item : items) {
        const double p = static_cast<double>(item.ProbabilityPercent);
        if (!std::isfinite(p) || p < 0 || p > 100)
            return "segment " + std::to_string(item.ID) + ": a weight from 0 to 100 percent";
        total += p;
    }
    if (total > 100.0 + kTolerancePercent) return kOverError;
    if (!(total > 0)) return "the segments' weights are all 0";
    return {};
}
