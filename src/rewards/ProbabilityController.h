#pragma once
// The roulette's weighted draw. The segments' weights are checked once, when the wheel is set up;
// a draw then sums and walks them in double precision, so a set that sums to 100 % within rounding
// never fails after a spin was spent.
#include "rewards/BonusItem.h"

#include <string>
#include <vector>

class ProbabilityController {
public:
    // Weights may sum short of 100 % (they are scaled up), never past it.
    static constexpr const char* kOverError = "Overall probability is greater than 1";
    // How far past 100 % a sum of rounded percentages may lie and still count as 100 %.
    static constexpr double kTolerancePercent = 1e-3;

    // Sorts `items` in place, heaviest first, and draws an index into that order; -1 for weights
    // that cannot be drawn from.
    static int ChoiceRandom(std::vector<BonusItem>& items);
    static int ChoiceRandom(std::vector<BonusItem>& items, double random01);
    // An index into `probability` (shares of 1); -1 when they sum past 1 or to nothing.
    static int GetRandom(const std::vector<float>& probability);
    static int GetRandom(const std::vector<float>& probability, double random01);

    // Empty when the segments can be drawn from, else what is wrong with them.
    static std::string Validate(const std::vector<BonusItem>& items);
};
