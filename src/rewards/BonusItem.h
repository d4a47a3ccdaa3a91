#pragma once
// One segment of the roulette wheel: its weight in percent and its place on the wheel, which decides
// what it pays. Set with the scene; ordered by weight.
class BonusItem {
public:
    int ID = 0;                   // no behaviour depends on it
    float ProbabilityPercent = 0; // 0 to 100
    float Angle = 0;              // degrees, clockwise from the top of the wheel

    float Percent() const { return ProbabilityPercent / 100.0f; }
    // Ascending by Percent: -1, 0 or 1.
    int CompareTo(const BonusItem& other) const {
        if (Percent() < other.Percent()) return -1;
        if (Percent() > other.Percent()) return 1;
        return 0;
    }
};
