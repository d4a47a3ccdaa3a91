// Progression in the board scene: the level popup's diamonds, the star level bar, the random box,
// the level-up item, the tabs, and highest levels stored outside the tables.
#include "PlaySceneFixture.h"

#include "board/DragAndDrop.h"
#include "board/TapButtonCtrl.h"
#include "board/TreeInfo.h"
#include "board/TreeLvupBtnCtrl.h"
#include "engine/Device.h"
#include "shell/GM.h"
#include "shop/GoldbuyButton.h"
#include "shop/MyLevelCtrl.h"
#include "shop/RandomCaseCtrl.h"
#include "shop/RandomTableLoad.h"

namespace {

class ProgressionTest : public PlaySceneTest {
protected:
    static DataController& Data() { return DataController::Instance(); }
    static engine::GameObject& BuildingAt(int child) {
        return *Data().tileSavePosition->gameObject().GetChild(child);
    }
};

TEST_F(ProgressionTest, LevelsReachedWhileThePopupIsOpenAddUpAndArePaidOnceAfterARestart) {
    Load();
    Frames(2);
    const auto& reward = Data().scene().FindObjectOfType<RandomTableLoad>(true)->_reward;
    Data().TreeLevelInt(2);
    Data().FirstTreeItem();
    Data().TreeLevelInt(3);
    Data().FirstTreeItem();
    int sum = reward[1] + reward[2];
    EXPECT_EQ(TextOf("popupDiaText"), "+ " + std::to_string(sum));
    EXPECT_EQ(Data().Dia(), 0);

    // The game ends with the popup open: it comes back with the same sum.
    Load();
    Frames(2);
    EXPECT_TRUE(Shown("LvPopup"));
    EXPECT_EQ(TextOf("popupDiaText"), "+ " + std::to_string(sum));
    EXPECT_EQ(TextOf("popupTreeLvText"), "Building Level 3");
    Tap("OnClick_LvpopupClose");
    EXPECT_EQ(Data().Dia(), sum);
    EXPECT_FALSE(Shown("LvPopup"));

    Load();
    Frames(2);
    EXPECT_FALSE(Shown("LvPopup"));
    EXPECT_EQ(Data().Dia(), sum);
}

// The star level's reward line and its button in Korean.
TEST_F(ProgressionTest, StarLevelRewardSpeaksKorean) {
    engine::Device::OverrideLanguage("ko_KR.UTF-8");
    Load();
    CloseTutorial();
    Frames(1);
    auto& star = *Data().scene().FindObjectOfType<MyLevelCtrl>(true);
    star.current = 3;
    star.max = 3;
    star.PurchaseItem();
    Frames(1);
    EXPECT_EQ(TextOf("popupLvText"), "+2 레벨 업 Lv.2");
    EXPECT_EQ(TextOf("LvUpReward_OkBtn/OkText"), "확인");
    engine::Device::ClearOverride();
}

TEST_F(ProgressionTest, StarLevelPaysItsDiamondsOnceAndItsButtonOnlyCloses) {
    Load();
    CloseTutorial();
    Frames(1);
    auto& star = *Data().scene().FindObjectOfType<MyLevelCtrl>(true);
    star.current = 2;
    star.max = 3;
    star.PurchaseItem();
    Frames(1);
    EXPECT_EQ(TextOf("currentText"), "3/3");
    EXPECT_EQ(Data().Dia(), 0);

    star.PurchaseItem();
    Frames(1);
    EXPECT_EQ(TextOf("currentText"), "4/9");
    EXPECT_EQ(TextOf("levelText"), "Lv 2");
    EXPECT_EQ(TextOf("popupLvText"), "+2 Level UP Lv.2");
    EXPECT_TRUE(Shown("TLvUpPanel/Content"));
    EXPECT_EQ(Data().Dia(), 2);
    Tap("LvUpReward_OkBtn");
    EXPECT_FALSE(Shown("TLvUpPanel"));
    EXPECT_EQ(Data().Dia(), 2);

    // Above level 15 every level pays 15.
    star.level = 16;
    star.current = star.max;
    star.PurchaseItem();
    EXPECT_EQ(star.rewardDia(), 15);
    EXPECT_EQ(Data().Dia(), 17);
}

TEST_F(ProgressionTest, RandomBoxKeepsItsBuildingUntilTheBoardCanTakeIt) {
    PlayerPrefs::SetInt(DataController::Keys::Dia, 10);
    Load();
    Frames(40);
    Tap("RandomCasePanel_DiaUse");
    EXPECT_EQ(Data().Dia(), 0);
    Tap("PushBtn");
    // Shaking: the back button is not pressable and closing does nothing.
    RandomCaseCtrl::instance->RandomCasePanel_Close();
    EXPECT_TRUE(Shown("RandomCasePanel"));
    Frames(65);
    ASSERT_TRUE(Shown("PlantBtn"));
    int drawn = RandomCaseCtrl::instance->RCtree();

    // The board is busy placing another building: nothing is planted and the result stays.
    DragAndDrop::Instance().ButtonCheckbool = true;
    Tap("PlantBtn");
    EXPECT_TRUE(Shown("RandomCasePanel"));
    EXPECT_TRUE(Shown("PlantBtn"));
    EXPECT_EQ(BuildingCount(), 1);

    DragAndDrop::Instance().ButtonCheckbool = false;
    Tap("PlantBtn");
    Frames(15);
    EXPECT_FALSE(Shown("RandomCasePanel"));
    ASSERT_EQ(BuildingCount(), 2);
    EXPECT_EQ(BuildingAt(1).GetComponent<TreeInfo>()->TreeNum, drawn);
    EXPECT_EQ(Data().Dia(), 0); // a pressed box gives nothing back
}

// The board reloads (a return after half an hour away, or a kill) between the payment and the
// planting: the box comes back as it was, paid and unpressed, shaking or drawn, and is planted once.
TEST_F(ProgressionTest, RandomBoxSurvivesAReloadBetweenPaymentAndPlanting) {
    for (int pressedFrames : {-1, 10, 70}) {
        SCOPED_TRACE(pressedFrames);
        prefs.DeleteAll();
        StoreLayout("3.3.1", 1);
        PlayerPrefs::SetInt(DataController::Keys::Dia, 10);
        Load();
        CloseTutorial();
        Frames(40);
        Tap("RandomCasePanel_DiaUse");
        ASSERT_EQ(Data().Dia(), 0);
        if (pressedFrames >= 0) {
            Tap("PushBtn");
            Frames(pressedFrames);
        }
        const int drawn = RandomCaseCtrl::instance->RCtree();

        Load();
        CloseTutorial();
        Frames(40);
        ASSERT_TRUE(Shown("RandomCasePanel"));
        EXPECT_EQ(Data().Dia(), 0);
        if (pressedFrames < 0) {
            // Unpressed: closing still gives the diamonds back, once.
            EXPECT_EQ(RandomCaseCtrl::instance->paidDia(), 10);
            Tap("RandomCasePanel_Close");
            EXPECT_EQ(Data().Dia(), 10);
            Load();
            Frames(40);
            EXPECT_FALSE(Shown("RandomCasePanel"));
            EXPECT_EQ(Data().Dia(), 10);
            continue;
        }
        ASSERT_TRUE(Shown("PlantBtn"));
        EXPECT_FALSE(Shown("PushBtn"));
        EXPECT_EQ(RandomCaseCtrl::instance->RCtree(), drawn);
        Tap("PlantBtn");
        Frames(15);
        EXPECT_FALSE(Shown("RandomCasePanel"));
        ASSERT_EQ(BuildingCount(), 2);
        EXPECT_EQ(BuildingAt(1).GetComponent<TreeInfo>()->TreeNum, drawn);

        Load();
        Frames(40);
        EXPECT_FALSE(Shown("RandomCasePanel"));
        EXPECT_EQ(BuildingCount(), 2);
        EXPECT_EQ(Data().Dia(), 0);
    }
}

TEST_F(ProgressionTest, RandomBoxDrawsEveryLevelOfItsRangeAndChargesAtLeastOne) {
    PlayerPrefs::SetInt(DataController::Keys::Dia, 1000);
    Load();
    CloseTutorial();
    Frames(40);
    auto& table = *RandomCaseCtrl::instance->randomTableLoad;
    table._min[0] = 3;
    table._max[0] = 5;
    table._usedia[0] = 0;
    int seen[6] = {};
    for (int k = 0; k < 60; ++k) {
        RandomCaseCtrl::instance->RandomCasePanel_Open();
        Tap("PushBtn");
        int drawn = RandomCaseCtrl::instance->RCtree();
        ASSERT_GE(drawn, 3);
        ASSERT_LE(drawn, 5);
        ++seen[drawn];
        Frames(62);
        Tap("PlantBtn");
        Frames(13);
        // Keep the board from filling up.
        PlayerPrefs::SetInt(DataController::Keys::maxAllTree, 100);
        if (BuildingCount() > 50) break;
    }
    EXPECT_GT(seen[3], 0);
    EXPECT_GT(seen[4], 0);
    EXPECT_GT(seen[5], 0);
    EXPECT_EQ(TextOf("diaText_3"), "1");
}

TEST_F(ProgressionTest, LevelUpItemChoosingPressDoesNotPickTheBuildingUp) {
    StoreLayout("3.3.5", 1);
    Load();
    CloseTutorial();
    Frames(40);
    Tap("BtnChoice");
    PressOn(BuildingAt(0));
    EXPECT_TRUE(Shown("TreeLvupPanel"));
    EXPECT_EQ(DragAndDrop::Instance().target, nullptr);
    EXPECT_FALSE(DragAndDrop::Instance()._mouseState);
    Release();
    EXPECT_TRUE(Shown("TreeLvupPanel"));
}

TEST_F(ProgressionTest, LevelUpItemRefusesDuringAutoModeAndOnABuildingMergedAway) {
    StoreLayout("3.3.5,4.3.2", 2);
    Load();
    CloseTutorial();
    Frames(40);
    auto& item = *Data().scene().FindObjectOfType<TreeLvupBtnCtrl>(true);

    item.BtnChoice();
    PressOn(BuildingAt(0));
    ASSERT_TRUE(Shown("TreeLvupPanel"));
    Data().AutoRutinebool = true;
    Tap("TreeLvupPanel_Yes");
    Data().AutoRutinebool = false;
    EXPECT_TRUE(Shown("Warning_7"));
    EXPECT_FALSE(Shown("TreeLvupPanel"));
    EXPECT_EQ(BuildingAt(0).GetComponent<TreeInfo>()->TreeNum, 5);
    EXPECT_EQ(Data().TreeLvDia(), 0);

    // Chosen, then merged away before the confirmation: closes without a raise.
    item.BtnChoice();
    Release();
    PressOn(BuildingAt(1));
    ASSERT_TRUE(Shown("TreeLvupPanel"));
    engine::GameObject& chosen = BuildingAt(1);
    chosen.GetComponent<TreeInfo>()->TreeNum = 0;
    chosen.SetActive(false);
    chosen.SetParent(GM::Instance().TileDestroy);
    Tap("TreeLvupPanel_Yes");
    EXPECT_FALSE(Shown("TreeLvupPanel"));
    EXPECT_EQ(chosen.GetComponent<TreeInfo>()->TreeNum, 0);
    EXPECT_EQ(Data().TreeLvDia(), 0);
}

TEST_F(ProgressionTest, TabSwitchBringsTheChosenListToTheFront) {
    Load();
    Frames(1);
    auto& tabs = *Data().scene().FindObjectOfType<TapButtonCtrl>(true);
    tabs.Tap_C_Btn();
    engine::GameObject& root = *tabs.parentRoot;
    EXPECT_EQ(root.GetChild(root.ChildCount() - 1), tabs.scrollview_C);
    for (auto* view : {tabs.scrollview_A, tabs.scrollview_B, tabs.scrollview_D})
        EXPECT_EQ(view->transform().localPosition.y, TapButtonCtrl::kViewY);
    EXPECT_EQ(tabs.scrollview_C->transform().localPosition.y, TapButtonCtrl::kChosenY);
    EXPECT_EQ(tabs.scrollview_C->parent(), &root);
}

// A stored highest level outside 1..60 reads the nearest table row; one above is kept as stored, one
// below 1 reads as 1.
struct StoredLevelCase {
    int stored;
    int row;
    int reads;
};
class StoredLevelTest : public ProgressionTest, public ::testing::WithParamInterface<StoredLevelCase> {};

TEST_P(StoredLevelTest, ReadsTheNearestRowAndKeepsTheStoredLevel) {
    PlayerPrefs::SetInt(DataController::Keys::TreeLevelInt, GetParam().stored);
    Load();
    Frames(2);
    auto& table = *RandomCaseCtrl::instance->randomTableLoad;
    std::size_t row = static_cast<std::size_t>(GetParam().row);
    EXPECT_EQ(RandomCaseCtrl::instance->RCmin(), table._min[row]);
    EXPECT_EQ(RandomCaseCtrl::instance->RCmax(), table._max[row]);
    if (GetParam().row >= GoldbuyButton::kFirstLevel - 1) {
        EXPECT_EQ(Data().goldbuyButton->value(), GetParam().row + 1 - GoldbuyButton::kLevelsBelow);
    }
    Data().FirstTreeItem();
    EXPECT_EQ(TextOf("popupDiaText"), "+ " + std::to_string(table._reward[row]));
    EXPECT_EQ(Data().TreeLevelInt(), GetParam().reads);
}

INSTANTIATE_TEST_SUITE_P(OutsideTheTables, StoredLevelTest,
                         ::testing::Values(StoredLevelCase{75, 59, 75}, StoredLevelCase{0, 0, 1},
                                           StoredLevelCase{-3, 0, 1}));

} // namespace

