// The refill counters' device-clock rules and the offline reward's one pending offer.
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/ui/Text.h"
#include "rewards/GiftboxTimer_Ctrl.h"
#include "rewards/GoHomeTimerCtrl.h"
#include "rewards/KeyTimer_Ctrl.h"
#include "rewards/OfflineTimerCtrl.h"
#include "rewards/RefillClock.h"
#include "rewards/RouleTimer_Ctrl.h"
#include "rewards/ShopDiaAdsTimer_Ctrl.h"
#include "scenes/PlayScene.h"
#include "state/DataController.h"

#include "EngineReset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::DateTime;
using engine::PlayerPrefs;

const DateTime kMorning = DateTime::FromCivil(2026, 5, 1, 10, 0, 0);

TEST(RefillClock, AStartAheadOfTheClockCountsNothingAndFarAheadRestarts) {
    struct Case {
        std::int64_t startOffset; // start - now, seconds
        refill::Elapsed kind;
        std::int64_t seconds;
    };
    const std::vector<Case> cases = {
        {0, refill::Elapsed::Counted, 0},
        {-100, refill::Elapsed::Counted, 100},
        {-86'400, refill::Elapsed::Counted, 86'400},
        {10, refill::Elapsed::Counted, 0},              // a few seconds back
        {3600, refill::Elapsed::Counted, 0},            // a daylight-saving hour
        {2 * 86'400, refill::Elapsed::Counted, 0},      // set back two days: nothing passed, the start stays
        {30 * 86'400, refill::Elapsed::Counted, 0},     // the last step that keeps the start
        {30 * 86'400 + 1, refill::Elapsed::Restart, 0}, // further is damage, or a clock once years ahead
        {400 * 86'400, refill::Elapsed::Restart, 0},
    };
    for (const Case& c : cases) {
        const auto e = refill::Since(kMorning.AddSeconds(static_cast<double>(c.startOffset)), kMorning);
        EXPECT_EQ(e.kind, c.kind) << c.startOffset;
        EXPECT_EQ(e.seconds, c.seconds) << c.startOffset;
    }
}

TEST(RefillClock, TheDayCountdownStaysWithinOneDay) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {86'400, "23:59:59"}, // right after a restart, not 00:00:00
        {86'399, "23:59:59"}, {3723, "01:02:03"}, {1, "00:00:01"},
        {0, "00:00:00"},      {-5, "00:00:00"},   {200'000, "23:59:59"},
    };
    for (const auto& [remaining, text] : cases)
        EXPECT_EQ(refill::DayCountdown(remaining), text) << remaining;
}

TEST(RefillClock, IntervalsAreAtLeastASecondAndAtMostTheirLimit) {
    EXPECT_DOUBLE_EQ(refill::ValidInterval(15, 15, 86'400, "t"), 15);
    EXPECT_DOUBLE_EQ(refill::ValidInterval(0, 15, 86'400, "t"), 1);
    EXPECT_DOUBLE_EQ(refill::ValidInterval(-3, 15, 86'400, "t"), 1);
    EXPECT_DOUBLE_EQ(refill::ValidInterval(90'000, 15, 86'400, "t"), 86'400);
    EXPECT_DOUBLE_EQ(refill::ValidInterval(std::nan(""), 15, 86'400, "t"), 15);
    EXPECT_DOUBLE_EQ(refill::ValidInterval(INFINITY, 15, 86'400, "t"), 15);
}

TEST(KeyTimer, CreditsWholeIntervalsUpToFifty) {
    EXPECT_EQ(KeyTimer_Ctrl::WholeIntervals(14, 15), 0);
    EXPECT_EQ(KeyTimer_Ctrl::WholeIntervals(15, 15), 1);
    EXPECT_EQ(KeyTimer_Ctrl::WholeIntervals(112, 15), 7); // 7.5 intervals: the half is lost
    EXPECT_EQ(KeyTimer_Ctrl::WholeIntervals(60 * 15, 15), 50);
    EXPECT_EQ(KeyTimer_Ctrl::WholeIntervals(0, 1), 0);
}

// One counter on a scene of its own, with a stored state and a device clock at kMorning.
class CounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        engine::Clock::Set(&clock);
        engine::Time::Reset();
        engine::SceneManager::Register("CounterTest", [this](engine::Scene& scene) {
            auto& o = scene.CreateObject("ShopDiaAdsTimer_Ctrl");
            counter = o.AddComponent<ShopDiaAdsTimer_Ctrl>();
            counter->KeyName = "Test";
            counter->MaxTime = 86'400;
            counter->Maxcount = 5;
            counter->AdsMaxcount = 5;
            counter->bar_0countText = scene.CreateObject("count").AddComponent<engine::Text>();
            counter->TimerText = scene.CreateObject("timer").AddComponent<engine::Text>();
        });
    }
    void TearDown() override {
        testing_support::ResetEngine();
        engine::Clock::Set(nullptr);
        PlayerPrefs::Use(nullptr);
    }
    void Open() {
        engine::SceneManager::LoadNow("CounterTest");
        engine::SceneManager::Frame(1000); // every Start
    }

    engine::MemoryPrefs prefs;
    engine::ManualClock clock{kMorning};
    ShopDiaAdsTimer_Ctrl* counter = nullptr;
};

TEST_F(CounterTest, TheStoredStartDecidesTheRefillAndOnlyAStartFarAheadRestartsIt) {
    struct Case {
        const char* what;
        std::optional<std::string> start; // nothing: the key is absent
        int count, uses;                  // after the check
        bool restarted;                   // the start is now
        const char* timer;
    };
    const std::string day = kMorning.AddSeconds(-86'400).ToText();
    const std::vector<Case> cases = {
        {"a day ago: full again", day, 5, 0, true, " "},
        {"a second short of the day", kMorning.AddSeconds(-86'399).ToText(), 0, 5, false, "00:00:01"},
        {"an hour ahead: nothing passed", kMorning.AddSeconds(3600).ToText(), 0, 5, false, "23:59:59"},
        {"two days ahead: nothing passed", kMorning.AddSeconds(2 * 86'400).ToText(), 0, 5, false, "23:59:59"},
        {"a year ahead: a new interval", kMorning.AddSeconds(365 * 86'400.0).ToText(), 0, 5, true,
         "23:59:59"},
        {"no start", std::nullopt, 0, 5, true, "23:59:59"},
        {"damaged start", std::string("01/05/2026 10:00"), 0, 5, true, "23:59:59"},
    };
    for (const Case& c : cases) {
        SetUp();
        PlayerPrefs::SetInt("KEY_COUNTTest", 0);
        PlayerPrefs::SetInt("ADS_COUNTTest", 5);
        if (c.start) PlayerPrefs::SetString("KEYTimerTest", *c.start);
        Open();
        EXPECT_EQ(PlayerPrefs::GetInt("KEY_COUNTTest"), c.count) << c.what;
        EXPECT_EQ(PlayerPrefs::GetInt("ADS_COUNTTest"), c.uses) << c.what;
        const std::string start = PlayerPrefs::GetString("KEYTimerTest");
        if (c.restarted)
            EXPECT_EQ(start, kMorning.ToText()) << c.what;
        else
            EXPECT_EQ(start, *c.start) << c.what;
        EXPECT_EQ(counter->TimerText->text, c.timer) << c.what;
        TearDown();
    }
}

TEST_F(CounterTest, AUseIsRefusedWhenTheIntervalsUsesAreSpentEvenWithUnitsLeft) {
    PlayerPrefs::SetInt("KEY_COUNTTest", 3);
    PlayerPrefs::SetInt("ADS_COUNTTest", 5);
    PlayerPrefs::SetString("KEYTimerTest", kMorning.ToText());
    Open();
    EXPECT_FALSE(counter->TryKeyUse());
    EXPECT_EQ(PlayerPrefs::GetInt("KEY_COUNTTest"), 3);
    PlayerPrefs::SetInt("ADS_COUNTTest", 2);
    EXPECT_TRUE(counter->TryKeyUse());
    EXPECT_EQ(PlayerPrefs::GetInt("KEY_COUNTTest"), 2);
    EXPECT_EQ(counter->bar_0countText->text, "3/5");
    // A use at full count after the day is granted and starts the next interval full.
    PlayerPrefs::SetInt("KEY_COUNTTest", 5);
    PlayerPrefs::SetInt("ADS_COUNTTest", 0);
    clock.Advance(86'400'000'000LL);
    EXPECT_TRUE(counter->TryKeyUse());
    EXPECT_EQ(PlayerPrefs::GetInt("KEY_COUNTTest"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("ADS_COUNTTest"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("KEYTimerTest"), kMorning.AddSeconds(86'400).ToText());
}

// The gift box's keys on a scene of their own: spent keys come back exactly when the interval since
// the stored start has passed, not a second earlier, at a start and while the countdown runs.
class GiftboxKeysTest : public ::testing::Test {
protected:
    static constexpr int kInterval = 86'400;
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        engine::Clock::Set(&clock);
        engine::Time::Reset();
        engine::SceneManager::Register("GiftboxKeys", [this](engine::Scene& scene) {
            keys = scene.CreateObject("GiftboxTimer_Ctrl").AddComponent<GiftboxTimer_Ctrl>();
            keys->MaxTime = kInterval;
            keys->Maxcount = 3;
        });
    }
    void TearDown() override {
        testing_support::ResetEngine();
        engine::Clock::Set(nullptr);
        PlayerPrefs::Use(nullptr);
    }
    // One key spent `ago` seconds before now, then the scene opened.
    void OpenSpent(std::int64_t ago) {
        PlayerPrefs::SetInt(RouleTimer_Ctrl::Keys::KEY_COUNT, 2);
        PlayerPrefs::SetString(RouleTimer_Ctrl::Keys::KEYTimer, kMorning.AddSeconds(double(-ago)).ToText());
        engine::SceneManager::LoadNow("GiftboxKeys");
        engine::SceneManager::Frame(1000); // every Start
    }
    // One second of frames; the device clock moves with them.
    void Second() {
        for (int i = 0; i < 60; ++i)
            engine::SceneManager::Frame(16'667);
    }
    int Stored() { return PlayerPrefs::GetInt(RouleTimer_Ctrl::Keys::KEY_COUNT); }

    engine::MemoryPrefs prefs;
    engine::ManualClock clock{kMorning};
    GiftboxTimer_Ctrl* keys = nullptr;
};

TEST_F(GiftboxKeysTest, AStartAtExactlyTheIntervalRefillsASecondEarlierDoesNot) {
    struct Case {
        std::int64_t ago;
        int count;
        const char* timer;
    };
    for (const Case& c :
         {Case{kInterval - 1, 2, "00:00:01"}, Case{kInterval, 3, "Full"}, Case{kInterval + 1, 3, "Full"}}) {
        SetUp();
        OpenSpent(c.ago);
        EXPECT_EQ(Stored(), c.count) << c.ago;
        EXPECT_EQ(keys->Timer, c.timer) << c.ago;
        TearDown();
    }
}

TEST_F(GiftboxKeysTest, TheCountdownRefillsAtExactlyTheInterval) {
    OpenSpent(kInterval - 2);
    EXPECT_EQ(keys->Timer, "00:00:02");
    Second();
    EXPECT_EQ(Stored(), 2);
    EXPECT_EQ(keys->Timer, "00:00:01");
    Second();
    EXPECT_EQ(Stored(), 3);
    EXPECT_EQ(keys->Timer, "Full");
}

// The board as the game builds it, four level-2 buildings earning 12 gold a second, back after the
// offline interval.
class OfflineTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        engine::Clock::Set(&clock);
        testing_support::ResetEngine();
        scenes::RegisterScenes();
        PlayerPrefs::SetString("TileListQuarrytop", "0.0.2,1.0.2,2.0.2,3.0.2");
        PlayerPrefs::SetInt("ObjChildCountQuarrytop", 4);
        PlayerPrefs::SetInt("TreeLevelIntQuarrytop", 2);
        PlayerPrefs::SetString("OfflineTimerStrQuarrytop", kMorning.AddSeconds(-5 * 3600).ToText());
        engine::SceneManager::LoadNow("Play_01");
        Frames(1);
        offline = OfflineTimerCtrl::instance;
    }
    void TearDown() override {
        testing_support::ResetEngine();
        engine::Clock::Set(nullptr);
        PlayerPrefs::Use(nullptr);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::SceneManager::Frame(16'667);
    }
    // Gold gained by one call, the income loops left out.
    template <typename F> std::string Paid(F&& call) {
        const BigNumber before = DataController::Instance().gold();
        call();
        return (DataController::Instance().gold() - before).ToString();
    }

    engine::MemoryPrefs prefs;
    engine::ManualClock clock{kMorning};
    OfflineTimerCtrl* offline = nullptr;
};

TEST_F(OfflineTest, TakesBeforeTheAmountsExistPayNothingAndTheOfferStaysOpen) {
    ASSERT_NE(offline, nullptr);
    EXPECT_EQ(offline->offer(), OfflineTimerCtrl::Offer::Filling);
    EXPECT_EQ(PlayerPrefs::GetString("OfflineTimerStrQuarrytop"), kMorning.ToText())
        << "restarted at the check";
    EXPECT_EQ(Paid([&] { offline->OffPanel_Off(); }), "0");
    EXPECT_EQ(Paid([&] {
                  offline->AdsRewardPanel_On();
                  offline->AdsRewardPanel_Off();
              }),
              "0");
    Frames(61);
    ASSERT_EQ(offline->offer(), OfflineTimerCtrl::Offer::Base);
    EXPECT_EQ(Paid([&] { offline->OffPanel_Off(); }), "6000");
    // Taken: a late video and every further take pay nothing.
    EXPECT_EQ(Paid([&] {
                  offline->OffPanel_Off();
                  offline->AdsRewardPanel_On();
                  offline->AdsRewardPanel_Off();
              }),
              "0");
    EXPECT_EQ(offline->offer(), OfflineTimerCtrl::Offer::None);
}

TEST_F(OfflineTest, TheTripledRewardReplacesTheBaseOnceAndShutsTheBaseTake) {
    Frames(61);
    offline->AdsRewardPanel_On();
    EXPECT_EQ(offline->offText_2->text, "18A");
    EXPECT_EQ(Paid([&] { offline->OffPanel_Off(); }), "0");
    offline->AdsRewardPanel_On(); // a second report of the same video changes nothing
    EXPECT_EQ(Paid([&] { offline->AdsRewardPanel_Off(); }), "18000");
    EXPECT_EQ(Paid([&] {
                  offline->AdsRewardPanel_Off();
                  offline->OffPanel_Off();
              }),
              "0");
}

// The device clock set back two days and right again, in one running game and between runs: every
// timer keeps its later start while the clock is behind, so it credits only the minutes that truly
// passed, never the two days of the round trip.
TEST(ClockBackAndForth, EveryTimerCreditsOnlyTheTimeThatPassed) {
    struct Case {
        const char* timer;
        std::function<void()> store;    // a timer that has just started its interval
        std::function<bool()> credited; // whether it paid for the interval
    };
    const std::string now = kMorning.ToText();
    auto scene = [] { return engine::SceneManager::active(); };
    const std::vector<Case> cases = {
        {"roulette",
         [&] {
             PlayerPrefs::SetInt(RouleTimer_Ctrl::Keys::KEY_COUNT, 1);
             PlayerPrefs::SetString(RouleTimer_Ctrl::Keys::KEYTimer, now);
         },
         [] { return PlayerPrefs::GetInt(RouleTimer_Ctrl::Keys::KEY_COUNT) != 1; }},
        {"generator",
         [&] {
             PlayerPrefs::SetInt(DataController::Keys::currentCoolTree, 0);
             PlayerPrefs::SetString(KeyTimer_Ctrl::kStartKey, now);
         },
         [] { return PlayerPrefs::GetInt(DataController::Keys::currentCoolTree) != 0; }},
        {"mini-game key",
         [&] {
             PlayerPrefs::SetInt(DataController::Keys::BoxGameKey, 0);
             PlayerPrefs::SetString("BoxGameKEYTimerStr", now);
         },
         [] { return PlayerPrefs::GetInt(DataController::Keys::BoxGameKey) != 0; }},
        {"shop videos",
         [&] {
             PlayerPrefs::SetInt("KEY_COUNTShopDia", 0);
             PlayerPrefs::SetInt("ADS_COUNTShopDia", 5);
             PlayerPrefs::SetString("KEYTimerShopDia", now);
         },
         [] { return PlayerPrefs::GetInt("KEY_COUNTShopDia") != 0; }},
        {"offline reward", [&] { PlayerPrefs::SetString("OfflineTimerStrQuarrytop", now); },
         [&] { return OfflineTimerCtrl::instance->Fullbool; }},
        {"away timer", [&] { PlayerPrefs::SetString("GoHomeTimerStrQuarrytop", now); },
         [&] {
             auto* away = scene()->FindObjectOfType<GoHomeTimerCtrl>(true);
             away->RefilKey();
             return away->Fullbool;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        engine::MemoryPrefs prefs;
        engine::ManualClock clock{kMorning};
        PlayerPrefs::Use(&prefs);
        engine::Clock::Set(&clock);
        engine::SceneManager::UnloadAll();
        engine::SceneManager::ClearRegistry();
        scenes::RegisterScenes();
        PlayerPrefs::SetInt("ReviewYesCheckQuarrytop", 1);
        c.store();
        const auto load = [] {
            engine::SceneManager::LoadNow("Play_01");
            engine::SceneManager::Frame(16'667);
        };
        load();
        EXPECT_FALSE(c.credited()) << "at the start";
        clock.Advance(-172'800LL * 1'000'000);
        load();
        EXPECT_FALSE(c.credited()) << "with the clock two days back";
        clock.Advance(172'800LL * 1'000'000);
        load();
        EXPECT_FALSE(c.credited()) << "with the clock right again";
        engine::SceneManager::UnloadAll();
        engine::SceneManager::ClearRegistry();
        engine::Clock::Set(nullptr);
        PlayerPrefs::Use(nullptr);
    }
}

} // namespace
