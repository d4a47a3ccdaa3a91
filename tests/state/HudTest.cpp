// Income, fever and the timed fills: the per-second loops, the income sums with and without a fever,
// and the smooth-step fills of the fever gauge and the generator's refill ring.
#include "board/DownCooltimer.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/ItemButton.h"
#include "shop/SpecialButton.h"
#include "state/BigIntegerCtrl_global.h"
#include "state/DataController.h"
#include "state/RedCooltimer.h"

#include "StoreScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using engine::PlayerPrefs;

namespace {

constexpr std::int64_t kFrameUs = 16667; // 60 frames a second, as the game runs

// A store with one bar of three building rows (levels 1..3), two landmark rows, the fever gauge and
// the refill ring: the smallest scene the income and the gauges run in.
class IncomeTest : public testing_support::StoreSceneTest {
protected:
    void SetUp() override {
        StoreSceneTest::SetUp();
        Describe([this](engine::Scene& s) { Build(s); });
    }

    void Build(engine::Scene& s) {
        auto* data = s.CreateObject("DataController").AddComponent<DataController>();
        s.CreateObject("BigIntegerCtrl").AddComponent<BigIntegerCtrl_global>();
        auto& rootA = s.CreateObject("Root_A");
        auto& bar = s.CreateObject("Bar_0", &rootA);
        for (int level = 1; level <= 3; ++level) {
            auto* row =
                s.CreateObject("ItemButton_" + std::to_string(level), &bar).AddComponent<ItemButton>();
            row->level = level;
            row->itemName = "Row" + std::to_string(level);
        }
        data->Root_A = &rootA;
        for (int k = 0; k < 2; ++k) {
            auto* special =
                s.CreateObject("SpecialButton_" + std::to_string(k)).AddComponent<SpecialButton>();
            special->itemName = "Landmark" + std::to_string(k);
            data->specialButtons.push_back(special);
        }
        auto& gauge = s.CreateObject("RedCooltimer");
        fever = gauge.AddComponent<RedCooltimer>();
        fever->itemSlider = gauge.AddComponent<engine::Image>();
        gauge.SetActive(false);
        auto& ring = s.CreateObject("DownCooltimer");
        refill = ring.AddComponent<DownCooltimer>();
        refill->itemSlider = ring.AddComponent<engine::Image>();
    }

    void Load() {
        engine::SceneManager::LoadNow("Play_01");
        Frames(1); // every Start, the fever loop's first pass
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::SceneManager::Frame(kFrameUs);
    }
    static DataController& Data() { return DataController::Instance(); }
    static ItemButton& Row(int level) { return *Data().itemButtons.at(static_cast<std::size_t>(level - 1)); }
    static SpecialButton& Special(int k) { return *Data().specialButtons.at(static_cast<std::size_t>(k)); }

    // Hands a row its table income, as the building table does when the scene starts.
    static void GiveIncome(ItemButton& row, const std::string& income, bool unlocked, int count) {
        if (unlocked) PlayerPrefs::SetInt(row.itemName + "_isPurchased", 1);
        row.startGoldPerSecStr = income;
        row.CSV_Start();
        row.TreeCount = count;
    }
    static void GiveIncome(SpecialButton& row, const std::string& income, bool bought, int treeCount) {
        if (bought) PlayerPrefs::SetInt(row.itemName + "_isPurchased", 1);
        row.TreeCount = treeCount;
        row.startGoldPerSecStr = income;
        row.CSV_Start();
    }