namespace {

// The star level's diamonds for reaching a level: the level itself from 2 to 15, then 15 each.
struct LevelReward {
    int reached;
    int diamonds;
};

class LevelRewardTest : public ProgressionTest, public ::testing::WithParamInterface<LevelReward> {};

TEST_P(LevelRewardTest, ReachingALevelPaysItsDiamondsOnce) {
    Load();
    CloseTutorial();
    Frames(1);
    auto& star = *Data().scene().FindObjectOfType<MyLevelCtrl>(true);
    star.level = GetParam().reached - 1;
    star.current = star.max;
    const int before = Data().Dia();
    star.PurchaseItem();
    EXPECT_EQ(star.level, GetParam().reached);
    EXPECT_EQ(Data().Dia() - before, GetParam().diamonds);
    EXPECT_EQ(TextOf("popupLvText"), "+" + std::to_string(GetParam().diamonds) + " Level UP Lv." +
                                         std::to_string(GetParam().reached));
    Tap("LvUpReward_OkBtn");
    EXPECT_EQ(Data().Dia() - before, GetParam().diamonds);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRewardTest,
                         ::testing::Values(LevelReward{2, 2}, LevelReward{3, 3}, LevelReward{14, 14},
                                           LevelReward{15, 15}, LevelReward{16, 15}, LevelReward{40, 15}),
                         [](const auto& row) { return "reached_" + std::to_string(row.param.reached); });

} // namespace
