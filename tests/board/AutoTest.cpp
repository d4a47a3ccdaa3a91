// The auto merge: a run for one diamond, its moves, its duration bar, and its end.
#include "BoardFixture.h"

#include "board/AutoCooltimer.h"
#include "board/CoolTimer.h"
#include "engine/IsoWorld.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "state/DataController.h"

#include <gtest/gtest.h>

namespace {

class AutoTest : public BoardFixture {
protected:
    void Board(const std::string& layout, int count, int dia) {
        prefs.SetInt(DataController::Keys::Dia, dia);
        Stored(layout, count);
        Load();
        Wait(0.6f);
    }
    std::string TimerText() const { return hud.AutoTimerText->GetComponent<engine::Text>()->text; }
};

TEST_F(AutoTest, ARunCostsOneDiamondAndSlidesTheSecondOfThePairOntoTheFirst) {
    Board("0.0.1,1.0.2,2.0.1,3.0.2", 4, 3);
    scan().AutoItemOn();
    EXPECT_EQ(DataController::Instance().Dia(), 2);
    EXPECT_TRUE(DataController::Instance().AutoRutinebool);
    EXPECT_TRUE(hud.AutoCoolTimer->activeSelf());
    scan().AutoItemOn(); // a running run is not bought twice
    EXPECT_EQ(DataController::Instance().Dia(), 2);
    Wait(0.9f);
    EXPECT_EQ(Layout(), "0.0.1,1.0.2,2.0.1,3.0.2");
    Wait(0.4f); // the first move starts after one step and merges child 2 into child 0
    EXPECT_EQ(Layout(), "0.0.2,1.0.2,3.0.2");
    EXPECT_EQ(pool().ChildCount(), 1);
    EXPECT_EQ(StoredLayout(), "0.0.2,1.0.2,3.0.2");
    Wait(1.0f);
    EXPECT_EQ(Layout(), "0.0.3,3.0.2");
}

TEST_F(AutoTest, WithoutDiamondsTheRunRefusesWithWarningFour) {
    Board("0.0.1,1.0.1", 2, 0);
    scan().AutoItemOn();
    EXPECT_FALSE(DataController::Instance().AutoRutinebool);
    EXPECT_EQ(ShownWarning(), 4);
    EXPECT_EQ(DataController::Instance().Dia(), 0);
}

TEST_F(AutoTest, TheDurationTextShowsElapsedSecondsAndDisappearsWhenTimeIsUp) {
    Board("0.0.1", 1, 1);
    scan().AutoItemOn();
    for (int k = 0; k < 13; ++k)
        engine::SceneManager::Frame(250'000);
    EXPECT_EQ(TimerText(), "3.25");
    EXPECT_TRUE(hud.AutoTimerText->activeInHierarchy());
    // The bar fills along the smooth step: 3.25 of 10 s.
    float t = 0.325f;
    EXPECT_NEAR(hud.AutoCoolTimer->GetComponent<engine::Image>()->fillAmount, t * t * (3 - 2 * t), 1e-5);
    for (int k = 0; k < 28; ++k)
        engine::SceneManager::Frame(250'000);
    EXPECT_FALSE(hud.AutoCoolTimer->activeSelf());
    EXPECT_FALSE(hud.AutoTimerText->activeSelf());
    EXPECT_FALSE(DataController::Instance().AutoRutinebool);
}

TEST_F(AutoTest, NoPairStillEndsEachMoveWithASave) {
    Board("0.0.1,1.0.2", 2, 1);
    prefs.SetString(TileSavePosition::Keys::TileList, "9.9.9");
    scan().AutoItemOn();
    Wait(1.1f);
    EXPECT_EQ(StoredLayout(), "0.0.1,1.0.2");
}

TEST_F(AutoTest, TimeUpDuringASlidePutsTheBuildingBackOnItsOwnTile) {
    // Steps of 0.5 s and a far pair: the slide that starts at 0.5 s takes 0.64 s, and the run's
    // time (0.9 s) is found up at the step of 1.0 s, while child 1 is on its way.
    prefs.SetFloat(DataController::Keys::AutoTimer, 0.9f);
    prefs.SetFloat(DataController::Keys::AutoCoroutineTime, 0.5f);
    Board("0.0.1,9.9.1", 2, 1);
    scan().AutoItemOn();
    Wait(0.8f);
    auto* goal = board().gameObject().GetChild(1)->GetComponent<engine::IsoObject>();
    ASSERT_LT(goal->position().x, 9.0f) << "the slide has not started";
    Wait(0.3f);
    EXPECT_FALSE(DataController::Instance().AutoRutinebool);
    EXPECT_EQ(Layout(), "0.0.1,9.9.1");
    EXPECT_TRUE(OneBuildingPerTile());
    EXPECT_EQ(StoredLayout(), "0.0.1,9.9.1");
    EXPECT_FALSE(Info(*board().gameObject().GetChild(0)).dropbool);
    EXPECT_EQ(pointer().target, nullptr);
}

TEST_F(AutoTest, TheStepBarRefillsEveryCoolTime) {
    Board("0.0.1", 1, 0);
    auto& step = *hud.AutoCoolTimer->Find("AutoStepBar");
    auto* timer = step.GetComponent<CoolTimer>();
    auto* slider = step.GetComponent<engine::Slider>();
    hud.AutoCoolTimer->SetActive(true);
    timer->updateTime = 0;
    timer->coolTime = 1;
    engine::SceneManager::Frame(250'000);
    EXPECT_NEAR(slider->value(), 0.15625f, 1e-5); // s(0.25)
    engine::SceneManager::Frame(250'000);
    EXPECT_NEAR(slider->value(), 0.5f, 1e-5);
    engine::SceneManager::Frame(500'000);
    EXPECT_FLOAT_EQ(timer->updateTime, 0); // full, and again from empty
    engine::SceneManager::Frame(250'000);
    EXPECT_NEAR(slider->value(), 0.15625f, 1e-5);
}

} // namespace