    RedCooltimer* fever = nullptr;
    DownCooltimer* refill = nullptr;
};

TEST_F(IncomeTest, HudIncomeCountsUnlockedRowsAndAddsLandmarksOnlyDuringAFever) {
    Load();
    GiveIncome(Row(1), "5", true, 3);
    GiveIncome(Row(2), "7", false, 2); // locked: earns nothing, whatever stands on the board
    GiveIncome(Row(3), "11", true, 0);
    GiveIncome(Special(0), "100", true, 1);
    GiveIncome(Special(1), "1000", true, 2); // the total multiplies by the scene's count
    EXPECT_EQ(Data().GetGoldPerSec(), BigNumber(15));
    EXPECT_EQ(Data().Sp_GetGoldPerSec(), BigNumber(2100));
    Data().feverbool = true;
    EXPECT_EQ(Data().GetGoldPerSec(), BigNumber(2115)); // not multiplied by ten here
    EXPECT_EQ(Data().Sp_GetGoldPerSec(), BigNumber(2100));
}

TEST_F(IncomeTest, IncomeSumsFollowEveryChangeOfTheirRows) {
    // The sums are kept between reads; each kind of change to a row must still reach them.
    Load();
    GiveIncome(Row(1), "5", true, 3);
    GiveIncome(Row(2), "7", false, 2);
    GiveIncome(Special(0), "100", true, 1);
    EXPECT_EQ(Data().ItemIncome(), BigNumber(15));
    Row(1).TreeCount = 4; // the board changed
    EXPECT_EQ(Data().ItemIncome(), BigNumber(20));
    Row(2).ItemTreeLockOff(); // a level unlocked
    EXPECT_EQ(Data().ItemIncome(), BigNumber(34));
    Row(1).goldPerSec = BigNumber(6); // the row's income moved in place
    EXPECT_EQ(Data().ItemIncome(), BigNumber(38));
    Row(2).TreeCount = 0; // and the level emptied again
    EXPECT_EQ(Data().ItemIncome(), BigNumber(24));
    EXPECT_EQ(Data().SpecialIncome(), BigNumber(100));
    Special(0).TreeCount = 3;
    EXPECT_EQ(Data().SpecialIncome(), BigNumber(300));
    Data().specialButtons.pop_back();
    EXPECT_EQ(Data().SpecialIncome(), BigNumber(300));
    Data().specialButtons.erase(Data().specialButtons.begin());
    EXPECT_EQ(Data().SpecialIncome(), BigNumber(0));
}

TEST_F(IncomeTest, LoopsPayEverySecondAndAFeverPaysTenTimesInTheirPlace) {
    Load();
    GiveIncome(Row(1), "5", true, 3);
    GiveIncome(Special(0), "100", true, 2); // the landmark's own loop pays its income once, not x2
    // Both loops acted when they started, with no building counted yet on the row.
    PlayerPrefs::SetString(DataController::Keys::gold, "0");
    Frames(60);
    EXPECT_EQ(Data().gold(), BigNumber(115));
    Frames(60);
    EXPECT_EQ(Data().gold(), BigNumber(230));

    fever->StartFever();
    EXPECT_TRUE(Data().feverbool);
    Frames(60); // the fever loop's beat: 10 x (15 + 100 x 2); rows and landmark pause
    EXPECT_EQ(Data().gold(), BigNumber(230 + 2150));
    Frames(59);
    EXPECT_EQ(Data().gold(), BigNumber(230 + 2150));
}

TEST_F(IncomeTest, EmptyLevelsLeaveTheStoredGoldUntouched) {
    Load();
    GiveIncome(Row(1), "5", true, 0);
    Frames(120);
    EXPECT_FALSE(prefs.HasKey(DataController::Keys::gold));
}

// --- the smooth-step fills: 3t^2 - 2t^3 of the elapsed share ---

struct FillCase {
    const char* name;
    bool feverGauge; // the fever gauge (10 s) or the generator's refill ring (15 s)
    int frames;
    float fill;
};

class FillTest : public IncomeTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, FillFollowsTheSmoothStepOfTheElapsedShare) {
    const FillCase& c = GetParam();
    PlayerPrefs::SetInt(DataController::Keys::currentCoolTree, 0); // the ring runs while the stock is short
    Load();
    if (c.feverGauge) fever->StartFever();
    Frames(c.frames);
    engine::Image* image = c.feverGauge ? fever->itemSlider : refill->itemSlider;
    EXPECT_NEAR(image->fillAmount, c.fill, 2e-4) << "after " << c.frames << " frames";
}

// Frame counts are shares of 600 frames (10 s) and 900 frames (15 s); the ring has run one frame
// more than its frame count since it started with the scene.
INSTANTIATE_TEST_SUITE_P(Gauges, FillTest,
                         ::testing::Values(FillCase{"FeverQuarter", true, 150, 0.15625f},
                                           FillCase{"FeverHalf", true, 300, 0.5f},
                                           FillCase{"FeverThreeQuarters", true, 450, 0.84375f},
                                           FillCase{"RefillQuarter", false, 224, 0.15625f},
                                           FillCase{"RefillHalf", false, 449, 0.5f},
                                           FillCase{"RefillThreeQuarters", false, 674, 0.84375f}),
                         [](const ::testing::TestParamInfo<FillCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(IncomeTest, RefillRingStartsOverAfterEachRefillAndHidesWhenTheStockIsFull) {
    PlayerPrefs::SetInt(DataController::Keys::currentCoolTree, 1);
    Load();
    Frames(898); // the ring counts from the scene's first frame: 15 s are passed on frame 900
    EXPECT_EQ(Data().currentCoolTree(), 1);
    Frames(1);
    EXPECT_EQ(Data().currentCoolTree(), 2);
    EXPECT_FLOAT_EQ(refill->itemSlider->fillAmount, 0);
    EXPECT_TRUE(refill->gameObject().activeSelf());
    Frames(900);
    EXPECT_EQ(Data().currentCoolTree(), 3);
    EXPECT_FALSE(refill->gameObject().activeSelf());
    EXPECT_FALSE(refill->canSlider);
}

} // namespace
