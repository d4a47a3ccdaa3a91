// Rewarded videos on the board through the desktop's video services: how each way a video can end
// pays (or does not), the second service after three empty shows, videos paying only the component
// that showed them, a listener that is gone, the cool-down ring and the reward amounts.
#include "engine/Ads.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/simulated/SimulatedAds.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "minigame/AdMobBoxMini.h"
#include "minigame/DiaMiniCtrl.h"
#include "scenes/PlayScene.h"
#include "shell/AdMobManager.h"
#include "shell/AdsCooltimer.h"
#include "state/DataController.h"

#include "EngineReset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using engine::PlayerPrefs;
using engine::SimulatedAds;

namespace {

constexpr std::int64_t kFrameUs = 16667;

SimulatedAds& Service() {
    // One service for the whole run, polled once per frame as the game does.
    static SimulatedAds* ads = [] {
        auto* a = new SimulatedAds(1);
        engine::SceneManager::AddFrameService([a] { a->Poll(); });
        return a;
    }();
    return *ads;
}

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        Service().Reset({});
        engine::Ads::Use(&Service(), &Service());
        testing_support::ResetEngine();
        scenes::RegisterScenes();
    }
    void TearDown() override {
        testing_support::ResetEngine();
        Service().Reset({});
        engine::Ads::Use(nullptr, nullptr);
        PlayerPrefs::Use(nullptr);
    }

    void LoadBoard(const std::string& mode = "") {
        if (!mode.empty()) {
            ASSERT_TRUE(Service().SetMode(mode));
        }
        engine::SceneManager::LoadNow("Play_01");
        // A new save opens on the tutorial, which owns the screen until it is closed.
        if (auto* end = engine::SceneManager::active()->FindAny("EndDialogue"))
            engine::SceneManager::active()->ui().Tap(*end);
        Seconds(1); // the first video loads
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::SceneManager::Frame(kFrameUs);
    }
    static void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60))); }
    static AdMobManager& Manager() {
        return *engine::SceneManager::active()->FindObjectOfType<AdMobManager>(true);
    }
    static bool Shown(const std::string& name) {
        auto* o = engine::SceneManager::active()->FindAny(name);
        return o && o->activeInHierarchy();
    }

    engine::MemoryPrefs prefs;
};

TEST_F(AdsTest, EachEndingOfTheFeverVideoPaysOrNot) {
    struct Case {
        const char* mode;
        bool pays;
    };
    for (Case c : {Case{"normal", true}, Case{"early", false}, Case{"late", true}, Case{"never", false},
                   Case{"thread", true}}) {
        SetUp();
        LoadBoard(c.mode);
        Manager().AdMobVideoPlay_A();
        EXPECT_TRUE(Service().showing()) << c.mode;
        EXPECT_TRUE(engine::SceneManager::activeFrozen()) << c.mode;
        Seconds(3.5f);
        EXPECT_FALSE(Service().showing()) << c.mode;
        EXPECT_FALSE(engine::SceneManager::activeFrozen()) << c.mode;
        EXPECT_EQ(Shown("FeverReward"), c.pays) << c.mode;
        EXPECT_EQ(Manager().ItemType, c.pays ? 0 : 1) << c.mode << ": an unpaid request stays pending";
        EXPECT_TRUE(Service().IsLoaded() || Service().mode().fill > 0)
            << "the next video loads after a close";
        TearDown();
    }
}

TEST_F(AdsTest, ThreeEmptyShowsLoadAgainAndTheFourthIsTheSecondServices) {
    LoadBoard("nofill");
    const int loadsBefore = Service().loads();
    for (int i = 0; i < 3; ++i) {
        Manager().AdMobVideoPlay_A();
        EXPECT_FALSE(Service().showing());
        Seconds(1);
    }
    EXPECT_EQ(Service().loads(), loadsBefore + 3);
    EXPECT_EQ(Manager().adMobcount(), 3);
    Manager().AdMobVideoPlay_A();
    EXPECT_TRUE(Service().showing()) << "the second service serves";
    EXPECT_EQ(Manager().adMobcount(), 0);
    Seconds(3.5f);
    EXPECT_TRUE(Shown("FeverReward"));
}

TEST_F(AdsTest, ASkippedSecondServiceVideoPaysNothingAndKeepsTheRequest) {
    LoadBoard("nofill");
    ASSERT_TRUE(Service().SetMode("second-skipped"));
    for (int i = 0; i < 4; ++i) {
        Manager().AdMobVideoPlay_A();
        Seconds(1);
    }
    Seconds(3);
    EXPECT_FALSE(Shown("RewardPanel"));
    EXPECT_EQ(Manager().ItemType, 1);
}

