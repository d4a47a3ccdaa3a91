// The roulette's weighted draw and its segments, the wheel and its spin counter, and the gift box on
// the same stored count.
#include "engine/Ads.h"
#include "engine/Audio.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rewards/DailyBonusController.h"
#include "rewards/GiftboxLoad_Ctrl.h"
#include "rewards/GiftboxTimer_Ctrl.h"
#include "rewards/ProbabilityController.h"
#include "rewards/RefillClock.h"
#include "rewards/RewardPay.h"
#include "rewards/RouleTimer_Ctrl.h"
#include "shell/GM.h"
#include "state/DataController.h"

#include "EngineReset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::DateTime;
using engine::PlayerPrefs;
using Keys = RouleTimer_Ctrl::Keys;

constexpr std::int64_t kFrameUs = 16'667;
const DateTime kNow = DateTime::FromCivil(2026, 5, 4, 12, 0, 0);

std::vector<BonusItem> Items(std::vector<float> percents, std::vector<float> angles = {}) {
    std::vector<BonusItem> out;
    for (std::size_t i = 0; i < percents.size(); ++i)
        out.push_back({static_cast<int>(i), percents[i], angles.empty() ? 60.0f * i : angles[i]});
    return out;
}

// ---- the draw ----

TEST(ProbabilityController, DrawsByWeightAtTheBoundaries) {
    struct Case {
        std::vector<float> percents; // in scene order
        double random;
        float chosenPercent; // weight of the segment drawn
    };
    const std::vector<Case> cases = {
        {{30, 50, 20}, 0.5, 50},                           // r = 0.5 ≤ 0.5: the 50 % segment, sorted first
        {{30, 50, 20}, 0.51, 30},                          // just past it: the next heaviest
        {{30, 50, 20}, 0.80, 30},                          // 0.8 - 0.5 = 0.3 ≤ 0.3
        {{30, 50, 20}, 0.95, 20}, {{30, 50, 20}, 0.0, 50}, // nothing drawn: the heaviest
        {{30, 50, 20}, 1.0, 20},                           // everything drawn: the lightest
        {{40, 40}, 0.5, 40}, // a total of 0.8 is scaled: r = 0.4 selects the first
        {{40, 40}, 0.51, 40},
    };
    for (const Case& c : cases) {
        auto items = Items(c.percents);
        const int d = ProbabilityController::ChoiceRandom(items, c.random);
        ASSERT_GE(d, 0) << c.random;
        EXPECT_EQ(items[static_cast<std::size_t>(d)].ProbabilityPercent, c.chosenPercent) << c.random;
    }
    // Sorted in place, heaviest first.
    auto items = Items({30, 50, 20});
    ProbabilityController::ChoiceRandom(items, 0.5);
    EXPECT_EQ(items[0].ID, 1);
    EXPECT_EQ(items[1].ID, 0);
    EXPECT_EQ(items[2].ID, 2);
    // With 40/40 the second of the two is reached past the first's share.
    auto even = Items({40, 40});
    const int second = ProbabilityController::ChoiceRandom(even, 0.6);
    EXPECT_EQ(second, 1);
}

TEST(ProbabilityController, SumsInDoubleSoAFullSetNeverFails) {
    // Ten tenths sum past 1 in single precision; the draw still serves every random value.
    const std::vector<float> tenths(10, 0.1f);
    float single = 0;
    for (float p : tenths)
        single += p;
    EXPECT_GT(single, 1.0f);
    for (double r : {0.0, 0.05, 0.5, 0.99999, 1.0}) {
        const int d = ProbabilityController::GetRandom(tenths, r);
        EXPECT_GE(d, 0) << r;
        EXPECT_LT(d, 10) << r;
    }
    EXPECT_EQ(ProbabilityController::GetRandom(tenths, 1.0), 9);
    // Zero weights are never drawn, not even by the rounding sliver at the end.
    EXPECT_EQ(ProbabilityController::GetRandom({0.5f, 0.5f, 0.0f}, 1.0), 1);
    EXPECT_EQ(ProbabilityController::GetRandom({0.0f, 1.0f}, 0.0), 1);
    // Past 1, or nothing at all: no draw.
    EXPECT_EQ(ProbabilityController::GetRandom({0.6f, 0.6f}, 0.5), -1);
    EXPECT_EQ(ProbabilityController::GetRandom({0.0f, 0.0f}, 0.5), -1);
    EXPECT_EQ(ProbabilityController::GetRandom({}, 0.5), -1);
}

