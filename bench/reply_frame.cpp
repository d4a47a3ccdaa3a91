// What a server-time answer costs the frame that delivers it, on the real board scene with a full board:
// medians of frames with and without an answer, and of the call that sends a request. The answer is already
// waiting when its frame starts (as in the game, where the request runs on a worker thread), so the
// delivered frame holds only the parse, the comparison and the save.
#include "board/TileSavePosition.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/web/WebRequest.h"
#include "rewards/PHPTimeLoad.h"
#include "scenes/PlayScene.h"
#include "server/TimeServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Micros(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

} // namespace

int main() {
    engine::log::Threshold() = engine::log::Level::Error;
    engine::MemoryPrefs prefs;
    engine::PlayerPrefs::Use(&prefs);
    // A full board of 100 buildings in pairs, as the board's own benchmark plays it.
    std::string layout;
    for (int k = 0; k < 100; ++k)
        layout += (k ? "," : "") + std::to_string(k % 10) + "." + std::to_string(k / 10) + "." +
                  std::to_string(1 + (k * 7) % 50);
    prefs.SetString(TileSavePosition::Keys::TileList, layout);
    prefs.SetInt(TileSavePosition::Keys::ObjChildCount, 100);
    engine::ManualClock device(engine::DateTime::FromCivil(2026, 3, 1, 9));
    engine::Clock::Set(&device);

    timeserver::TimeServer server;
    server.SetMoving(false);
    if (!server.Start(0)) return 2;
    PHPTimeLoad::configuredUrl = server.Url();

    engine::SceneManager::AddFrameService(engine::WebRequest::Poll);
    scenes::RegisterScenes();
    engine::SceneManager::LoadNow("Play_01");
    constexpr std::int64_t kFrameUs = 16'667;
    auto frame = [&] {
        engine::WebRequest::WaitIdle(std::chrono::seconds(10));
        const auto a = Clock::now();
        engine::SceneManager::Frame(kFrameUs);
        return Micros(a, Clock::now());
    };
    for (int i = 0; i < 120; ++i)
        frame();
    auto* timeLoad = engine::SceneManager::active()->FindObjectOfType<PHPTimeLoad>(true);
    if (!timeLoad) return 2;

    std::vector<double> plain, delivered, send;
    for (int i = 0; i < 1000; ++i) {
        plain.push_back(frame());
        server.Shift(60);
        const auto a = Clock::now();
        timeLoad->DayTimerStart();
        send.push_back(Micros(a, Clock::now()));
        delivered.push_back(frame());
        if (timeLoad->pendingRequests() != 0) return 3; // the answer was not delivered in its frame
    }
    const double p = Median(plain), d = Median(delivered);
    std::printf("board frame without an answer: median %.1f us\n", p);
    std::printf("board frame delivering an answer: median %.1f us (ratio %.3f)\n", d, d / p);
    std::printf("sending the request (game thread): median %.1f us\n", Median(send));
    engine::SceneManager::UnloadAll();
    engine::WebRequest::Shutdown();
    return 0;
}
