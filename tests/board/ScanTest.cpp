// The level scan: per-level counts and the choice of the next pair for the auto merge.
#include "BoardFixture.h"

#include "engine/GameObject.h"
#include "state/DataController.h"

#include <gtest/gtest.h>

#include <ostream>

#include <numeric>
#include <vector>

namespace {

// Puts one building per level along row 0, so {1, 2} becomes "0.0.1,1.0.2" and the list index is
// also the child index. More than ten levels would run past the edge of the board.
std::string Row(const std::vector<int>& levels) {
    std::string out;
    for (std::size_t k = 0; k < levels.size(); ++k)
        out += (k ? "," : "") + std::to_string(k) + ".0." + std::to_string(levels[k]);
    return out;
}

// The search starts at startLevel and leaves its own level in levelAfter: the level of the pair
// found, or 1 after a failure.
struct PairCase {
    const char* name;
    std::vector<int> levels;
    int startLevel;
    int anchor, goal; // child indices, -1 for none
    int levelAfter;
};
// Cases print by name.
void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

class PairSearchTest : public BoardFixture, public ::testing::WithParamInterface<PairCase> {};

// With levels {1, 1, 3, 3} and a start at 2, the pair of level 1 is passed over. Level 3 matches
// at children 2 and 3, and the scan's level ends at 3.
TEST_P(PairSearchTest, FindsTheFirstTwoOfTheLowestPairableLevelFromTheLastOne) {
    const PairCase& c = GetParam();
    Stored(Row(c.levels), static_cast<int>(c.levels.size()));
    Load();
    Frames(1);
    ForLoopCtrl& s = scan();
    s.i = c.startLevel;
    s.FindTreeLevelLoad();
    // Turns a missing target into -1, so that "no pair" can be written as an index in the table.
    auto index = [&](engine::GameObject* o) { return o ? o->GetSiblingIndex() : -1; };
    EXPECT_EQ(index(s.AutoTarget), c.anchor);
    EXPECT_EQ(index(s.GoalTarget), c.goal);
    EXPECT_EQ(s.i, c.levelAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, PairSearchTest,
    ::testing::Values(PairCase{"FirstTwoInChildOrder", {1, 2, 1, 2}, 1, 0, 2, 1},
                      PairCase{"LowestPairableLevel", {1, 2, 3, 2, 3}, 1, 1, 3, 2},
                      PairCase{"LowerLevelsWaitForTheNextSearch", {1, 1, 3, 3}, 2, 2, 3, 3},
                      PairCase{"NoPairAboveTheStartResetsToOne", {1, 1, 2, 3}, 3, -1, -1, 1},
                      PairCase{"TopLevelIsNeverPaired", {60, 60, 5}, 1, -1, -1, 1},
                      PairCase{"SpecialsAreNeverPaired", {100, 100}, 1, -1, -1, 1}),
    [](const auto& p) { return std::string(p.param.name); });

class ScanTest : public BoardFixture {};

// Level 3 occurs once, so the first search finds nothing and resets the level to 1. Without that
// reset the second search would again miss the level 1 pair at children 0 and 1.
TEST_F(ScanTest, AFailedSearchStartsTheNextOneFromLevelOne) {
    Stored(Row({1, 1, 2, 3}), 4);
    Load();
    Frames(1);
    scan().i = 3;
    scan().FindTreeLevelLoad();
    ASSERT_EQ(scan().GoalTarget, nullptr);
    scan().FindTreeLevelLoad();
    EXPECT_EQ(scan().AutoTarget, board().gameObject().GetChild(0));
    EXPECT_EQ(scan().GoalTarget, board().gameObject().GetChild(1));
}

TEST_F(ScanTest, CountsBuildingsPerLevelWithoutSpecials) {
    Stored(Row({1, 2, 1, 2, 101, 101, 7}), 7);
    Load();
    Frames(1);
    const auto& counts = scan().InfoIntFind;
    // The slots run from 0 to 99, so the special number 101 has none. The sum is therefore 5 for
    // seven buildings.
    ASSERT_EQ(counts.size(), 100u);
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts[2], 2);
    EXPECT_EQ(counts[7], 1);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 5);
    // The per-child lists do keep the specials, so their indices stay in step with the child
    // order.
    EXPECT_EQ(scan().InfoInt[4], 101);
    EXPECT_EQ(scan().InfoIntObj[6], board().gameObject().GetChild(6));
}

} // namespace
