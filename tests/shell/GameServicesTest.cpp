// Sign-in, the leaderboard and sharing on the board, through the desktop's game services and share
// sheet: how each way a sign-in ends leaves the player, the first tap signing in and the next showing
// the board with the highest level, an earlier sign-in counting, the kept best never lowered, answers
// for a component that is gone, and the shared store page.
#include "engine/GameServices.h"
#include "engine/GameObject.h"
#include "engine/HeadlessServices.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ShareSheet.h"
#include "engine/SystemServices.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/simulated/DesktopGameServices.h"
#include "engine/simulated/DesktopShare.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "minigame/DiaMiniCtrl.h"
#include "scenes/PlayScene.h"
#include "shell/GPGSBtn.h"
#include "shop/MyLevelCtrl.h"
#include "state/DataController.h"

#include "CaseName.h"

#include "EngineReset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using engine::DesktopGameServices;
using engine::PlayerPrefs;

namespace {

constexpr std::int64_t kFrameUs = 16667;
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.Velnor.Cityloom";

engine::GameObject* Below(const std::vector<engine::GameObject*>& under, std::string_view name) {
    for (auto* o : under) {
        if (o->destroyed()) continue;
        if (o->name == name) return o;
        if (auto* f = Below(o->children(), name)) return f;
    }
    return nullptr;
}

// "A/B": B anywhere below the first A; hidden objects too; the active scene, then the persistent one.
engine::GameObject* Any(std::string_view path) {
    for (engine::Scene* s : {engine::SceneManager::active(), engine::SceneManager::persistentIfMade()}) {
        if (!s) continue;
        engine::GameObject* at = nullptr;
        std::vector<engine::GameObject*> under = s->roots();
        std::string_view rest = path;
        while (!rest.empty()) {
            auto slash = rest.find('/');
            at = Below(under, rest.substr(0, slash));
            if (!at) break;
            under = at->children();
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        }
        if (at && rest.empty()) return at;
    }
    return nullptr;
}

class GameServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        engine::SystemServices::Use(std::make_unique<engine::HeadlessServices>());
        services = std::make_unique<DesktopGameServices>();
        engine::GameServices::Use(services.get());
        engine::ShareSheet::Use(&share);
        testing_support::ResetEngine();
        scenes::RegisterScenes();
    }
    void TearDown() override {
        testing_support::ResetEngine();
        engine::GameServices::Use(nullptr);
        engine::ShareSheet::Use(nullptr);
        engine::SystemServices::Use(nullptr);
        PlayerPrefs::Use(nullptr);
    }

    void LoadBoard() {
        engine::SceneManager::LoadNow("Play_01");
        // A new save opens on the tutorial, which owns the screen until it is closed.
        if (auto* end = engine::SceneManager::active()->FindAny("EndDialogue"))
            engine::SceneManager::active()->ui().Tap(*end);
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            services->Poll(); // as the application's frame service does
            engine::SceneManager::Frame(kFrameUs);
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60))); }
    static bool Shown(const std::string& name) {
        auto* o = Any(name);
        return o && o->activeInHierarchy();
    }
    static GPGSBtn& Btn() { return *DiaMiniCtrl::instance->gPGBtn; }
    // The leaderboard button, as a press on it would.
    void PressLeaderboard() {
        DiaMiniCtrl::instance->GPGLeaderboardSave();
        Frames(1);
    }

    engine::MemoryPrefs prefs;
    std::unique_ptr<DesktopGameServices> services;
    engine::DesktopShare share;
};

// --- sign-in ---

struct SignInCase {
    const char* name;
    const char* mode;   // a mode word before the tap, or ""
    bool remembered;    // an account from an earlier run
    const char* answer; // the dialog's button, or "" when no dialog may show
    bool signedIn;
};