TEST(ProbabilityController, ValidatesSegmentsWithATolerance) {
    struct Case {
        const char* name;
        std::vector<float> percents;
        bool valid;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"the game's set", {2, 35, 28, 20, 10, 5}, true},
        {"thirds rounded up", {33.3334f, 33.3334f, 33.3334f}, true},
        {"short of 100 is scaled", {40, 40}, true},
        {"past 100", {60, 50}, false},
        {"just past the tolerance", {50, 50.01f}, false},
        {"a negative weight", {110, -10}, false},
        {"not a number", {nan, 50}, false},
        {"all zero", {0, 0}, false},
        {"no segments", {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProbabilityController::Validate(Items(c.percents)).empty(), c.valid) << c.name;
    EXPECT_EQ(ProbabilityController::Validate(Items({60, 50})), ProbabilityController::kOverError);
}

TEST(RewardPay, AddsWithSaturation) {
    const int max = std::numeric_limits<int>::max();
    EXPECT_EQ(rewards::SaturatedAdd(max - 5, 50), max);
    EXPECT_EQ(rewards::SaturatedAdd(-3, 50), 47);
    EXPECT_EQ(rewards::SaturatedAdd(10, 5), 15);
}

TEST(RefillClock, ReadsTheStartAgainstAMovedClock) {
    EXPECT_EQ(refill::SecondsToCredit(kNow.AddSeconds(-90), kNow), 90);
    EXPECT_EQ(refill::SecondsToCredit(kNow.AddSeconds(3600), kNow), 0); // a daylight-saving step back
    EXPECT_EQ(refill::SecondsToCredit(kNow.AddSeconds(3 * 3600), kNow), 0);
    EXPECT_EQ(refill::SecondsToCredit(kNow.AddSeconds(31 * 86'400), kNow), std::nullopt);
    EXPECT_EQ(refill::SecondsToCredit(std::nullopt, kNow), std::nullopt);
    EXPECT_EQ(refill::DayCountdown(3723), "01:02:03");
    EXPECT_EQ(refill::DayCountdown(86'400), "23:59:59");
    EXPECT_EQ(refill::DayCountdown(-5), "00:00:00");
}

// ---- the wheel and its counter ----

// A scene with the store, the manager, the wheel with the game's six segments and its counter.
class RouletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        engine::Clock::Set(&clock);
        engine::Time::Reset();
        auto audio = std::make_unique<engine::NullAudio>();
        sound = audio.get();
        engine::Audio::SetBackend(std::move(audio));
        engine::SceneManager::Register("Elsewhere", [](engine::Scene&) {});
    }
    void TearDown() override {
        testing_support::ResetEngine();
        engine::Audio::SetBackend(nullptr);
        engine::Clock::Set(nullptr);
        PlayerPrefs::Use(nullptr);
    }

    void Load() {
        engine::SceneManager::Register("Wheel", [this](engine::Scene& s) {
            s.CreateObject("DataController").AddComponent<DataController>();
            s.CreateObject("GM").AddComponent<GM>();
            auto& wheelObj = s.CreateObject("Wheel");
            wheel = wheelObj.AddComponent<DailyBonusController>();
            wheel->BonusItems = segments;
            wheel->Arrow = &s.CreateObject("Arrow", &wheelObj).transform();
            wheel->Pointer = &s.CreateObject("Pointer", &wheelObj);
            wheel->RouleRewardButton = &s.CreateObject("RouleRewardButton", &wheelObj);
            wheel->RouleRewardButton->SetActive(false);
            wheel->SpineButton = s.CreateObject("SpineButton", &wheelObj).AddComponent<engine::Button>();
            wheel->BackButton = s.CreateObject("Back", &wheelObj).AddComponent<engine::Button>();
            wheel->RouleRewardText = s.CreateObject("Result", &wheelObj).AddComponent<engine::Text>();
            wheel->DiaIcon = &s.CreateObject("DiaIcon", &wheelObj);
            wheel->SpineSound = wheelObj.AddComponent<engine::AudioSource>();
            wheel->SpineSound->clip = "tick";
            wheel->ChoiceEndedSound = wheelObj.AddComponent<engine::AudioSource>();
            wheel->ChoiceEndedSound->clip = "stop";

            auto& timerObj = s.CreateObject("RouleTimer_Ctrl");
            timer = timerObj.AddComponent<RouleTimer_Ctrl>();
            timer->dailyBonusController = wheel;
            timer->MaxTime = 86'400;
            timer->Maxcount = 3;
            timer->AdsMaxcount = 5;
            timer->TimerText = s.CreateObject("TimerText").AddComponent<engine::Text>();
            timer->RouleWindow = &s.CreateObject("RouleWindow");
            auto& ads = s.CreateObject("AdsRoulePanel");
            for (const char* c : {"Offer", "Waiting", "SoldOut"})
                s.CreateObject(c, &ads);
            ads.SetActive(false);
            timer->AdsRoulePanel = &ads;
        });
        engine::SceneManager::LoadNow("Wheel");
        Frames(1);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::SceneManager::Frame(kFrameUs);
    }
    // Frames until the arrow stops; the game time it took.
    double SpinToEnd() {
        const double from = engine::Time::NowUs() / 1e6;
        for (int i = 0; i < 60 * 10 && wheel->Spinning(); ++i)
            Frames(1);
        return engine::Time::NowUs() / 1e6 - from;
    }
    int Stored(const char* key) { return PlayerPrefs::GetInt(key, -1); }
    int Dia() { return PlayerPrefs::GetInt(DataController::Keys::Dia, 0); }
    int Ticks() { return static_cast<int>(std::count(sound->played.begin(), sound->played.end(), "tick")); }
    int AdsChildShown() {
        if (!timer->AdsRoulePanel->activeSelf()) return -1;
        for (int i = 0; i < 3; ++i)
            if (timer->AdsRoulePanel->GetChild(i)->activeSelf()) return i;
        return -1;
    }

    engine::MemoryPrefs prefs;
    engine::ManualClock clock{kNow};
    engine::NullAudio* sound = nullptr;
    // Only the 0° segment can be drawn, so every spin is the two full turns paying 50.
    std::vector<BonusItem> segments = Items({100, 0, 0, 0, 0, 0});
    DailyBonusController* wheel = nullptr;
    RouleTimer_Ctrl* timer = nullptr;
};

TEST_F(RouletteTest, ASpinIsPaidOnceAndNothingIsSpentWhileTheWheelIsBusy) {
    Load();
    EXPECT_EQ(Stored(Keys::KEY_COUNT), 3); // first start: full
    EXPECT_EQ(timer->TimerText->text, "Full");
    timer->KeyUse();
    EXPECT_EQ(Stored(Keys::KEY_COUNT), 2);
    EXPECT_EQ(Stored(Keys::ADS_COUNT), 1);
    EXPECT_FALSE(wheel->SpineButton->interactable);
    EXPECT_FALSE(wheel->BackButton->interactable);
    EXPECT_FALSE(wheel->Pointer->activeSelf());
    Frames(30);
    timer->KeyUse(); // while it turns
    EXPECT_EQ(Stored(Keys::KEY_COUNT), 2);
    EXPECT_EQ(Stored(Keys::ADS_COUNT), 1);

    const double seconds = SpinToEnd();
    EXPECT_GT(seconds + 0.5, 3.8);
    EXPECT_LT(seconds + 0.5, 4.8);
    EXPECT_FLOAT_EQ(wheel->Arrow->rotation, 720);
    EXPECT_GE(Ticks(), 10); // one tick per 60 degrees of travel, fewer as it slows to a stop
    EXPECT_LE(Ticks(), 12);
    EXPECT_EQ(engine::Audio::lastOneShot(), "stop");
    EXPECT_TRUE(wheel->RouleRewardButton->activeSelf());
    EXPECT_EQ(wheel->RouleRewardText->text, "+50");
    EXPECT_TRUE(wheel->Pointer->activeSelf());

    timer->KeyUse(); // the result waits to be taken
    EXPECT_EQ(Stored(Keys::KEY_COUNT), 2);
    EXPECT_EQ(Dia(), 0);
    wheel->RouletteReward_Ok();
    EXPECT_EQ(Dia(), 50);
    EXPECT_EQ(wheel->RouleRewardText->text, "+0");
    EXPECT_TRUE(wheel->SpineButton->interactable);
    wheel->RouletteReward_Ok();
    EXPECT_EQ(Dia(), 50);
}

TEST_F(RouletteTest, AResultIsPaidWhenTheSceneGoesAway) {
    struct Case {
        const char* name;
        int frames; // after the spin starts
        bool take;  // the reward button pressed before the scene goes
        int dia;
    };
    const std::vector<Case> cases = {
        {"while the arrow turns", 60, false, 50},
        {"with the result shown", 400, false, 50},
        {"after the result was taken", 400, true, 50},
    };
    for (const Case& c : cases) {
        prefs.DeleteAll();
        Load();
        timer->KeyUse();
        Frames(c.frames);
        if (c.take) wheel->RouletteReward_Ok();
        engine::SceneManager::LoadNow("Elsewhere");
        EXPECT_EQ(Dia(), c.dia) << c.name;
    }
}

TEST_F(RouletteTest, RefusesBeforeSpendingAndOffersTheVideo) {
    // Segments that sum past 100 % never spin and never cost a spin.
    segments = Items({60, 50, 0, 0, 0, 0});
    Load();
    timer->KeyUse();
    EXPECT_FALSE(wheel->Spinning());
    EXPECT_EQ(Stored(Keys::KEY_COUNT), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::ADS_COUNT, 0), 0);

    segments = Items({100, 0, 0, 0, 0, 0});
    PlayerPrefs::SetInt(Keys::KEY_COUNT, 0);
    PlayerPrefs::SetInt(Keys::ADS_COUNT, 2);
    Load();
    timer->KeyUse(); // no spin left, videos left: the offer
    EXPECT_EQ(AdsChildShown(), 0);
    EXPECT_FALSE(wheel->Spinning());
    EXPECT_EQ(Stored(Keys::ADS_COUNT), 2);

    PlayerPrefs::SetInt(Keys::KEY_COUNT, 2);
    PlayerPrefs::SetInt(Keys::ADS_COUNT, 5);
    timer->AdsRoulePanel_Off();
    timer->KeyUse(); // the interval's spins are used up, even with spins left
    EXPECT_EQ(AdsChildShown(), 2);
    EXPECT_EQ(Stored(Keys::KEY_COUNT), 2);

    // The video's reward fills the wheel and spins it at once.
    PlayerPrefs::SetInt(Keys::KEY_COUNT, 0);
    PlayerPrefs::SetInt(Keys::ADS_COUNT, 2);
    timer->RewardVideo_Key();
    EXPECT_TRUE(wheel->Spinning());
    EXPECT_EQ(Stored(Keys::KEY_COUNT), 2);
    EXPECT_EQ(Stored(Keys::ADS_COUNT), 3);
    EXPECT_EQ(AdsChildShown(), -1);
}

TEST_F(RouletteTest, ChecksCreditOneSpinAndAFullCountStartsAFreshAllowance) {
    struct Case {
        const char* name;
        int count, ads;
        std::string start;
        int countAfter, adsAfter;
        std::string startAfter; // empty: unchanged
    };
    const std::string now = kNow.ToText();
    const std::string dayAgo = kNow.AddSeconds(-86'400).ToText();
    const std::string threeDaysAgo = kNow.AddSeconds(-3 * 86'400).ToText();
    const std::string hourAgo = kNow.AddSeconds(-3600).ToText();
    const std::vector<Case> cases = {
        {"a day away credits one", 1, 4, dayAgo, 2, 0, now},
        {"three days away still one", 0, 5, threeDaysAgo, 1, 0, now},
        {"within the interval nothing", 1, 2, hourAgo, 1, 2, ""},
        // The gift box filled the count: the used-up allowance must not refuse every spin.
        {"a full count resets the allowance", 3, 5, hourAgo, 3, 0, ""},
        {"a damaged start restarts, credits nothing", 1, 2, "yesterday", 1, 2, now},
        // The clock was set back: the later start stays until the clock passes it again.
        {"a start ahead stays, credits nothing", 1, 2, kNow.AddSeconds(2 * 86'400).ToText(), 1, 2, ""},
        {"a start far ahead restarts, credits nothing", 1, 2, kNow.AddSeconds(31 * 86'400).ToText(), 1, 2,
         now},
    };
    for (const Case& c : cases) {
        prefs.DeleteAll();
        PlayerPrefs::SetInt(Keys::KEY_COUNT, c.count);
        PlayerPrefs::SetInt(Keys::ADS_COUNT, c.ads);
        PlayerPrefs::SetString(Keys::KEYTimer, c.start);
        Load();
        EXPECT_EQ(Stored(Keys::KEY_COUNT), c.countAfter) << c.name;
        EXPECT_EQ(Stored(Keys::ADS_COUNT), c.adsAfter) << c.name;
        EXPECT_EQ(PlayerPrefs::GetString(Keys::KEYTimer), c.startAfter.empty() ? c.start : c.startAfter)
            << c.name;
    }
    // A count below the cap counts down the day from its start.
    prefs.DeleteAll();
    PlayerPrefs::SetInt(Keys::KEY_COUNT, 1);
    PlayerPrefs::SetString(Keys::KEYTimer, kNow.AddSeconds(-(3600 + 120 + 3)).ToText());
    Load();
    EXPECT_EQ(timer->TimerText->text, "22:57:57");
}

// ---- the gift box ----

class GiftboxTest : public RouletteTest {
protected:
    void LoadGift() {
        engine::SceneManager::Register("Gift", [this](engine::Scene& s) {
            s.CreateObject("DataController").AddComponent<DataController>();
            s.CreateObject("GM").AddComponent<GM>();
            auto& holder = s.CreateObject("GiftboxLoad_Ctrl");
            box = &s.CreateObject("giftbox", &holder);
            box->SetActive(false);
            gift = holder.AddComponent<GiftboxTimer_Ctrl>();
            gift->giftbox = box;
            gift->MaxTime = 86'400;
            gift->Maxcount = 3;
            load = holder.AddComponent<GiftboxLoad_Ctrl>();
            load->giftboxTimer_Ctrl = gift;
            load->dia = {1, 2, 3, 4, 5};
            load->tket = {10, 20, 30, 40, 50};
            load->GiftPopupPanel = &s.CreateObject("GiftPopupPanel");
            load->GiftPopupPanel->SetActive(false);
            load->BackBtn =
                s.CreateObject("giftbox_Close", load->GiftPopupPanel).AddComponent<engine::Button>();
            load->AdsBtn = &s.CreateObject("giftbox_AdsBtn", load->GiftPopupPanel);
            load->RewardBtn = &s.CreateObject("giftbox_RewardBtn", load->GiftPopupPanel);
            load->RewardBtn->SetActive(false);
        });
        engine::SceneManager::LoadNow("Gift");
        Frames(1);
    }
    GiftboxTimer_Ctrl* gift = nullptr;
    GiftboxLoad_Ctrl* load = nullptr;
    engine::GameObject* box = nullptr;
};

TEST_F(GiftboxTest, SpendsFromTheStoredCountNotACopy) {
    PlayerPrefs::SetInt(DataController::Keys::TreeLevelInt, 7);
    LoadGift();
    EXPECT_EQ(Stored(Keys::KEY_COUNT), 3);
    // The roulette spends two spins after the scene started.
    PlayerPrefs::SetInt(Keys::KEY_COUNT, 1);
    clock.Advance(600'000'000);
    gift->KeyUse();
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(Stored(Keys::KEY_COUNT), 0);
    // The first key from a full count started the interval, not this one.
    EXPECT_EQ(PlayerPrefs::GetString(Keys::KEYTimer), kNow.ToText());
    box->SetActive(false);
    gift->KeyUse(); // none left
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(Stored(Keys::KEY_COUNT), 0);
}

TEST_F(GiftboxTest, AppearsForLevelSevenWithAKey) {
    struct Case {
        const char* name;
        int level, keys;
        bool shows;
    };
    const std::vector<Case> cases = {
        {"level 7 with keys", 7, 3, true},
        {"level 6", 6, 3, false},
        {"no key left", 9, 0, false},
    };
    for (const Case& c : cases) {
        prefs.DeleteAll();
        PlayerPrefs::SetInt(DataController::Keys::TreeLevelInt, c.level);
        PlayerPrefs::SetInt(Keys::KEY_COUNT, c.keys);
        PlayerPrefs::SetString(Keys::KEYTimer, kNow.ToText());
        LoadGift();
        EXPECT_GE(load->giftTimer, GiftboxLoad_Ctrl::kEarliest) << c.name;
        EXPECT_LE(load->giftTimer, GiftboxLoad_Ctrl::kLatest) << c.name;
        const int before = static_cast<int>(load->giftTimer * 60) - 90; // a little short of it
        Frames(before);
        EXPECT_FALSE(box->activeSelf()) << c.name;
        EXPECT_EQ(Stored(Keys::KEY_COUNT), c.keys) << c.name;
        Frames(200);
        EXPECT_EQ(box->activeSelf(), c.shows) << c.name;
        EXPECT_EQ(Stored(Keys::KEY_COUNT), c.shows ? c.keys - 1 : c.keys) << c.name;
        Frames(61 * 60); // once per visit
        EXPECT_EQ(Stored(Keys::KEY_COUNT), c.shows ? c.keys - 1 : c.keys) << c.name;
    }
}

TEST_F(GiftboxTest, AnEarnedGiftIsTakenOnceAndNeverLost) {
    LoadGift();
    const int n = load->rewardNum;
    PlayerPrefs::SetInt(DataController::Keys::Dia, std::numeric_limits<int>::max() - 1);
    load->giftbox_Btn();
    EXPECT_EQ(GM::Instance().backnum(), GM::Panel::Giftbox);
    load->giftbox_AdsComplete();
    EXPECT_FALSE(load->BackBtn->interactable);
    load->giftbox_Close(); // refused: the gift waits to be taken
    EXPECT_TRUE(load->GiftPopupPanel->activeSelf());
    load->giftbox_RewardBtn();
    EXPECT_EQ(PlayerPrefs::GetInt(DataController::Keys::Dia), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetInt(DataController::Keys::Ticket), load->tket[static_cast<std::size_t>(n)]);
    EXPECT_FALSE(load->GiftPopupPanel->activeSelf());
    EXPECT_EQ(GM::Instance().BackObjPanel(), nullptr);
    load->giftbox_RewardBtn();
    EXPECT_EQ(PlayerPrefs::GetInt(DataController::Keys::Ticket), load->tket[static_cast<std::size_t>(n)]);

    // Earned and the scene goes: paid on the way out.
    prefs.DeleteAll();
    LoadGift();
    const int m = load->rewardNum;
    load->giftbox_Btn();
    load->giftbox_AdsComplete();
    engine::SceneManager::LoadNow("Elsewhere");
    EXPECT_EQ(PlayerPrefs::GetInt(DataController::Keys::Dia), m + 1);
    EXPECT_EQ(PlayerPrefs::GetInt(DataController::Keys::Ticket), 10 * (m + 1));
}

} // namespace
