// The day period against the real time server, run in this process on 127.0.0.1.
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "rewards/PHPTimeLoad.h"
#include "rewards/ServerTimeBody.h"
#include "server/TimeServer.h"

#include "RecordingPrefs.h"

#include "EngineReset.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using engine::DateTime;
using engine::PlayerPrefs;

const DateTime kServerClock = DateTime::FromCivil(2026, 3, 1, 9, 0, 0);

TEST(ServerTimeBody, ParsesOnlyTheOneDateTimeTextBetweenBlanks) {
    struct Case {
        std::string body;
        bool parses;
    };
    const std::vector<Case> cases = {
        {"2026-03-01 09:00:00", true},
        {"  2026-03-01 09:00:00\r\n", true},
        {"\t2026-03-01 09:00:00\n\n", true},
        {"", false},
        {" \r\n", false},
        {"2026-03-01", false},
        {"2026/03/01 09:00:00", false},
        {"2026-03-01T09:00:00Z", false},
        {"Sun, 01 Mar 2026 09:00:00 GMT", false},
        {"1772355600", false},
        {"2026-02-30 09:00:00", false},
        {"2026-03-01 24:00:00", false},
        {"2026-03-01 09:00:00x", false},
        {"2026-03-01 09:00:00 2026-03-02 09:00:00", false},
        {std::string("2026-03-01\0 09:00:00", 20), false},
        {"\xEF\xBB\xBF"
         "2026-03-01 09:00:00",
         false},
        {"<html><body>2026-03-01 09:00:00</body></html>", false},
    };
    for (const Case& c : cases) {
        auto t = ParseServerTimeBody(c.body);
        EXPECT_EQ(t.has_value(), c.parses) << '"' << c.body << '"';
        if (t) {
            EXPECT_EQ(t->ToText(), "2026-03-01 09:00:00");
        }
    }
}

using testing_support::RecordingPrefs;

class ServerTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        engine::Clock::Set(&device);
        engine::Time::Reset();
        server.SetTime(kServerClock);
        server.SetMoving(false);
        ASSERT_TRUE(server.Start(0));
        static bool polled = false;
        if (!polled) engine::SceneManager::AddFrameService(engine::WebRequest::Poll);
        polled = true;
        engine::SceneManager::Register("TimeTest", [this](engine::Scene& scene) {
            auto& daily = scene.CreateObject("DailyRewardCtrl");
            timeLoad = daily.AddComponent<PHPTimeLoad>();
            timeLoad->url = server.Url();
            timeLoad->DailyStart = [this] { ++dailyStarts; };
            auto& line = scene.CreateObject("timerText");
            timeLoad->timerText = line.AddComponent<engine::Text>();
        });
        engine::SceneManager::Register("Elsewhere", [](engine::Scene&) {});
    }
    void TearDown() override {
        engine::SceneManager::UnloadAll();
        engine::WebRequest::Shutdown();
        testing_support::ResetEngine();
        server.Stop();
        engine::Clock::Set(nullptr);
        PlayerPrefs::Use(nullptr);
    }

    // As the headless driver plays: every answer owed arrives before the frame that delivers it.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::WebRequest::WaitIdle(std::chrono::seconds(10));
            engine::SceneManager::Frame(16'667);
        }
    }
    void Open() {
        engine::SceneManager::LoadNow("TimeTest");
        Frames(20);
    }
    std::string Start() { return PlayerPrefs::GetString(PHPTimeLoad::kStartKey); }
    int Day() { return PlayerPrefs::GetInt(PHPTimeLoad::kDayIndexKey); }
    std::string Line() { return timeLoad->timerText->text; }

    RecordingPrefs prefs;
    engine::ManualClock device{kServerClock};
    timeserver::TimeServer server;
    PHPTimeLoad* timeLoad = nullptr;
    int dailyStarts = 0;
};

// The device clock never stands in for the server's: a device a day behind or ahead of it neither
// gains nor loses a day on the first answer, and the countdown starts full.
TEST_F(ServerTimeTest, FirstAnswerStartsThePeriodWhateverTheDeviceClockSays) {
    for (std::int64_t offset : {-2 * 86'400LL, -86'400LL, 0LL, 86'400LL, 3 * 86'400LL}) {
        prefs.DeleteAll();
        device = engine::ManualClock(kServerClock.AddSeconds(static_cast<double>(offset)));
        Open();
        EXPECT_EQ(Start(), "2026-03-01 09:00:00") << offset;
        EXPECT_EQ(Day(), 0) << offset;
        EXPECT_EQ(dailyStarts, 0) << offset;
        EXPECT_EQ(Line(), "23H 59M remain...") << offset;
    }
}