class SignInResults : public GameServicesTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SignInResults, LeaveThePlayerAsTheyEnded) {
    const SignInCase& c = GetParam();
    if (c.remembered) PlayerPrefs::SetString(DesktopGameServices::Keys::Account, "Mina");
    LoadBoard();
    if (*c.mode) {
        ASSERT_TRUE(services->SetMode(c.mode));
    }
    PressLeaderboard();
    EXPECT_EQ(Shown("SignInPanel"), *c.answer != '\0');
    // The dialog covers the window: the board stands still behind it.
    EXPECT_EQ(engine::SceneManager::activeFrozen(), *c.answer != '\0');
    if (*c.answer) {
        auto* button = Any(c.answer);
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->scene().ui().Tap(*button));
    }
    Seconds(1);
    EXPECT_FALSE(Shown("SignInPanel"));
    EXPECT_FALSE(engine::SceneManager::activeFrozen());
    EXPECT_EQ(services->IsSignedIn(), c.signedIn);
    EXPECT_EQ(Btn().Loginbool, c.signedIn);
    EXPECT_EQ(Btn().GpgsLoginCheck(), c.signedIn ? 1 : 0);
    // The first tap only signs in: no leaderboard yet.
    EXPECT_FALSE(Shown("LeaderboardPanel"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SignInResults,
                         ::testing::Values(SignInCase{"DialogSignIn", "", false, "SignIn_Ok", true},
                                           SignInCase{"DialogCancel", "", false, "SignIn_Cancel", false},
                                           SignInCase{"ServiceRefuses", "refuse", false, "SignIn_Ok", false},
                                           SignInCase{"Offline", "offline", false, "", false},
                                           SignInCase{"RememberedAccount", "", true, "", true},
                                           SignInCase{"RememberedButOffline", "offline", true, "", false}),
                         [](const auto& row) { return case_name::Named(row.index, row.param.name); });

TEST_F(GameServicesTest, TheNextTapReportsTheHighestLevelAndShowsTheBoard) {
    PlayerPrefs::SetInt(DataController::Keys::TreeLevelInt, 12);
    PlayerPrefs::SetString(DesktopGameServices::Keys::Account, "Mina");
    LoadBoard();
    PressLeaderboard();
    Seconds(1);
    ASSERT_TRUE(Btn().Loginbool);
    PressLeaderboard();
    EXPECT_TRUE(Shown("LeaderboardPanel"));
    EXPECT_EQ(DesktopGameServices::Best("CgkIcityloom_rank_highest_level"), 12);
    // Twelve ties with the rival at twelve, who got there first.
    auto* row = Any("LeaderboardPanel/LeaderboardRow_8/Name");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetComponent<engine::Text>()->text, "Mina");

    auto* close = Any("LeaderboardPanel/Close");
    ASSERT_TRUE(close && close->scene().ui().Tap(*close));
    Frames(1);
    EXPECT_FALSE(Shown("LeaderboardPanel"));
    EXPECT_FALSE(engine::SceneManager::activeFrozen());
}

TEST_F(GameServicesTest, AnEarlierSignInCountsAtTheFirstTap) {
    PlayerPrefs::SetString(DesktopGameServices::Keys::Account, "Mina");
    LoadBoard();
    // Someone else signed the player in (the platform at start, say); this run's flag is not set.
    services->SignIn(*engine::SceneManager::active()->FindObjectOfType<DataController>(true), {});
    Seconds(1);
    ASSERT_TRUE(services->IsSignedIn());
    ASSERT_FALSE(Btn().Loginbool);
    PressLeaderboard();
    EXPECT_TRUE(Shown("LeaderboardPanel"));
    EXPECT_TRUE(Btn().Loginbool);
}

TEST_F(GameServicesTest, TheKeptBestIsNeverLoweredAndDamageKeepsNothing) {
    PlayerPrefs::SetString(DesktopGameServices::Keys::Account, "Mina");
    LoadBoard();
    const std::string key = std::string(DesktopGameServices::Keys::BestPrefix) + "board";
    auto& who = *engine::SceneManager::active()->FindObjectOfType<DataController>(true);
    int sent = 0;
    services->ReportScore(who, "board", 9, [&](bool ok) { sent += ok; });
    Frames(1);
    EXPECT_EQ(sent, 0); // nobody is signed in: nothing goes
    EXPECT_EQ(DesktopGameServices::Best("board"), 0);
    services->SignIn(who, {});
    Seconds(1);
    for (std::int64_t score : {12, 5, 12})
        services->ReportScore(who, "board", score, [&](bool ok) { sent += ok; });
    Frames(1);
    EXPECT_EQ(sent, 3);
    EXPECT_EQ(DesktopGameServices::Best("board"), 12);

    PlayerPrefs::SetString(key, "12x");
    EXPECT_EQ(DesktopGameServices::Best("board"), 0);
    services->ReportScore(who, "board", 7, {});
    EXPECT_EQ(DesktopGameServices::Best("board"), 7);
}

