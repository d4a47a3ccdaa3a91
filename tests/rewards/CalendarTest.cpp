// The daily calendar against the real time server on 127.0.0.1, and the flying reward icons.
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "rewards/DailyRewardCtrl.h"
#include "rewards/DailybarInfo.h"
#include "rewards/PHPTimeLoad.h"
#include "rewards/RewardIconMove.h"
#include "rewards/RewardTypeCreate_Ctrl.h"
#include "server/TimeServer.h"
#include "state/DataController.h"

#include "RecordingPrefs.h"

#include "EngineReset.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using engine::DateTime;
using engine::GameObject;
using engine::PlayerPrefs;

const DateTime kServerStart = DateTime::FromCivil(2026, 3, 1, 9, 0, 0);
constexpr const char* kDia = DataController::Keys::Dia;
constexpr const char* kTicket = DataController::Keys::Ticket;

std::string BarKey(int day) {
    return "Day " + std::to_string(day + 1) + "_Typeint" + "Quarrytop";
}

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        engine::Clock::Set(&device);
        engine::Time::Reset();
        server.SetTime(kServerStart);
        server.SetMoving(false);
        ASSERT_TRUE(server.Start(0));
        static bool polled = false;
        if (!polled) engine::SceneManager::AddFrameService(engine::WebRequest::Poll);
        polled = true;
        engine::SceneManager::Register("CalendarTest", [this](engine::Scene& scene) { Build(scene); });
    }
    void TearDown() override {
        engine::SceneManager::UnloadAll();
        engine::WebRequest::Shutdown();
        testing_support::ResetEngine();
        server.Stop();
        engine::Clock::Set(nullptr);
        PlayerPrefs::Use(nullptr);
    }

    void Build(engine::Scene& scene) {
        scene.CreateObject("DataController").AddComponent<DataController>();
        auto& daily = scene.CreateObject("DailyRewardCtrl");
        timeLoad = daily.AddComponent<PHPTimeLoad>();
        timeLoad->url = url;
        ctrl = daily.AddComponent<DailyRewardCtrl>();
        timeLoad->DailyStart = [c = ctrl] { c->DailyStart(); };
        timeLoad->timerText = scene.CreateObject("timerText").AddComponent<engine::Text>();
        auto& panel = scene.CreateObject("DailyMainPanel");
        auto& bars = scene.CreateObject("parentbar", &panel);
        for (int d = 0; d < 8; ++d) {
            auto& bar = scene.CreateObject("Dailybar_" + std::to_string(d), &bars);
            bar.AddComponent<engine::Image>();
            auto* info = bar.AddComponent<DailybarInfo>();
            info->daystr = "Day " + std::to_string(d + 1);
            info->rewardcount = DailyRewardCtrl::kDayDia[static_cast<std::size_t>(d)];
            info->RewardColor = engine::Color::Rgb(0xffb938);
        }
        ctrl->parentbar = &bars;
        ctrl->barList.assign(8, nullptr);
        ctrl->RewardBtn = &scene.CreateObject("RewardBtn", &panel);
        ctrl->RewardBtn->AddComponent<engine::Button>();
        ctrl->CloseBtn = &scene.CreateObject("CloseBtn", &panel);
        ctrl->RewardPanel = &scene.CreateObject("RewardPanel", &panel);
        ctrl->RewardText = scene.CreateObject("RewardText", ctrl->RewardPanel).AddComponent<engine::Text>();
        ctrl->RewardPanel->SetActive(false);
        ctrl->DailyMainPanel = &panel;
        panel.SetActive(false);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::WebRequest::WaitIdle(std::chrono::seconds(10));
            engine::SceneManager::Frame(16'667);
        }
    }
    // A new scene, past the automatic opening 1 s after its start.
    void Open() {
        engine::SceneManager::LoadNow("CalendarTest");
        Frames(70);
    }
    void Claim() {
        ctrl->RewardBtn_On();
        ctrl->RewardPanelBtn_OK();
    }
    bool Shown(GameObject* o) const { return o && o->activeInHierarchy(); }
    bool TakeReady() const {
        return Shown(ctrl->RewardBtn) && ctrl->RewardBtn->GetComponent<engine::Button>()->interactable;
    }
    int Dia() { return PlayerPrefs::GetInt(kDia); }

    testing_support::RecordingPrefs prefs;
    engine::ManualClock device{kServerStart};
    timeserver::TimeServer server;
    std::string url = "";
    PHPTimeLoad* timeLoad = nullptr;
    DailyRewardCtrl* ctrl = nullptr;
};