TEST_F(AdsTest, AVideoPaysOnlyTheComponentThatShowedIt) {
    LoadBoard();
    ASSERT_NE(DiaMiniCtrl::instance, nullptr);
    AdMobBoxMini* mini = DiaMiniCtrl::instance->adMobBoxMini;
    ASSERT_NE(mini, nullptr);
    Manager().AdMobVideoPlay_B();
    Seconds(3.5f);
    EXPECT_TRUE(Shown("DiaReward"));
    EXPECT_EQ(mini->Rewardint, 0) << "the board's video is not the mini-game's";
    EXPECT_FALSE(DiaMiniCtrl::instance->Adsbool);

    // The diamonds are paid once, however long the panel waits.
    Seconds(2);
    Manager().AdMobVideoPlay_B_RewardPanel_Ok();
    Seconds(1);
    EXPECT_EQ(PlayerPrefs::GetInt(DataController::Keys::Dia), AdMobManager::kDiamondReward);
    EXPECT_FALSE(Shown("RewardPanel"));
    EXPECT_TRUE(Shown("AdsCooltimer_1"));
}

TEST_F(AdsTest, AVideoWhoseRequesterHasGoneDeliversNothing) {
    LoadBoard();
    Manager().AdMobVideoPlay_A();
    ASSERT_TRUE(Service().showing());
    // The board goes away under the video (a scene load); the card runs on in the persistent scene.
    engine::SceneManager::LoadNow("BoxStacker");
    Seconds(3.5f);
    EXPECT_FALSE(Service().showing());
    EXPECT_EQ(DiaMiniCtrl::instance->adMobBoxMini->Rewardint, 0);
}

TEST_F(AdsTest, TheFeverVideoIsNotShownWhileAFeverRuns) {
    LoadBoard();
    DataController::Instance().feverbool = true;
    Manager().AdMobVideoPlay_A();
    EXPECT_FALSE(Service().showing());
    EXPECT_EQ(Manager().ItemType, 0);
}

TEST_F(AdsTest, TheRandomBoxVideoRefusesAFullBoard) {
    LoadBoard();
    auto& data = DataController::Instance();
    data.AllTreeCount = data.maxAllTree();
    Manager().AdMobVideoPlay_C();
    EXPECT_FALSE(Service().showing());
    EXPECT_TRUE(Shown("Warning_1"));
    EXPECT_TRUE(Shown("Point_1"));
}

TEST_F(AdsTest, TheCoolDownRingCountsDownAndUncoversTheButton) {
    LoadBoard();
    engine::GameObject& holder = engine::SceneManager::active()->CreateObject("Ring");
    auto* ring = holder.AddComponent<AdsCooltimer>();
    auto& fill = engine::SceneManager::active()->CreateObject("RingFill", &holder);
    ring->itemSlider = fill.AddComponent<engine::Image>();
    ring->timer = holder.AddComponent<engine::Text>();
    ring->updateTime = 90;
    Frames(1); // starts: the length is taken
    ring->canSlider = true;
    Frames(1);
    EXPECT_EQ(ring->timer->text, "01:29");
    Seconds(44.98f);
    EXPECT_NEAR(ring->itemSlider->fillAmount, 0.5f, 0.01f);
    Seconds(46);
    EXPECT_FALSE(holder.activeSelf());
    EXPECT_FLOAT_EQ(ring->updateTime, 90) << "ready for the next reward";

    // A ring without a length ends at once.
    engine::GameObject& empty = engine::SceneManager::active()->CreateObject("EmptyRing");
    auto* none = empty.AddComponent<AdsCooltimer>();
    Frames(1);
    none->canSlider = true;
    Frames(1);
    EXPECT_FALSE(empty.activeSelf());
}

TEST(AdRewardAmount, IsAPositiveWholeNumber) {
    struct Case {
        double amount;
        int expected;
    };
    for (Case c : {Case{1, 1}, Case{2.5, 2}, Case{0, 1}, Case{-3, 1}, Case{std::nan(""), 1},
                   Case{1e12, std::numeric_limits<int>::max()}}) {
        EXPECT_EQ(AdMobManager::RewardAmount(c.amount), c.expected) << c.amount;
    }
}

} // namespace
