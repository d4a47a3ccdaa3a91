// The building list and the special list: what each row keeps in the store across a start with the
// table, how the level scan's counts reach the rows, and when a landmark is within reach.
#include "board/ForLoopCtrl.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/ui/Text.h"
#include "shop/ItemButton.h"
#include "shop/SpecialButton.h"
#include "state/BigIntegerCtrl_global.h"
#include "state/DataController.h"

#include "StoreScene.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using engine::PlayerPrefs;

namespace {

// Two bars of building rows (levels 1..6), one landmark row, and the level scan's counts.
class ShopListTest : public testing_support::StoreSceneTest {
protected:
    void SetUp() override {
        StoreSceneTest::SetUp();
        Describe([](engine::Scene& s) {
            auto* data = s.CreateObject("DataController").AddComponent<DataController>();
            s.CreateObject("BigIntegerCtrl").AddComponent<BigIntegerCtrl_global>();
            auto& rootA = s.CreateObject("Root_A");
            for (int k = 0; k < 2; ++k) {
                auto& bar = s.CreateObject("Bar_" + std::to_string(k), &rootA);
                for (int c = 0; c < 3; ++c) {
                    int level = 3 * k + c + 1;
                    auto& o = s.CreateObject("ItemButton_" + std::to_string(level), &bar);
                    auto* row = o.AddComponent<ItemButton>();
                    row->level = level;
                    row->itemName = "Row" + std::to_string(level);
                    row->TreeCountText = s.CreateObject("TreeCountText", &o).AddComponent<engine::Text>();
                    row->itemBuyLcok = &s.CreateObject("itemBuyLcok", &o);
                }
            }
            data->Root_A = &rootA;
            auto& special = s.CreateObject("SpecialButton_0");
            auto* row = special.AddComponent<SpecialButton>();
            row->itemName = "Landmark";
            row->currentDia = 5;
            row->itemBuyLcok = &s.CreateObject("itemBuyLcok", &special);
            data->specialButtons.push_back(row);
            data->forLoopCtrl = s.CreateObject("Board").AddComponent<ForLoopCtrl>();
        });
        Open();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::SceneManager::Frame(16667);
    }
    static DataController& Data() { return DataController::Instance(); }
    static ItemButton& Row(int level) { return *Data().itemButtons.at(static_cast<std::size_t>(level - 1)); }
};

// A start with the table keeps the stored unlock flag and takes the table's income, whatever income
// was stored before (a changed table takes effect at the next start).
struct StartCase {
    const char* name;
    // Without a value the key is left unwritten, which is not the same as a stored 0.
    std::optional<int> storedFlag;
    std::optional<std::string> storedIncome;
    // The state of the row's flag just before CSV_Start, as a level scan that ran earlier would
    // leave it.
    bool unlockedInMemory;
    bool unlocked;
};

class RowStartTest : public ShopListTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(RowStartTest, KeepsTheUnlockFlagAndRewritesTheIncomeFromTheTable) {
    const StartCase& c = GetParam();
    ItemButton& row = Row(2);
    if (c.storedFlag) prefs.SetInt("Row2_isPurchased", *c.storedFlag);
    if (c.storedIncome) prefs.SetString("Row2_goldPerSec", *c.storedIncome);
    row.isPurchased = c.unlockedInMemory;
    row.startGoldPerSecStr = "26133";
    // The stored values, the flag in memory and the table's income must be in place before this
    // call, which reads them and writes the store again.
    row.CSV_Start();
    EXPECT_EQ(row.isPurchased, c.unlocked);
    // The stored income has no influence: with "16", "999", the unreadable "12x" or none at all,
    // the result is 26133.
    EXPECT_EQ(row.goldPerSec, BigNumber(26133));
    EXPECT_EQ(prefs.GetString("Row2_goldPerSec"), "26133");
    // A locked row must have a written 0; the default of -1 would reveal a key that was never
    // saved.
    EXPECT_EQ(prefs.GetInt("Row2_isPurchased", -1), c.unlocked ? 1 : 0);
    EXPECT_EQ(row.currentCost, BigNumber(1)); // nothing stores a price: the scene's base price
}

// A row ends up unlocked when either the store or the memory says so: a stored 1 beats a false
// flag in memory, and a true flag in memory survives when nothing is stored.
INSTANTIATE_TEST_SUITE_P(
    Stored, RowStartTest,
    ::testing::Values(StartCase{"FreshSave", std::nullopt, std::nullopt, false, false},
                      StartCase{"UnlockedBefore", 1, "16", false, true},
                      StartCase{"LockedWithOldIncome", 0, "999", false, false},
                      StartCase{"DamagedIncome", 1, "12x", false, true},
                      // Unlocked in memory (the scan came first): saved before the load, so it stays.
                      StartCase{"UnlockedByTheScanFirst", std::nullopt, std::nullopt, true, true}),
    [](const ::testing::TestParamInfo<StartCase>& p) { return std::string(p.param.name); });

TEST_F(ShopListTest, ScanCountsReachTheRowsAndUnlockTheirLevelsForGood) {
    // Lets the scene's first frame pass before the counts are replaced by hand.
    Frames(1);
    auto& counts = Data().forLoopCtrl->InfoIntFind;
    // The index is the level, so counts[3] = 1 means one building of level 3. assign also throws
    // away whatever the vector held before.
    counts.assign(100, 0);
    counts[1] = 2;
    counts[3] = 1;
    counts[6] = 4;
    Data().ItemButtonsCount();
    // The total is the sum over the levels: 2 + 1 + 4 = 7.
    EXPECT_EQ(Data().AllTreeCount, 7);
    EXPECT_EQ(Row(1).TreeCount, 2);
    EXPECT_EQ(Row(1).TreeCountText->text, "x2");
    EXPECT_EQ(Row(2).TreeCountText->text, "x0");
    EXPECT_EQ(Row(6).TreeCount, 4);
    EXPECT_TRUE(Row(1).isPurchased);
    EXPECT_FALSE(Row(2).isPurchased);
    // The unlock is saved by the count itself, before another frame runs.
    EXPECT_EQ(prefs.GetInt("Row3_isPurchased"), 1);
    // The lock covers are read only after a frame, which brings them in line with the unlock
    // flags.
    Frames(1);
    EXPECT_FALSE(Row(3).itemBuyLcok->activeSelf());
    EXPECT_TRUE(Row(2).itemBuyLcok->activeSelf());

    // Merged away again: no building, still unlocked.
    counts[3] = 0;
    Data().ItemButtonsCount();
    EXPECT_EQ(Data().AllTreeCount, 6);
    EXPECT_TRUE(Row(3).isPurchased);
    Frames(1);
    EXPECT_FALSE(Row(3).itemBuyLcok->activeSelf());
}

struct ReachCase {
    int dia;
    bool covered;
};

class LandmarkReachTest : public ShopListTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(LandmarkReachTest, CoverShowsWhileTheDiamondsFallShortOfThePrice) {
    // The call changes only the diamonds; the cover is checked after the next frame has compared
    // them with the price.
    Data().Dia(GetParam().dia);
    Frames(1);
    EXPECT_EQ(Data().specialButtons[0]->itemBuyLcok->activeSelf(), GetParam().covered)
        << GetParam().dia << " diamonds";
}

INSTANTIATE_TEST_SUITE_P(Price5, LandmarkReachTest,
                         ::testing::Values(ReachCase{4, true}, ReachCase{5, false}, ReachCase{6, false},
                                           ReachCase{0, true}),
                         [](const auto& row) {
                             return "Dia" + std::to_string(row.param.dia) +
                                    (row.param.covered ? "Short" : "Enough");
                         });

} // namespace
