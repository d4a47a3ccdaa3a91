// Panels that own the screen, on the board scene as the game builds it: each one alone over a full
// board takes every press aimed at a HUD button and draws above the whole HUD; panels due together
// open one after another in the queue's order; the back key acts on the panel on top only.
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvents.h"
#include "state/DataController.h"

#include "PlaySceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct PanelCase {
    const char* name;
    const char* panel; // the object whose showing opens it
};

const PanelCase kPanels[] = {
    {"Tutorial", "DialoguePanel"},
    {"Options", "OptionPanel"},
    {"ExitQuestion", "ExitPanel"},
    {"Review", "ReviewPanel"},
    {"RandomBox", "RandomCasePanel"},
    {"NewBuildingCard", "LvPopup"},
    {"StarLevel", "TLvUpPanel"},
    {"ShareAndReview", "ShareReviewPanel"},
    {"LevelUpItem", "TreeLvupPanel"},
    {"Roulette", "RouleWindow"},
    {"GiftBox", "GiftPopupPanel"},
    {"Calendar", "DailyMainPanel"},
    {"VideoReward", "PopupCanvas/RewardPanel"},
    {"ShopVideoReward", "ShopDiaRewardPanel"},
    {"OfflineReward", "OfflinePanel"},
    {"OfflineTripled", "OfflineAdsPanel"},
};

class ModalPanelTest : public PlaySceneTest, public ::testing::WithParamInterface<PanelCase> {
protected:
    static void Press(engine::Vec2 screen) {
        engine::Input::PointerDown(screen);
        Frames(1);
        engine::Input::PointerUp(screen);
        Frames(1);
    }
};

TEST_P(ModalPanelTest, TakesEveryPressAimedAtTheHudAndDrawsAboveIt) {
    StoreFullBoard();
    engine::Scene& scene = Load();
    Frames(1);
    const std::string panelName = GetParam().panel;
    if (panelName != "DialoguePanel") CloseTutorial();
    Frames(1);
    engine::GameObject& panel = Obj(panelName);
    panel.SetActive(true);
    Frames(1);
    ASSERT_TRUE(panel.activeInHierarchy());

    // Every HUD button counts its clicks; none may come while the panel shows.
    struct Watched {
        engine::GameObject* button;
        int clicks = 0;
    };
    std::vector<Watched> hud;
    for (auto* b : Obj("Canvas").GetComponentsInChildren<engine::Button>(false))
        hud.push_back({&b->gameObject()});
    ASSERT_GT(hud.size(), 10u);
    for (auto& w : hud)
        w.button->GetComponent<engine::Button>()->AddListener([&w] { ++w.clicks; });

    // Drawn above every HUD graphic: the panel's first graphic comes after the HUD's last.
    const auto list = scene.ui().DrawList();
    std::size_t lastHud = 0, firstPanel = list.size();
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::GameObject& o = list[i].graphic->gameObject();
        if (o.IsChildOf(Obj("Canvas"))) lastHud = i;
        if (firstPanel == list.size() && (&o == &panel || o.IsChildOf(panel))) firstPanel = i;
    }
    EXPECT_LT(lastHud, firstPanel);

    for (auto& w : hud) {
        if (!w.button->activeInHierarchy()) continue;
        // A press on one of the panel's own buttons may close it: it opens again for the next press.
        if (!panel.activeInHierarchy()) {
            panel.SetActive(true);
            Frames(1);
        }
        engine::Rect r = engine::UiRect(*w.button);
        Press(engine::Canvas::CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2}));
        EXPECT_EQ(w.clicks, 0) << w.button->name;
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, ModalPanelTest, ::testing::ValuesIn(kPanels),
                         [](const ::testing::TestParamInfo<PanelCase>& row) {
                             return std::string(row.param.name);
                         });

class ModalQueueTest : public PlaySceneTest {
protected:
    static std::vector<std::string> ShownOf(const std::vector<std::string>& names) {
        std::vector<std::string> out;
        for (const auto& n : names)
            if (Shown(n)) out.push_back(n);
        return out;
    }
    static void Back() {
        engine::Input::KeyDown(engine::Key::Back);
        Frames(1);
        engine::Input::KeyUp(engine::Key::Back);
        engine::Input::EndFrame();
    }
};

TEST_F(ModalQueueTest, PanelsDueTogetherOpenOneAtATimeMostUrgentFirstThenInTheirOrder) {
    Load();
    Frames(1);
    CloseTutorial();
    Frames(1);
    // Three panels in one frame, none asked for by a press: the reward card goes first, then the
    // two windows in the order they came.
    const std::vector<std::string> names{"OptionPanel", "LvPopup", "ExitPanel"};
    for (const auto& n : names)
        Obj(n).SetActive(true);
    Frames(1);
    EXPECT_EQ(ShownOf(names), std::vector<std::string>{"LvPopup"});
    Tap("OnClick_LvpopupClose");
    Frames(1);
    EXPECT_EQ(ShownOf(names), std::vector<std::string>{"OptionPanel"});
    Tap("OptionWindow_Close");
    Frames(1);
    EXPECT_EQ(ShownOf(names), std::vector<std::string>{"ExitPanel"});
    Tap("ExitPanel_No");
    Frames(2);
    EXPECT_TRUE(ShownOf(names).empty());
}

TEST_F(ModalQueueTest, ANewSaveShowsTheTutorialFirstAndTheWaitingRewardAfterIt) {
    DataController::Instance().LvPopupDia(15); // a level reward not yet taken
    Load();
    Frames(2);
    EXPECT_TRUE(Shown("DialoguePanel"));
    EXPECT_FALSE(Shown("LvPopup"));
    Tap("EndDialogue");
    Frames(1);
    EXPECT_TRUE(Shown("LvPopup"));
}

TEST_F(ModalQueueTest, BackClosesOnlyThePanelOnTop) {
    Load();
    Frames(1);
    CloseTutorial();
    Frames(1);
    Tap("OptionWindow_Open");
    Tap("ReviewWindow_Open"); // a press on the options opens the review over them
    Frames(1);
    ASSERT_TRUE(Shown("ReviewPanel"));
    ASSERT_TRUE(Shown("OptionPanel"));
    Back(); // the review has no number with the manager: its own back action, or nothing
    EXPECT_TRUE(Shown("OptionPanel"));
    EXPECT_FALSE(Shown("ExitPanel"));
    Tap("ReviewWindow_Close");
    Frames(1);
    Back();
    EXPECT_FALSE(Shown("OptionPanel"));
    EXPECT_FALSE(Shown("ExitPanel"));
    Back();
    EXPECT_TRUE(Shown("ExitPanel"));
}

TEST_F(ModalQueueTest, BackLeavesTheLevelUpChoiceBeforeAnythingElse) {
    StoreLayout("3.3.1", 1);
    Load();
    Frames(1);
    CloseTutorial();
    Tap("Tap_C_Btn");
    Tap("BtnChoice");
    Frames(1);
    ASSERT_TRUE(Shown("CancelBtn"));
    Back();
    EXPECT_FALSE(Shown("CancelBtn"));
    EXPECT_FALSE(Shown("Choicetext"));
    EXPECT_FALSE(Shown("ExitPanel"));
    Back(); // nothing left to cancel: the exit question
    EXPECT_TRUE(Shown("ExitPanel"));
}

} // namespace
