// The board scene as the game builds it: income with a table entry of our own, the refusals that
// must spend nothing when the board has no free tile, the landmark purchase, the floating texts, the
// object names the driver relies on, and a board area that the interface leaves free.
#include "board/DragAndDrop.h"
#include "board/TileSavePosition.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "rewards/RewardPay.h"
#include "rewards/RewardTypeCreate_Ctrl.h"
#include "scenes/PlayScene.h"
#include "shell/AdMobManager.h"
#include "shell/GM.h"
#include "shell/Language_Ctrl.h"
#include "shop/BuildingTableLoad.h"
#include "shop/ItemButton.h"
#include "shop/SpecialButton.h"
#include "state/BigIntegerCtrl_global.h"
#include "state/DataController.h"
#include "state/FloatingText.h"
#include "state/FloatingTextController.h"

#include "PlaySceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::PlayerPrefs;

namespace {

TEST_F(PlaySceneTest, ThreeBuildingsOfALevelEarningFiveEachAddFifteenASecond) {
    StoreLayout("0.0.1,1.0.1,2.0.1", 3);
    engine::Scene& scene = Load();
    // Our own table entry: it reaches the row through the table's hand-over when the scene starts.
    scene.FindObjectOfType<BuildingTableLoad>(true)->_goldpersec[0] = "5";
    Frames(1);
    EXPECT_EQ(TextOf("ItemButton_1/GoldPerSecText"), "15/s");
    EXPECT_EQ(TextOf("ItemButton_1/TreeCountText"), "x3");
    BigNumber start = DataController::Instance().gold();
    Frames(60);
    EXPECT_EQ(DataController::Instance().gold() - start, BigNumber(15));
    Frames(1);
    EXPECT_EQ(TextOf("goldPerSecDisplayer"), "Total: 15/s");
    EXPECT_EQ(prefs.GetString("Hut_goldPerSec"), "5"); // the stored income follows the table
}

// Board full of buildings but under its cap: a creation that costs something must refuse before it
// takes anything, with warning 1.
struct RefusalCase {
    const char* name;
    const char* button;
};

class NoFreeTileTest : public PlaySceneTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(NoFreeTileTest, RefusesWithWarningOneAndSpendsNothing) {
    StoreFullBoard();
    PlayerPrefs::SetInt(DataController::Keys::maxAllTree, 200);
    PlayerPrefs::SetInt(DataController::Keys::TreeLevelInt, 5); // the gold-buy offer is shown
    PlayerPrefs::SetString(DataController::Keys::gold, "1000000");
    PlayerPrefs::SetInt(DataController::Keys::currentCoolTree, 3);
    PlayerPrefs::SetInt(DataController::Keys::Dia, 100);
    Load();
    Frames(60);
    ASSERT_EQ(BuildingCount(), 100);
    ASSERT_LT(DataController::Instance().AllTreeCount, DataController::Instance().maxAllTree());