// A quit between the day and its new start would grant the day again at the next start: both are one
// write, and the answer that found the day is the start.
TEST_F(ServerTimeTest, NewDayAndItsStartAreOneWrite) {
    prefs.SetString(PHPTimeLoad::kStartKey, "2026-02-28 09:00:00");
    prefs.SetInt(PHPTimeLoad::kDayIndexKey, 4);
    prefs.writes.clear();
    Open();
    EXPECT_EQ(Day(), 5);
    EXPECT_EQ(Start(), "2026-03-01 09:00:00");
    EXPECT_EQ(dailyStarts, 1);
    EXPECT_EQ(Line(), "Get Reward Button");
    ASSERT_EQ(prefs.writes.size(), 2u);
    EXPECT_NE(prefs.writes[0].group, 0);
    EXPECT_EQ(prefs.writes[0].group, prefs.writes[1].group);
    EXPECT_EQ(server.requests(), 1u) << "no second request for the start";

    Open(); // the same server time again: nothing more
    EXPECT_EQ(Day(), 5);
    EXPECT_EQ(dailyStarts, 1);
}

// After a claim the calendar asks for a new start; the answer restarts the countdown. A server clock
// that went back never moves the stored start back.
TEST_F(ServerTimeTest, ClaimRestartsThePeriodButNeverMovesItsStartBack) {
    Open();
    server.Shift(5 * 3600);
    timeLoad->ResetTimebool = true;
    timeLoad->DayTimerStart();
    Frames(20);
    EXPECT_EQ(Start(), "2026-03-01 14:00:00");
    EXPECT_FALSE(timeLoad->ResetTimebool);
    EXPECT_EQ(Line(), "23H 59M remain...");

    server.Shift(-8 * 3600);
    timeLoad->timerText->text.clear();
    timeLoad->ResetTimebool = true;
    timeLoad->DayTimerStart();
    Frames(20);
    EXPECT_EQ(Start(), "2026-03-01 14:00:00");
    EXPECT_EQ(Line(), "23H 59M remain...") << "never more than the period";
}

