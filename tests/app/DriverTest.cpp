// The headless driver's line protocol: parsing, one JSON line per query, errors that keep the run going.
#include "app/DriverCommand.h"
#include "app/HeadlessDriver.h"
#include "app/SessionRecord.h"
#include "engine/Audio.h"
#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "CaseName.h"

#include "EngineReset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

using namespace app;

namespace {

// One input line and its expected parse. With error set, name is expected to be empty and args are
// ignored.
struct ParseCase {
    const char* line;
    const char* name;
    std::vector<std::string> args;
    bool error;
};

class ParseLine : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseLine, WordsAndErrors) {
    const auto& c = GetParam();
    DriverCommand cmd = ParseDriverLine(c.line);
    EXPECT_EQ(cmd.name, c.name);
    // Only the presence of an error is compared; its wording is printed on a mismatch but is free
    // to change.
    EXPECT_EQ(!cmd.error.empty(), c.error) << cmd.error;
    if (!c.error) {
        EXPECT_EQ(cmd.args, c.args);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseLine,
    ::testing::Values(
        ParseCase{"", "", {}, false}, ParseCase{"   # only a comment", "", {}, false},
        ParseCase{"frames 10 # run", "frames", {"10"}, false},
        ParseCase{"\tdrag 3 3  4 3\r", "drag", {"3", "3", "4", "3"}, false},
        ParseCase{
            "pref set K string two words # kept", "pref", {"set", "K", "string", "two words # kept"}, false},
        ParseCase{"pref set K string ", "pref", {"set", "K", "string", ""}, false},
        ParseCase{"pref get GoldQuarrytop", "pref", {"get", "GoldQuarrytop"}, false},
        ParseCase{"pref get \"Farm HouseQuarrytop\" # quoted", "pref", {"get", "Farm HouseQuarrytop"}, false},
        ParseCase{"pref set \"a # b\" string \"v\"", "pref", {"set", "a # b", "string", "\"v\""}, false},
        ParseCase{"tap \"say \\\"hi\\\"\"", "tap", {"say \"hi\""}, false},
        ParseCase{"tap \"Main Camera", "", {}, true}, ParseCase{"tap \"a\"b", "", {}, true},
        ParseCase{"frames", "frames", {}, false}, ParseCase{"explode now", "explode", {"now"}, false}),
    [](const auto& row) { return case_name::Named(row.index, row.param.line); });

TEST(ParseNumbers, StrictWholeAndDecimal) {
    EXPECT_EQ(ParseInteger("42"), 42);
    EXPECT_EQ(ParseInteger("+7"), 7);
    EXPECT_EQ(ParseInteger("-3"), -3);
    // The whole text has to be one number that fits: a trailing letter, a fraction, a leading
    // blank, a lone sign and a value beyond 64 bits are all refused.
    for (const char* bad : {"", "4x", "1.5", " 1", "99999999999999999999", "+"})
        EXPECT_FALSE(ParseInteger(bad)) << bad;
    EXPECT_DOUBLE_EQ(*ParseNumber("0.25"), 0.25);
    // "nan" and "inf" are spellings that the standard float parsers accept, and 1e999 exceeds the
    // range of a double, so these need a refusal of their own.
    for (const char* bad : {"", "nan", "inf", "1e999", "0.5s"})
        EXPECT_FALSE(ParseNumber(bad)) << bad;
}

class DriverRun : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(&prefs);
        testing_support::ResetEngine();
        engine::SceneManager::Register("Mini", [this](engine::Scene& s) {
            auto& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            auto& b = s.CreateObject("Buy", &canvas);
            b.AddComponent<engine::Image>();
            b.AddComponent<engine::Button>()->AddListener([this] { ++clicks; });
            auto& off = s.CreateObject("Off", &canvas);
            off.AddComponent<engine::Image>();
            off.AddComponent<engine::Button>()->interactable = false;
            auto& label = s.CreateObject("Label", &canvas);
            label.AddComponent<engine::Text>()->text = "<color=#ff0000>\"x\"</color>";
            s.CreateObject("Hidden", &canvas).SetActive(false);
        });
        engine::SceneManager::LoadNow("Mini");
    }
    void TearDown() override {
        testing_support::ResetEngine();
        engine::PlayerPrefs::Use(nullptr);
    }
    int Run(const std::string& script) {
        std::istringstream in(script);
        HeadlessDriver driver(60, clock, {});
        return driver.Run(in, out);
    }
    engine::MemoryPrefs prefs;
    engine::ManualClock clock{*engine::DateTime::Parse("2026-01-01 12:00:00")};
    std::ostringstream out;
    int clicks = 0;
};

