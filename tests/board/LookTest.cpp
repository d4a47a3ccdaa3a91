// The drawn-only feel of the board: the merge squash, where leaves belong, the gold counter's roll.
#include "board/BuildingLook.h"
#include "board/TreeType.h"
#include "state/GoldRoll.h"

#include <gtest/gtest.h>

namespace {

TEST(MergeSquash, LandsSquashedBouncesAndSettlesAtRest) {
    engine::Vec2 first = BuildingLook::Squash(0);
    EXPECT_LT(first.y, 0.9f);
    EXPECT_GT(first.x, 1.0f);
    float highest = 0;
    for (float t = 0; t < BuildingLook::kPopSeconds; t += 0.01f)
        highest = std::max(highest, BuildingLook::Squash(t).y);
    EXPECT_GT(highest, 1.05f); // the bounce goes past the building's height
    engine::Vec2 end = BuildingLook::Squash(BuildingLook::kPopSeconds);
    EXPECT_EQ(end.x, 1.0f);
    EXPECT_EQ(end.y, 1.0f);
    // Near the end it is already close to rest, so the cut to 1 does not show.
    engine::Vec2 late = BuildingLook::Squash(BuildingLook::kPopSeconds - 0.01f);
    EXPECT_NEAR(late.y, 1.0f, 0.02f);
}

TEST(LeafParticles, OnlyOnBuildingsWithGreenery) {
    const int tree = static_cast<int>(TreeType::Tree), special = static_cast<int>(TreeType::Special);
    for (int n : {1, 5, 10, 18, 31, 49})
        EXPECT_TRUE(BuildingLook::HasLeaves(tree, n)) << n;
    for (int n : {11, 30, 40, 51, 60})
        EXPECT_FALSE(BuildingLook::HasLeaves(tree, n)) << n;
    EXPECT_FALSE(BuildingLook::HasLeaves(special, 5));
}

TEST(GoldCounterRoll, StartsAtTheOldAmountEndsExactlyAtTheNewAndNeverOvershoots) {
    // A gold amount far beyond 64 bits rolls as well as a small one.
    BigNumber from = *BigNumber::Parse("1000000000000000000000000000000");
    BigNumber to = from * BigNumber(3) + BigNumber(7);
    EXPECT_EQ(GoldRoll::Between(from, to, 0), from);
    EXPECT_EQ(GoldRoll::Between(from, to, GoldRoll::kRollSeconds), to);
    EXPECT_EQ(GoldRoll::Between(from, to, 10), to);
    BigNumber last = from;
    for (float t = 0.05f; t < GoldRoll::kRollSeconds; t += 0.05f) {
        BigNumber now = GoldRoll::Between(from, to, t);
        EXPECT_GE(now, last);
        EXPECT_LE(now, to);
        last = now;
    }
    // Spending rolls down.
    EXPECT_LT(GoldRoll::Between(BigNumber(500), BigNumber(100), 0.2f), BigNumber(500));
    EXPECT_GT(GoldRoll::Between(BigNumber(500), BigNumber(100), 0.2f), BigNumber(100));
}

} // namespace
