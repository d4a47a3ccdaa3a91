// The stacking game played through its scene: drops timed to the dropper build a tower, a fall offers
// one continue below the score limit and ends the game above it, the countdown ends the offer, the
// result buttons and the doubled reward, the continue's score penalty, and the bridge paying the
// diamonds once on the board.
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/ui/Text.h"
#include "minigame/Box.h"
#include "minigame/BoxGameController.h"
#include "minigame/BoxSpawner.h"
#include "minigame/DiaMiniCtrl.h"
#include "scenes/PlayScene.h"
#include "shell/LoadingCooltimer.h"
#include "state/DataController.h"

#include "RecordingPrefs.h"

#include "EngineReset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using engine::PlayerPrefs;

namespace {

constexpr std::int64_t kFrameUs = 16667;

class StackingGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        testing_support::ResetEngine();
        scenes::RegisterScenes();
        engine::SceneManager::LoadNow("BoxStacker");
        Frames(1);
    }
    void TearDown() override {
        testing_support::ResetEngine();
        PlayerPrefs::Use(nullptr);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::SceneManager::Frame(kFrameUs);
    }
    static void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60))); }
    static BoxGameController& Game() { return *BoxGameController::instance; }
    static BoxSpawner& Dropper() { return *Game().boxSpawner->GetComponent<BoxSpawner>(); }
    static float DropperX() { return Game().boxSpawner->transform().position().x; }
    static bool Shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }
    static std::string TextOf(engine::Text* t) { return t ? t->text : "<none>"; }

    // A tap on the screen away from every button, as a finger drops the box.
    static void Tap() {
        engine::Input::PointerDown({540, 700});
        Frames(1);
        engine::Input::PointerUp({540, 700});
        Frames(1);
    }
    // Waits for the dropper to be ready and near `x`, then drops and lets the box settle.
    static void DropAt(float x) {
        for (int i = 0; i < 600 && (Dropper().waiting || std::abs(DropperX() - x) > 0.09f); ++i)
            Frames(1);
        Tap();
        Seconds(2.5f);
    }

    engine::MemoryPrefs prefs;
};

TEST_F(StackingGameTest, DropsOverTheTowerStackAndScoreOnePointEach) {
    float lastTop = -100;
    for (int i = 1; i <= 8; ++i) {
        DropAt(0);
        EXPECT_EQ(Game().CurrentScore, i);
        EXPECT_EQ(TextOf(Game().PlayScoreText), std::to_string(i));
        EXPECT_GE(Game().highestPoint, lastTop);
        lastTop = Game().highestPoint;
    }
    EXPECT_GT(Game().highestPoint, 0.0f) << "eight boxes reach above the centre line";
    EXPECT_FALSE(Game().gameOverbool);
    EXPECT_EQ(Game().OneMoreCount, 0);
    EXPECT_EQ(Game().boxObjects.size(), 80u) << "the pool is enough; nothing was made during play";
    EXPECT_EQ(Game().scene().physics().bodyCount(), 8u);
    // The view keeps the dropper 4 units over the tower.
    EXPECT_GE(Game().boxSpawner->transform().position().y, Game().highestPoint + 3.9f);
}

TEST_F(StackingGameTest, AFallBelowTheLimitOffersOneContinueAndAboveItEndsTheGame) {
    DropAt(0);
    ASSERT_EQ(Game().CurrentScore, 1);
    DropAt(Dropper().maxWidth); // misses the platform
    EXPECT_TRUE(Shown(Game().AdsOneMorePanel));
    EXPECT_EQ(Game().OneMoreCount, 1);
    EXPECT_FALSE(Game().gameOverbool);
    EXPECT_EQ(TextOf(Game().AdsOneMoreText_1), "Continue");

    // The countdown runs out: the game ends, and the score becomes the mini-game diamonds.
    Seconds(5.5f);
    EXPECT_TRUE(Game().gameOverbool);
    EXPECT_FALSE(Shown(Game().AdsOneMorePanel));
    EXPECT_TRUE(Shown(Game().gameOverCanvas));
    EXPECT_EQ(PlayerPrefs::GetInt(DiaMiniCtrl::Keys::MiniDia), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(BoxGameController::Keys::BoxBestScore), 1);
}

TEST_F(StackingGameTest, AtTheScoreLimitAFallEndsTheGameAtOnce) {
    Game().SetScore(BoxGameController::kContinueScoreLimit);
    DropAt(-Dropper().maxWidth);
    EXPECT_TRUE(Game().gameOverbool);
    EXPECT_EQ(Game().OneMoreCount, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(DiaMiniCtrl::Keys::MiniDia), BoxGameController::kContinueScoreLimit);
}