// One answer far in the future (a server whose clock was wrong once) is neither a day nor a start;
// a start stored from such an answer by an older game is replaced by the next right answer. Either
// way the calendar goes on a day at a time, also after a month away.
TEST_F(ServerTimeTest, AFarFutureAnswerIsNotStoredAndAFarFutureStartIsRecoveredFrom) {
    const auto later = [this](std::int64_t seconds) {
        server.Shift(seconds);
        device.Advance(seconds * 1'000'000);
    };
    for (const char* far : {"9999-12-31 23:59:59", "2999-01-01 00:00:00"}) {
        SCOPED_TRACE(far);
        prefs.DeleteAll();
        server.SetTime(kServerClock);
        device = engine::ManualClock(kServerClock);
        prefs.SetString(PHPTimeLoad::kStartKey, "2026-02-28 21:00:00");
        server.SetTime(*DateTime::Parse(far));
        Open();
        EXPECT_EQ(Start(), "2026-02-28 21:00:00");
        EXPECT_EQ(Day(), 0);

        server.SetTime(kServerClock);
        Open();
        EXPECT_EQ(Day(), 0) << "half a day into the period";
        int day = 0;
        for (std::int64_t days : {1, 1, 1, 1, 1, 30}) {
            later(days * 86'400);
            Open();
            EXPECT_EQ(Day(), ++day) << days << " days later";
        }
    }

    // A start stored far ahead: the right answer starts the period over, the next day comes a day later.
    prefs.DeleteAll();
    server.SetTime(kServerClock);
    device = engine::ManualClock(kServerClock);
    prefs.SetString(PHPTimeLoad::kStartKey, "9999-12-31 23:59:59");
    prefs.SetInt(PHPTimeLoad::kDayIndexKey, 3);
    Open();
    EXPECT_EQ(Start(), "2026-03-01 09:00:00");
    EXPECT_EQ(Day(), 3);
    EXPECT_EQ(Line(), "23H 59M remain...");
    later(86'400);
    Open();
    EXPECT_EQ(Day(), 4);
}

TEST_F(ServerTimeTest, FailedClaimAnswerStoresNothing) {
    Open();
    for (const char* mode : {"garbage", "empty", "status 500", "html", "body 2026-03-01T14:00:00"}) {
        std::string error;
        auto fault = timeserver::ParseFault(mode, error);
        ASSERT_TRUE(fault) << error;
        ASSERT_TRUE(server.SetFault(*fault));
        timeLoad->ResetTimebool = true;
        timeLoad->DayTimerStart();
        Frames(5);
        EXPECT_EQ(Start(), "2026-03-01 09:00:00") << mode;
        EXPECT_TRUE(timeLoad->ResetTimebool) << mode << ": still waiting for a start";
    }
}

// The scene goes while its request is on the wire: the late answer is dropped, not delivered to a
// component that no longer exists, and nothing is stored for it.
TEST_F(ServerTimeTest, AnswerAfterTheSceneHasGoneIsDropped) {
    std::string error;
    ASSERT_TRUE(server.SetFault(*timeserver::ParseFault("slow 300", error)));
    engine::SceneManager::LoadNow("TimeTest");
    engine::SceneManager::Frame(16'667); // Start sends the request
    ASSERT_EQ(timeLoad->pendingRequests(), 1);
    for (int i = 0; i < 2000 && server.requests() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(server.requests(), 1u) << "the request is on the wire";
    engine::SceneManager::LoadNow("Elsewhere");
    std::this_thread::sleep_for(std::chrono::milliseconds(400)); // the answer is due by now
    Frames(3);
    EXPECT_FALSE(prefs.HasKey(PHPTimeLoad::kStartKey));
}

} // namespace

// The server also serves the web page's own files beside its time path: "/" is the page, and nothing
// else of the folder (the build's leftovers) nor outside it.
TEST(TimeServerPage, ServesOnlyThePageFilesBesideTheTime) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("cityloom-page-test-" + std::to_string(::getpid()));
    fs::create_directories(root / "page" / "sub");
    std::ofstream(root / "page" / "index.html") << "<!doctype html>page";
    std::ofstream(root / "page" / "cityloom.0123456789ab.wasm") << "wasm bytes";
    std::ofstream(root / "page" / "cityloom.0123456789ab.wasm.br") << "brotli bytes";
    std::ofstream(root / "page" / "cityloom.0123456789ab.wasm.gz") << "gzip bytes";
    for (const char* leftover : {"Makefile", "cmake_install.cmake", "libgame.a", ".hidden.js", "sub/x.js"})
        std::ofstream(root / "page" / leftover) << "not for the browser";
    std::ofstream(root / "secret.txt") << "not for the browser";
    timeserver::TimeServer server;
    server.SetTime(*engine::DateTime::Parse("2026-03-04 05:06:07"));
    server.SetMoving(false);
    std::string error;
    ASSERT_TRUE(server.ServeFiles((root / "page").string(), error)) << error;
    ASSERT_TRUE(server.Start(0));
    const std::string base = server.Url().substr(0, server.Url().rfind('/'));

    struct Case {
        std::string path;
        bool ok;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"/", true, "<!doctype html>page"},
        {"/index.html", true, "<!doctype html>page"},
        {"/Load_Time.php", true, "2026-03-04 05:06:07"},
        {"/cityloom.0123456789ab.wasm", true, "wasm bytes"},
        {"/cityloom.0123456789ab.wasm.br", false, ""},
        {"/Makefile", false, ""},
        {"/cmake_install.cmake", false, ""},
        {"/libgame.a", false, ""},
        {"/.hidden.js", false, ""},
        {"/sub/x.js", false, ""},
        {"/../secret.txt", false, ""},
        {"/%2e%2e/secret.txt", false, ""},
        {"/missing.wasm", false, ""},
    };
    for (const auto& c : cases) {
        engine::WebResponse got;
        engine::WebRequest::Get(base + c.path, [&](const engine::WebResponse& r) { got = r; });
        ASSERT_TRUE(engine::WebRequest::WaitIdle(std::chrono::seconds(5)));
        engine::WebRequest::Poll();
        EXPECT_EQ(got.ok, c.ok) << c.path << " " << got.status;
        if (c.ok) {
            EXPECT_EQ(got.body, c.body) << c.path;
        }
        EXPECT_EQ(got.body.find("not for the browser"), std::string::npos) << c.path;
    }

    // The compressed copy a browser accepts, with long caching for hashed names and revalidation else.
    httplib::Client client("127.0.0.1", server.port());
    client.set_decompress(false); // the bytes as sent
    auto wasm = client.Get("/cityloom.0123456789ab.wasm", {{"Accept-Encoding", "gzip, deflate, br"}});
    ASSERT_TRUE(wasm) << httplib::to_string(wasm.error());
    EXPECT_EQ(wasm->get_header_value("Content-Encoding"), "br");
    EXPECT_EQ(wasm->body, "brotli bytes");
    EXPECT_EQ(wasm->get_header_value("Cache-Control"), "public, max-age=31536000, immutable");
    auto gz = client.Get("/cityloom.0123456789ab.wasm", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(gz);
    EXPECT_EQ(gz->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(gz->body, "gzip bytes");
    auto page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->get_header_value("Cache-Control"), "no-cache");
    const std::string etag = page->get_header_value("ETag");
    EXPECT_FALSE(etag.empty());
    auto again = client.Get("/", {{"If-None-Match", etag}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_TRUE(again->body.empty());
    server.Stop();
    fs::remove_all(root);

    std::string noPage;
    EXPECT_FALSE(timeserver::TimeServer().ServeFiles(root.string(), noPage)) << "a folder without a page";
}

TEST(TimeServerPage, PicksTheEncodingTheBrowserAccepts) {
    struct Case {
        const char* accept;
        bool br, gzip;
        const char* picked;
    };
    const Case cases[] = {
        {"gzip, deflate, br", true, true, "br"},
        {"gzip, deflate, br", false, true, "gzip"},
        {"gzip", true, true, "gzip"},
        {"br;q=0, gzip", true, true, "gzip"},
        {"", true, true, ""},
        {"brotli-ish, xgzip", true, true, ""},
        {"br;q=0.5", true, false, "br"},
        {"deflate", true, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timeserver::PageFiles::PickEncoding(c.accept, c.br, c.gzip), c.picked) << c.accept;
}