    BigNumber gold = DataController::Instance().gold();
    Tap(GetParam().button);
    Frames(30);
    DataController& data = DataController::Instance();
    EXPECT_TRUE(Shown("Warning_1"));
    EXPECT_GE(data.gold(), gold); // only income came in
    EXPECT_FALSE(Shown("RandomCasePanel"));
    EXPECT_EQ(data.currentCoolTree(), 3);
    EXPECT_EQ(data.Dia(), 100);
    EXPECT_EQ(data.SpecialTreeCount(), 0);
    EXPECT_FALSE(data.specialButtons[0]->isPurchased);
    EXPECT_EQ(BuildingCount(), 100);
}

INSTANTIATE_TEST_SUITE_P(Creations, NoFreeTileTest,
                         ::testing::Values(RefusalCase{"Generator", "TreeCoolMake"},
                                           RefusalCase{"Landmark", "SpecialButton_0/PurchaseItem"},
                                           RefusalCase{"GoldBuy", "GoldbuyButton/PurchaseUpgrade"},
                                           RefusalCase{"RandomBox", "RandomCasePanel_DiaUse"}),
                         [](const ::testing::TestParamInfo<RefusalCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(PlaySceneTest, LandmarkPurchaseChargesCountsAndPlantsIt) {
    PlayerPrefs::SetInt(DataController::Keys::Dia, 12);
    Load();
    Frames(60);
    SpecialButton& row = *DataController::Instance().specialButtons[0];
    ASSERT_EQ(row.currentDia, 10);
    EXPECT_FALSE(Shown("SpecialButton_0/itemBuyLcok"));
    EXPECT_TRUE(Shown("SpecialButton_1/itemBuyLcok")); // 25 diamonds: out of reach

    Tap("SpecialButton_0/PurchaseItem");
    Frames(15); // the board takes the building in 0.2 s
    DataController& data = DataController::Instance();
    EXPECT_EQ(data.Dia(), 2);
    EXPECT_EQ(data.SpecialTreeCount(), 1);
    EXPECT_EQ(TextOf("SpecialTreeCountText"), "1");
    EXPECT_TRUE(Shown("SpecialButton_0/itemClear"));
    EXPECT_TRUE(Shown("SpecialButton_0/sliderMaskAni"));
    EXPECT_EQ(prefs.GetInt("Rocket Pad_isPurchased"), 1);
    EXPECT_EQ(BuildingCount(), 2);
    EXPECT_EQ(data.AllTreeCount, 1);                   // landmarks are not held against the cap
    EXPECT_TRUE(Shown("SpecialButton_0/itemBuyLcok")); // 2 diamonds left
    // The progress follows the purchase at once, and reads the same when shown again.
    EXPECT_EQ(TextOf("countText"), "1/10");
    Obj("ExitSpecialSlider").SetActive(false);
    Obj("ExitSpecialSlider").SetActive(true);
    EXPECT_EQ(TextOf("countText"), "1/10");
}

struct PopupCase {
    int num;
    bool dia, star, fever;
};

class PopupTest : public PlaySceneTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(PopupTest, ShowsOneIconByNumberAndRemovesItselfAfterItsClip) {
    engine::Scene& scene = Load();
    Frames(1);
    FloatingText* popup =
        FloatingTextController::CreateFloatingText("+5", Obj("ClickButton"), GetParam().num);
    ASSERT_NE(popup, nullptr);
    engine::GameObject& o = popup->gameObject();
    EXPECT_EQ(o.parent(), &Obj("CanvasText"));
    EXPECT_EQ(popup->damageText->text, "+5");
    EXPECT_EQ(popup->iconList[0]->activeSelf(), GetParam().dia);
    EXPECT_EQ(popup->iconList[1]->activeSelf(), GetParam().star);
    EXPECT_EQ(popup->iconList[2]->activeSelf(), GetParam().fever);
    std::size_t objects = scene.ObjectCount();
    Frames(61); // one clip of 1 s
    EXPECT_LT(scene.ObjectCount(), objects);
}

INSTANTIATE_TEST_SUITE_P(Icons, PopupTest,
                         ::testing::Values(PopupCase{1, true, false, false}, PopupCase{2, false, true, false},
                                           PopupCase{3, false, false, true},
                                           PopupCase{0, false, false, false}),
                         [](const auto& row) {
                             const PopupCase& c = row.param;
                             return "Number" + std::to_string(c.num) +
                                    (c.dia     ? "Dia"
                                     : c.star  ? "Star"
                                     : c.fever ? "Fever"
                                               : "Nothing");
                         });

// A reward a panel pays is stored at once; its counter shows the old amount while the icons fly and
// the new one once they have landed, for diamonds, tickets and gold alike.
TEST_F(PlaySceneTest, PanelRewardsAreStoredAtOnceAndCountedInAsTheirIconsLand) {
    StoreLayout("0.0.1", 1);
    Load();
    Frames(2);
    CloseTutorial();
    Frames(30);
    DataController& data = DataController::Instance();
    auto shown = [](const char* counter) { return Obj(counter).GetComponent<engine::Text>()->shown(); };
    struct Case {
        const char* name;
        const char* counter;
        std::function<void()> pay;
        std::function<std::string()> stored;
    };
    const std::vector<Case> cases{
        {"new building card", "DiaDisplayer",
         [&] {
             data.LvPopupDia(7);
             data.OnClick_LvpopupClose();
         },
         [&] { return "x" + std::to_string(data.Dia()); }},
        {"video", "DiaDisplayer",
         [] {
             engine::SceneManager::active()
                 ->FindObjectOfType<AdMobManager>(true)
                 ->AdMobVideoPlay_B_RewardPanel_Ok();
         },
         [&] { return "x" + std::to_string(data.Dia()); }},
        {"tickets", "TicketDisplayer",
         [] {
             rewards::PayTicket(3);
             RewardTypeCreate_Ctrl::ShowPaid(RewardTypeCreate_Ctrl::RW_Type::Ticket, 3);
         },
         [&] { return "x" + std::to_string(data.Ticket()); }},
        {"gold", "goldDisplayer",
         [&] {
             data.gold(data.gold() + BigNumber(5000));
             RewardTypeCreate_Ctrl::ShowPaidGold(BigNumber(5000));
         },
         [&] { return BigIntegerCtrl_global::Get().ChangeMoney(data.gold()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frames(1);
        const std::string before = shown(c.counter);
        const std::string storedBefore = c.stored();
        c.pay();
        EXPECT_NE(c.stored(), storedBefore) << "stored at once";
        Frames(2);
        EXPECT_EQ(shown(c.counter), before) << "the counter waits for the icons";
        EXPECT_GT(engine::SceneManager::active()->FindAny("RewardIconRoot")->ChildCount(), 0);
        Frames(90); // 1.5 s: landed well before the hold would give up on them
        EXPECT_EQ(engine::SceneManager::active()->FindAny("RewardIconRoot")->ChildCount(), 0) << "all landed";
        EXPECT_EQ(shown(c.counter), c.stored());
        EXPECT_EQ(TextOf(c.counter), shown(c.counter));
    }
}

TEST_F(PlaySceneTest, TapPaysThePerTapGoldAndShowsIt) {
    PlayerPrefs::SetString(DataController::Keys::goldPerClick, "1234567");
    Load();
    Frames(1);
    BigNumber before = DataController::Instance().gold();
    Tap("ClickButton");
    EXPECT_EQ(DataController::Instance().gold() - before, BigNumber(1234567));
    auto* popup =
        engine::SceneManager::active()->FindAny("CanvasText")->GetComponentInChildren<FloatingText>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->damageText->text, "+ 1.234B");
}

TEST_F(PlaySceneTest, StaticInstancesAreTheScenesOwnAndClearedWithIt) {
    engine::Scene& scene = Load();
    Frames(1);
    auto inScene = [&](engine::Component* c) { return c && &c->gameObject().scene() == &scene; };
    EXPECT_TRUE(inScene(GM::instance));
    EXPECT_TRUE(inScene(DragAndDrop::instance));
    EXPECT_TRUE(inScene(Language_Ctrl::instance));
    ASSERT_TRUE(DataController::HasInstance());
    EXPECT_TRUE(inScene(&DataController::Instance()));
    // The rows reach the board through their own field, set with the scene.
    TileSavePosition* board = scene.FindObjectOfType<TileSavePosition>();
    for (auto* row : DataController::Instance().specialButtons)
        EXPECT_EQ(row->tileSavePosition, board);
    engine::SceneManager::UnloadAll();
    EXPECT_EQ(GM::instance, nullptr);
    EXPECT_EQ(DragAndDrop::instance, nullptr);
    EXPECT_EQ(Language_Ctrl::instance, nullptr);
    EXPECT_FALSE(DataController::HasInstance());
}

TEST_F(PlaySceneTest, ObjectsTheDriverReachesByNameExist) {
    Load();
    Frames(1);
    const char* names[] = {"goldDisplayer",
                           "goldPerSecDisplayer",
                           "Sp_goldPerSecDisplayer",
                           "TreeCountDisplayer",
                           "FeverTimerText",
                           "DiaDisplayer",
                           "TreeCoolMake",
                           "coolTreeCountText",
                           "ItemTreeMax",
                           "DownCooltimer",
                           "AutoItemOn",
                           "AutoCoolTimer",
                           "AutoTimerText",
                           "ClickButton",
                           "Warningbar",
                           "warningPopupPoint",
                           "Point_0",
                           "Point_1",
                           "RedCooltimer",
                           "timerText",
                           "feverbar",
                           "ExitSpecialSlider",
                           "countText",
                           "CanvasText",
                           "ItemButton_1/NameText",
                           "ItemButton_60/LevelText",
                           "ItemButton_60/GoldPerSecText",
                           "ItemButton_60/TreeCountText",
                           "ItemButton_60/itemBuyLcok",
                           "SpecialButton_0/NameText",
                           "SpecialButton_9/DiaCostText",
                           "SpecialButton_9/GoldPerSecText",
                           "SpecialButton_9/itemBuyLcok",
                           "SpecialButton_9/itemClear",
                           "SpecialButton_9/PurchaseItem"};
    for (const char* n : names)
        EXPECT_NE(engine::SceneManager::active()->FindAny(n), nullptr) << n;
    // The warning bar's children are exactly the messages, in order.
    engine::GameObject& bar = Obj("Warningbar");
    ASSERT_EQ(bar.ChildCount(), Language_Ctrl::kWarningCount);
    for (int n = 0; n < Language_Ctrl::kWarningCount; ++n)
        EXPECT_EQ(bar.GetChild(n)->name, "Warning_" + std::to_string(n));
    EXPECT_EQ(DataController::Instance().itemButtons.size(), 60u);
    for (std::size_t i = 0; i < 60; ++i)
        EXPECT_EQ(DataController::Instance().itemButtons[i]->level, int(i) + 1);
}

TEST_F(PlaySceneTest, InterfaceLeavesTheBoardAreaFree) {
    Load();
    Frames(1);
    CloseTutorial();
    Frames(1);
    // The middle band of the canvas belongs to the board (its lowest tile corner is at y -170);
    // warnings, pointers and the fever banner may float over it while they show, nothing else may.
    // The loading panel and the guide come and go, and let every press through; the tutorial owns
    // the screen while it shows and is closed first. The
    // calendar's button stands in the sky beyond the board's far right corner, clear of every tile.
    const engine::Rect board{-360, -180, 720, 570};
    auto passing = [](const engine::GameObject& o) {
        for (const engine::GameObject* p = &o; p; p = p->parent())
            if (p->name == "LoadingPanel" || p->name.rfind("Guidbar_", 0) == 0) return true;
        return false;
    };
    // The mini-game key floats at the left edge beside the board's top corner, in the sky.
    auto sideButton = [](const engine::GameObject& o) {
        for (const engine::GameObject* p = &o; p; p = p->parent())
            if (p->name.rfind("BoxGameKeyUse", 0) == 0) return true; // the button and its lip
        return false;
    };
    // The calendar's button sits in the sky past the board's far right corner.
    auto calendarButton = [](const engine::GameObject& o) {
        for (const engine::GameObject* p = &o; p; p = p->parent())
            if (p->name == "MainPanelOn") return true;
        return false;
    };
    for (const auto& item : engine::SceneManager::active()->ui().DrawList()) {
        engine::Rect r = item.graphic->CanvasRect();
        if (item.clipped || r.w <= 0 || r.h <= 0 || item.graphic->color.a <= 0) continue;
        if (passing(item.graphic->gameObject()) &&
            (!item.graphic->raycastTarget || item.graphic->gameObject().GetComponent<engine::Button>()))
            continue;
        if (sideButton(item.graphic->gameObject()) && r.x + r.w <= -230 && r.y >= 60) continue;
        if (calendarButton(item.graphic->gameObject())) continue;
        bool overlaps =
            r.x < board.x + board.w && board.x < r.x + r.w && r.y < board.y + board.h && board.y < r.y + r.h;
        EXPECT_FALSE(overlaps) << item.graphic->gameObject().name << " at y " << r.y << ".." << r.y + r.h;
    }
}

// The fever's reward panel shows the language's two texts, in either language.
TEST_F(PlaySceneTest, FeverRewardPanelShowsTheLanguagesTexts) {
    struct Case {
        const char* device;
        const char* title;
        const char* label;
    };
    for (const Case& c : {Case{"ko_KR.UTF-8", "골드 획득량 10배", "보상 받기"},
                          Case{"en_US.UTF-8", "10x gold per sec", "Get Reward"}}) {
        SCOPED_TRACE(c.device);
        engine::Device::OverrideLanguage(c.device);
        Load();
        Frames(1);
        EXPECT_EQ(TextOf("FeverReward/RewardText_0"), c.title);
        EXPECT_EQ(TextOf("FeverReward/AdMobVideoPlay_A_RewardPanel_Ok/RewardText_1"), c.label);
    }
    engine::Device::ClearOverride();
}

} // namespace