TEST_F(StackingGameTest, TheResultOffersTheDoublingFromTwoPointsAndDoublesOnce) {
    struct Case {
        int score;
        bool doubling;
    };
    for (Case c : {Case{1, false}, Case{2, true}}) {
        Game().SetScore(c.score);
        Game().Result_Score();
        EXPECT_EQ(Game().LobbyCenBtn->activeSelf(), !c.doubling) << c.score;
        EXPECT_EQ(Game().AdsBtn->activeSelf(), c.doubling) << c.score;
    }

    Game().SetScore(7);
    Game().GameOver();
    DiaMiniCtrl::instance->Adsbool = true; // the doubling video has paid
    Frames(1);
    EXPECT_EQ(Game().CurrentScore, 14);
    EXPECT_EQ(TextOf(Game().CurrentScoreText), "14");
    EXPECT_EQ(PlayerPrefs::GetInt(DiaMiniCtrl::Keys::MiniDia), 14);
    EXPECT_EQ(PlayerPrefs::GetInt(BoxGameController::Keys::BoxBestScore), 7) << "the best is not doubled";
    EXPECT_TRUE(Shown(Game().LobbyCenBtn));
    Frames(1);
    EXPECT_EQ(Game().CurrentScore, 14) << "one video doubles once";
}

TEST_F(StackingGameTest, AContinueTakesBackOnlyBoxesThatLandedAndStillFall) {
    DropAt(0);
    DropAt(0);
    ASSERT_EQ(Game().CurrentScore, 2);
    // Two boxes on their way out: one had landed (and slid off), one never touched anything.
    auto& landed = *Game().boxObjects[0];
    auto& missed = *Game().GetBoxObject();
    missed.SetActive(true);
    landed.tag = missed.tag = "OutOfBounds";
    Game().RemoveOutOfBoundsBoxes();
    EXPECT_EQ(Game().CurrentScore, 1);
    EXPECT_FALSE(landed.activeSelf());
    EXPECT_FALSE(missed.activeSelf());
}

TEST_F(StackingGameTest, AfterTheEndLandingBoxesScoreNothing) {
    DropAt(0);
    Game().GameOver();
    auto& box = *Game().boxObjects[0];
    box.SetActive(false);
    box.SetActive(true); // as a box still falling when the game ended lands now
    box.GetComponent<Box>()->collidedState = false;
    Game().IncrementScore();
    EXPECT_EQ(Game().CurrentScore, 1);
}

TEST_F(StackingGameTest, TheBoardPaysTheMiniGameDiamondsOnce) {
    Game().SetScore(9);
    Game().GameOver();
    ASSERT_EQ(PlayerPrefs::GetInt(DiaMiniCtrl::Keys::MiniDia), 9);
    Game().MainGameOn();
    Frames(3);
    ASSERT_EQ(engine::SceneManager::active()->name(), "Play_01");
    EXPECT_EQ(PlayerPrefs::GetInt(DataController::Keys::Dia), 9);
    EXPECT_EQ(PlayerPrefs::GetInt(DiaMiniCtrl::Keys::MiniDia), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(DiaMiniCtrl::Keys::GQLoadingPanelFirstCheck), 1);

    // Another board load pays nothing more; the bridge itself is the same one.
    DiaMiniCtrl* bridge = DiaMiniCtrl::instance;
    engine::SceneManager::LoadNow("Play_01");
    Frames(3);
    EXPECT_EQ(PlayerPrefs::GetInt(DataController::Keys::Dia), 9);
    EXPECT_EQ(DiaMiniCtrl::instance, bridge);
}

TEST_F(StackingGameTest, ThePayoutAndTheClearingOfThePendingDiamondsLandTogether) {
    Game().SetScore(7);
    Game().GameOver();
    testing_support::RecordingPrefs watch(prefs);
    PlayerPrefs::Use(&watch);
    Game().MainGameOn();
    Frames(3);
    PlayerPrefs::Use(&prefs);
    ASSERT_EQ(PlayerPrefs::GetInt(DataController::Keys::Dia), 7);
    // One batch holds both writes: a kill lands before both or after both, never between.
    const int paid = watch.GroupOf(DataController::Keys::Dia);
    EXPECT_GT(paid, 0);
    EXPECT_EQ(watch.GroupOf(DiaMiniCtrl::Keys::MiniDia), paid);
}

TEST_F(StackingGameTest, TheReturnRaisesTheLoadingPanelAgainAndItsBarRefills) {
    DiaMiniCtrl& bridge = *DiaMiniCtrl::instance;
    ASSERT_TRUE(bridge.LoadingPanel && bridge.SliderObj && bridge.GQLoadingPanel);
    auto& bar = *bridge.SliderObj->GetComponent<LoadingCooltimer>();
    Seconds(1.5f);
    ASSERT_FALSE(Shown(bridge.LoadingPanel)); // the first one has filled and gone

    for (int visit = 0; visit < 2; ++visit) {
        Game().MainGameOn();
        EXPECT_TRUE(Shown(bridge.LoadingPanel));
        EXPECT_TRUE(bar.canSlider);
        EXPECT_EQ(bar.updateTime, 0.0f);
        // The guide comes with the first return ever, and never again.
        EXPECT_EQ(Shown(bridge.GQLoadingPanel), visit == 0);
        Frames(3);
        EXPECT_EQ(engine::SceneManager::active()->name(), "Play_01");
        EXPECT_TRUE(Shown(bridge.LoadingPanel));
        Seconds(1);
        EXPECT_FALSE(Shown(bridge.LoadingPanel));
        bridge.GQLoadingPanel->SetActive(false);
        engine::SceneManager::LoadNow("BoxStacker");
        Frames(1);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(DiaMiniCtrl::Keys::GQLoadingPanelFirstCheck), 1);
}

} // namespace