TEST(Json, NumbersJsonCannotHoldGoOutAsTexts) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(engine::JsonObject().Num("a", inf).Num("b", -inf).Num("c", std::nan("")).Num("d", 1.5).str(),
              R"({"a":"inf","b":"-inf","c":"nan","d":1.5})");
}

// The three set commands succeed silently, so the seven queries give seven lines. A key that does
// not exist is an answer, not an error, and the status stays 0.
TEST_F(DriverRun, QueriesAnswerOneJsonLineEach) {
    EXPECT_EQ(Run("pref set A int 5\npref set B float 0.5\npref set C string a \"b\"\n"
                  "pref get A\npref get B\npref get C\npref get D\ntext Label\nshown Hidden\nscene\n"),
              0);
    EXPECT_EQ(out.str(), "{\"key\":\"A\",\"type\":\"int\",\"value\":5}\n"
                         "{\"key\":\"B\",\"type\":\"float\",\"value\":0.5}\n"
                         "{\"key\":\"C\",\"type\":\"string\",\"value\":\"a \\\"b\\\"\"}\n"
                         "{\"key\":\"D\",\"absent\":true}\n"
                         "{\"name\":\"Label\",\"text\":\"<color=#ff0000>\\\"x\\\"</color>\"}\n"
                         "{\"name\":\"Hidden\",\"shown\":false}\n"
                         "{\"scene\":\"Mini\"}\n");
}

// Ten commands: eight fail with one error line each, "tap Buy" works silently and "scene" answers,
// which makes nine lines. That last answer and the single click show that the run continued after
// errors, while the status still becomes 1. 3000000000 is above the 32-bit maximum of 2147483647,
// and X must not be stored in part.
TEST_F(DriverRun, FailuresAnswerAnErrorLineAndTheRunGoesOn) {
    EXPECT_EQ(Run("tap Off\ntap Hidden\ntap Nobody\ntap Buy\nframes -1\nclock 5\nboard\nload Nowhere\n"
                  "pref set X int 3000000000\nscene\n"),
              1);
    EXPECT_EQ(clicks, 1);
    std::istringstream lines(out.str());
    std::string line;
    int errors = 0, total = 0;
    while (std::getline(lines, line)) {
        ++total;
        // rfind with position 0 tests for a prefix without searching the rest of the line; the
        // bool adds 0 or 1.
        errors += line.rfind("{\"error\":", 0) == 0;
    }
    EXPECT_EQ(errors, 8);
    EXPECT_EQ(total, 9);
    EXPECT_FALSE(prefs.HasKey("X"));
}

TEST_F(DriverRun, ClockAndWaitMoveTheDeviceClock) {
    engine::Clock::Set(&clock);
    EXPECT_EQ(Run("clock +90\nwait 30\nclock -0.5\n"), 0);
    // 90 + 30 - 0.5 is 119.5 seconds past noon; the text drops the half second.
    EXPECT_EQ(clock.Now().ToText(), "2026-01-01 12:01:59");
    // The global clock points at a fixture member and has to be released before that member is
    // destroyed.
    engine::Clock::Set(nullptr);
}

TEST_F(DriverRun, PathsFindTheNameAnywhereBelowTheParent) {
    engine::Scene& s = *engine::SceneManager::active();
    for (const char* row : {"RowA", "RowB"}) {
        auto& r = s.CreateObject(row);
        auto& inner = s.CreateObject("Inner", &r);
        s.CreateObject("Price", &inner).AddComponent<engine::Text>()->text = row;
    }
    s.FindAny("RowA")->SetActive(false);
    EXPECT_EQ(Run("text RowB/Price\ntext RowA/Price\nshown RowA/Inner/Price\ntext Price\ntext RowB/Nothing\n"
                  "text Inner/RowB\n"),
              1);
    EXPECT_EQ(out.str(), "{\"name\":\"RowB/Price\",\"text\":\"RowB\"}\n"
                         "{\"name\":\"RowA/Price\",\"text\":\"RowA\"}\n"
                         "{\"name\":\"RowA/Inner/Price\",\"shown\":false}\n"
                         "{\"name\":\"Price\",\"text\":\"RowA\"}\n"
                         "{\"error\":\"no object named 'RowB/Nothing'\"}\n"
                         "{\"error\":\"no object named 'Inner/RowB'\"}\n");
}