// A damaged index never reads past the bars: below the range it is the first day, above it the
// calendar is finished and stays closed without asking the server.
TEST_F(CalendarTest, DamagedDayIndexIsTheFirstDayOrFinished) {
    url = server.Url();
    struct Case {
        int stored;
        bool opens;
    };
    for (Case c : {Case{-1, true}, Case{-1000, true}, Case{9, false}, Case{1 << 30, false}}) {
        prefs.DeleteAll();
        PlayerPrefs::SetInt(PHPTimeLoad::kDayIndexKey, c.stored);
        const auto asked = server.requests();
        Open();
        EXPECT_EQ(Shown(ctrl->DailyMainPanel), c.opens) << c.stored;
        EXPECT_EQ(server.requests() - asked, c.opens ? 1u : 0u) << c.stored;
        Claim();
        EXPECT_EQ(Dia(), c.opens ? 3 : 0) << c.stored << ": the first day pays, a finished one nothing";
        // The claim asks the server too: its request is answered before the next case counts.
        engine::WebRequest::WaitIdle(std::chrono::seconds(10));
    }
}

// The diamonds, the bar's mark and (on the last day) the finished index are one write group; a day
// already claimed pays nothing however often its confirm is pressed.
TEST_F(CalendarTest, ClaimPaysOnceWithItsMarkInOneWrite) {
    url = server.Url();
    for (int day : {0, 6, 7}) {
        prefs.DeleteAll();
        PlayerPrefs::SetInt(PHPTimeLoad::kDayIndexKey, day);
        PlayerPrefs::SetString(PHPTimeLoad::kStartKey, "2026-03-01 08:00:00");
        Open();
        ASSERT_TRUE(TakeReady()) << day;
        Claim();
        ctrl->RewardPanelBtn_OK();
        ctrl->RewardBtn_On();
        ctrl->RewardPanelBtn_OK();
        EXPECT_EQ(Dia(), DailyRewardCtrl::kDayDia[static_cast<std::size_t>(day)]) << day;
        EXPECT_EQ(PlayerPrefs::GetInt(BarKey(day)), 1) << day;
        const int group = prefs.GroupOf(kDia);
        EXPECT_GT(group, 0) << day;
        EXPECT_EQ(prefs.GroupOf(BarKey(day)), group) << day;
        if (day == 7) {
            EXPECT_EQ(PlayerPrefs::GetInt(PHPTimeLoad::kDayIndexKey), 8);
            EXPECT_EQ(prefs.GroupOf(PHPTimeLoad::kDayIndexKey), group);
        }
        EXPECT_TRUE(Shown(ctrl->CloseBtn)) << day;
        EXPECT_FALSE(Shown(ctrl->RewardBtn)) << day;
    }

    // A bar marked in an earlier session is refused even if the panel offered it.
    prefs.DeleteAll();
    PlayerPrefs::SetInt(PHPTimeLoad::kDayIndexKey, 3);
    PlayerPrefs::SetString(PHPTimeLoad::kStartKey, "2026-03-01 08:00:00");
    Open();
    PlayerPrefs::SetInt(BarKey(3), 1);
    ctrl->RewardPanelBtn_OK();
    EXPECT_EQ(Dia(), 0);
}