TEST_F(GameServicesTest, TheOfflineBoardSaysSoAndOthersGetNoRows) {
    PlayerPrefs::SetString(DesktopGameServices::Keys::Account, "Mina");
    LoadBoard();
    PressLeaderboard();
    Seconds(1);
    services->SetMode("offline");
    PressLeaderboard();
    ASSERT_TRUE(Shown("LeaderboardPanel"));
    auto* note = Any("LeaderboardPanel/LeaderboardMessage");
    ASSERT_TRUE(note);
    EXPECT_NE(note->GetComponent<engine::Text>()->text.find("Can't reach the game services"),
              std::string::npos);
    EXPECT_EQ(Any("LeaderboardPanel/LeaderboardRow_0"), nullptr);
}

// A sign-in still on its way when its component goes is never answered.
class Asker final : public engine::Component {
public:
    int* answers = nullptr;
    void Ask() {
        engine::GameServices::Current().SignIn(*this, [a = answers](bool) { ++*a; });
    }

protected:
    void OnDestroy() override { engine::GameServices::Current().Detach(*this); }
};

TEST_F(GameServicesTest, AnAnswerForAComponentThatIsGoneIsDropped) {
    PlayerPrefs::SetString(DesktopGameServices::Keys::Account, "Mina");
    LoadBoard();
    int answers = 0;
    auto& scene = *engine::SceneManager::active();
    auto& obj = scene.CreateObject("Asker");
    auto* asker = obj.AddComponent<Asker>();
    asker->answers = &answers;
    asker->Ask();
    scene.Destroy(obj);
    Seconds(1);
    EXPECT_TRUE(services->IsSignedIn());
    EXPECT_EQ(answers, 0);
}

// --- names and ranks ---

TEST(DesktopGameServicesNames, TypedNamesAreMadeSafeToShowAndKeep) {
    const std::pair<std::string, std::string> cases[] = {
        {"  Mina  ", "Mina"},
        {"", "Player"},
        {"   ", "Player"},
        {"<b>Boss</b>", "bBoss/b"},
        {"Line\nbreak\ttab", "Linebreaktab"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},
        {"가나다라마바사아자차카타파하가나다라", "가나다라마바사아자차카타파하가나"},
    };
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(DesktopGameServices::CleanName(typed), kept) << typed;
}

TEST(DesktopGameServicesRanks, ThePlayerTakesTheirPlaceBehindEqualScores) {
    int row = 0;
    auto rows = DesktopGameServices::Ranked("Mina", 60, row);
    EXPECT_EQ(row, 0);
    rows = DesktopGameServices::Ranked("Mina", 12, row);
    EXPECT_EQ(rows[static_cast<std::size_t>(row)].name, "Mina");
    EXPECT_EQ(rows[static_cast<std::size_t>(row) - 1].score, 12);
    rows = DesktopGameServices::Ranked("Mina", 1, row);
    EXPECT_EQ(row, static_cast<int>(rows.size()) - 1);
    rows = DesktopGameServices::Ranked("", 30, row);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(rows.size(), DesktopGameServices::Rivals().size());
}

// --- share ---

TEST_F(GameServicesTest, TheExitPanelAndTheLevelPromptShareTheStorePage) {
    LoadBoard();
    auto* exitShare = Any("ExitPanel/ShareOn");
    ASSERT_TRUE(exitShare);
    Any("ExitPanel")->SetActive(true);
    ASSERT_TRUE(exitShare->scene().ui().Tap(*exitShare));
    EXPECT_EQ(share.shares(), 0); // at the end of the frame, as the share sheet opens
    Frames(2);
    EXPECT_EQ(share.shares(), 1);
    EXPECT_EQ(engine::SystemServices::Current().ClipboardText(), kStorePage);
    EXPECT_NE(share.StateJson().find("\"subject\":\"Cityloom\""), std::string::npos);
    EXPECT_NE(share.StateJson().find("\"title\":\"Share Via\""), std::string::npos);
    EXPECT_TRUE(Shown("ShareNotice"));
    Seconds(engine::DesktopShare::kNoticeSeconds + 0.1f);
    EXPECT_FALSE(Shown("ShareNotice"));

    engine::SystemServices::Current().SetClipboardText("");
    auto* level = engine::SceneManager::active()->FindObjectOfType<MyLevelCtrl>(true);
    ASSERT_TRUE(level);
    level->Share_Yes();
    Frames(2);
    EXPECT_EQ(share.shares(), 2);
    EXPECT_EQ(engine::SystemServices::Current().ClipboardText(), kStorePage);
}

} // namespace