TEST_F(DriverRun, AudioReportsTheMusicTheLastEffectAndTheMute) {
    engine::Scene& s = *engine::SceneManager::active();
    auto* music = s.CreateObject("SoundCtrl").AddComponent<engine::AudioSource>();
    music->clip = "bgm_loop";
    music->loop = true;
    music->Play();
    music->PlayOneShot("merge");
    music->SetMute(true);
    music->PlayOneShot("click"); // muted: not played
    EXPECT_EQ(Run("audio\ncamera\n"), 1);
    EXPECT_EQ(out.str(), "{\"music\":\"bgm_loop\",\"playing\":true,\"oneShot\":\"merge\",\"mute\":true,"
                         "\"volume\":1,\"listenerVolume\":1}\n"
                         "{\"error\":\"this scene has no main camera\"}\n");
}

TEST_F(DriverRun, NamesAndWordCountsComeFromTheTable) {
    EXPECT_EQ(Run("frames\nframes 1 2\nexplode now\nstate extra\npref get\nads a b c d e\nframes 1\n"), 1);
    EXPECT_EQ(out.str(), "{\"error\":\"wrong number of arguments for 'frames'\"}\n"
                         "{\"error\":\"wrong number of arguments for 'frames'\"}\n"
                         "{\"error\":\"unknown command 'explode'\"}\n"
                         "{\"error\":\"wrong number of arguments for 'state'\"}\n"
                         "{\"error\":\"wrong number of arguments for 'pref'\"}\n"
                         "{\"error\":\"wrong number of arguments for 'ads'\"}\n");
}

// docs/driver.md lists the commands as the table says; a new or changed command changes both.
TEST(DriverDocs, TheCommandTableIsTheCodes) {
    std::ifstream file(CITYLOOM_SOURCE_DIR "/docs/driver.md");
    ASSERT_TRUE(file) << "docs/driver.md is missing";
    std::string docs((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string table = HeadlessDriver::CommandTable();
    EXPECT_NE(docs.find("\n" + table + "\n"), std::string::npos)
        << "docs/driver.md's command table differs from the driver's; it should read:\n"
        << table;
    std::set<std::string_view> names;
    for (const auto& c : HeadlessDriver::Commands())
        EXPECT_TRUE(names.insert(c.name).second) << c.name << " is listed twice";
}

// What a recorded session writes of the input reads back to the very state, and nothing else reads.
TEST(SessionRecordInput, TheInputLineReadsBackToTheSameState) {
    engine::Input::State held;
    held.position = {270.25f, 0.1f};
    held.pressed = held.held = true;
    held.keysDown = {engine::Key::Back};
    held.keysHeld = {engine::Key::Back, engine::Key::Space};
    held.touches = {{270.25f, 0.1f}, {-3.5f, 1e-7f}};
    for (const engine::Input::State& s : {engine::Input::State{}, held}) {
        const DriverCommand cmd = ParseDriverLine("input " + InputWords(s));
        ASSERT_EQ(cmd.name, "input");
        EXPECT_EQ(ParseInputWords(cmd.args), s) << InputWords(s);
    }
    for (const char* bad : {"1 2 p-h - -", "1 2 ph - - -", "1 2 x-h - - -", "1 2 p-h fly - -",
                            "1 2 p-h - - 3", "x 2 p-h - - -", "1 2 p-h - - 1:2;"})
        EXPECT_FALSE(ParseInputWords(ParseDriverLine(std::string("input ") + bad).args)) << bad;
}

TEST_F(DriverRun, QuitStopsReading) {
    // If "bogus" were still read, it would add an error line and turn the status to 1.
    EXPECT_EQ(Run("quit\nbogus\n"), 0);
    EXPECT_EQ(out.str(), "");
}

} // namespace