// Until the server has answered, the bars may be a day behind: the take button waits and the panel can
// be closed. A day found while the panel is open shows at once, and only that day pays.
TEST_F(CalendarTest, TakeWaitsForTheDayCheckAndANewDayRefreshesThePanel) {
    PlayerPrefs::SetInt(PHPTimeLoad::kDayIndexKey, 2);
    PlayerPrefs::SetString(PHPTimeLoad::kStartKey, "2026-02-27 09:00:00");
    Open(); // no server yet
    EXPECT_FALSE(Shown(ctrl->DailyMainPanel)) << "no automatic opening before the check";
    ctrl->MainPanelOn();
    EXPECT_TRUE(Shown(ctrl->RewardBtn));
    EXPECT_FALSE(TakeReady());
    EXPECT_TRUE(Shown(ctrl->CloseBtn));
    Claim();
    EXPECT_EQ(Dia(), 0);

    url = server.Url();
    Open(); // two days since the start: one day more, the second lost
    EXPECT_EQ(PlayerPrefs::GetInt(PHPTimeLoad::kDayIndexKey), 3);
    EXPECT_TRUE(TakeReady());
    Claim();
    Claim();
    EXPECT_EQ(Dia(), 12);

    // The period runs out while the panel stays open: the check asks again then, and the panel offers
    // the new day without being reopened.
    server.Shift(86'340 + 30);
    Open();
    EXPECT_FALSE(Shown(ctrl->DailyMainPanel)) << "a claimed day does not open the calendar by itself";
    ctrl->MainPanelOn();
    EXPECT_EQ(timeLoad->timerText->text, "00H 00M remain...");
    EXPECT_FALSE(Shown(ctrl->RewardBtn));
    server.Shift(30);
    Frames(60 * 31);
    EXPECT_EQ(PlayerPrefs::GetInt(PHPTimeLoad::kDayIndexKey), 4);
    EXPECT_TRUE(TakeReady());
    Claim();
    EXPECT_EQ(Dia(), 12 + 15);
}

TEST_F(CalendarTest, DoubledClaimPaysTheDoubledRowOnce) {
    url = server.Url();
    PlayerPrefs::SetInt(PHPTimeLoad::kDayIndexKey, 7);
    PlayerPrefs::SetString(PHPTimeLoad::kStartKey, "2026-03-01 08:00:00");
    Open();
    ctrl->Adsbool = true;
    ctrl->RewardBtn_On();
    EXPECT_EQ(ctrl->RewardText->text, "x 200");
    ctrl->RewardPanelBtn_OK();
    EXPECT_EQ(Dia(), 200);
    EXPECT_FALSE(ctrl->Adsbool);
}

// --- reward icons, in world units ---

class RewardIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        engine::Time::Reset();
        engine::SceneManager::Register("Icons", [this](engine::Scene& scene) {
            scene.CreateObject("DataController").AddComponent<DataController>();
            dia = &Counter(scene, "DiaCounter", RewardIconMove::kDiaTag, {4, 0});
            ticket = &Counter(scene, "TicketCounter", RewardIconMove::kTicketTag, {4, 0});
            auto& burstObj = scene.CreateObject("Burst");
            burst = burstObj.AddComponent<RewardTypeCreate_Ctrl>();
            burst->UiRoot = &scene.CreateObject("IconRoot");
            burst->RWicons = {Icon(), Icon(), Icon()};
            burst->RWtargets = {dia, ticket, dia};
        });
        engine::SceneManager::LoadNow("Icons");
        Frames(1);
    }
    void TearDown() override {
        testing_support::ResetEngine();
        PlayerPrefs::Use(nullptr);
    }
    static GameObject& Counter(engine::Scene& s, const char* name, const char* tag, engine::Vec2 at) {
        auto& o = s.CreateObject(name);
        o.tag = tag;
        o.transform().localPosition = {at.x, at.y, 0};
        o.AddComponent<engine::Collider2D>()->size = {0.5f, 0.5f};
        return o;
    }
    static engine::Prefab Icon() {
        return [](engine::Scene& s, GameObject* parent) -> GameObject& {
            auto& o = s.CreateObject("Icon", parent);
            o.AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
            auto* c = o.AddComponent<engine::Collider2D>();
            c->size = {0.2f, 0.2f};
            c->isTrigger = true;
            o.AddComponent<RewardIconMove>();
            return o;
        };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::SceneManager::Frame(16'667);
    }
    int Icons() const { return burst->UiRoot->ChildCount(); }

    engine::MemoryPrefs prefs;
    GameObject* dia = nullptr;
    GameObject* ticket = nullptr;
    RewardTypeCreate_Ctrl* burst = nullptr;
};

// Four units from the counter at eight a second: a tenth of a second's wait, then half a second of
// flight. Both counters sit on the same spot, so the icon touches two in one step and pays once.
TEST_F(RewardIconTest, IconArrivesAfterItsFlightAndPaysOnceForTwoCounters) {
    burst->RWcount = 1;
    burst->RWtansform = {{0, 0}};
    burst->RwStart();
    ASSERT_EQ(Icons(), 1);
    Frames(6 + 24); // 0.5 s: still on its way
    EXPECT_EQ(Icons(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(kDia) + PlayerPrefs::GetInt(kTicket), 0);
    Frames(12); // by 0.7 s it has landed
    EXPECT_EQ(Icons(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(kDia) + PlayerPrefs::GetInt(kTicket), 1);
}

// Counters at the largest count stay there instead of wrapping to negative.
TEST_F(RewardIconTest, CountersSaturate) {
    const int top = std::numeric_limits<int>::max();
    PlayerPrefs::SetInt(kDia, top);
    PlayerPrefs::SetInt(kTicket, top);
    ticket->transform().localPosition = {-4, 0, 0};
    burst->RWcount = 2;
    burst->RWtansform = {{0, 0}, {0, 0}};
    burst->RWtypeCreateCount(0);
    burst->RWtypeCreateCount(1);
    Frames(60);
    EXPECT_EQ(Icons(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(kDia), top);
    EXPECT_EQ(PlayerPrefs::GetInt(kTicket), top);
}

TEST_F(RewardIconTest, BurstsMakeTheirCountAndFinalOnesDrawTheirPlaces) {
    burst->RWcount = 0;
    burst->RwStart();
    burst->FinalTicketCreateCount(1);
    EXPECT_EQ(Icons(), 0);
    burst->RWcount = 4;
    burst->RWtansform = {{0, 0}}; // too few places: the burst stops short rather than read past them
    burst->RwStart();
    EXPECT_EQ(Icons(), 1);
    burst->FinalTicketCreateCount(1);
    EXPECT_EQ(Icons(), 5);
    ASSERT_EQ(burst->Finaltansform.size(), 4u);
    for (engine::Vec2 p : burst->Finaltansform) {
        EXPECT_GE(p.x, -100);
        EXPECT_LE(p.x, 100);
        EXPECT_GE(p.y, -300);
        EXPECT_LE(p.y, -200);
    }
    burst->RWtypeCreateCount(5); // no such kind
    EXPECT_EQ(Icons(), 5);
}

} // namespace
