// The game's own frames: the real scenes built from assets/scenes and played by the headless driver
// to the moment wanted, then drawn as the window draws them (both scenes, the persistent interface on
// top) and presented. Under a display (DISPLAY set, e.g. xvfb-run) the frames go to a real 540x960
// window, so "present" is the window's present; without one to an off-screen target of that size,
// where present is only a flush. Each frame is compared with a bare replay of its own SDL calls.
//   full board: 100 buildings of mixed levels with the HUD and the new player's guide
//   dim: the same with the guide closed and the first-reach popup up with its full-screen dim;
//   undimmed: that popup with its dim made clear, so the two tell what the dim itself costs
//   merge: the frame two frames after a merge on the board, its effects playing
#include "app/AssetRoot.h"
#include "app/GameHooks.h"
#include "app/HeadlessDriver.h"
#include "engine/Audio.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/platform/DrawRecording.h"
#include "engine/platform/Graphics.h"
#include "engine/platform/Window.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "scenes/PlayScene.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace engine;

constexpr int kWidth = 540, kHeight = 960;

// The drawing target, made once: a window when there is a display, else off-screen.
struct Target {
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Graphics> offscreen;
    platform::Graphics* g = nullptr;

    Target() {
        std::string error;
        if (std::getenv("DISPLAY")) {
            platform::Window::Options o;
            o.width = kWidth;
            o.height = kHeight;
            o.resizable = false;
            window = platform::Window::Open(o, error);
            if (window) g = &window->graphics();
        }
        if (!g) {
            offscreen = platform::Graphics::CreateOffscreen(kWidth, kHeight, error);
            if (!offscreen) {
                log::Error("{}", error);
                std::exit(1);
            }
            g = offscreen.get();
        }
        Screen::Set(g->width(), g->height());
    }
};

// The game as the headless driver leaves it after a script, on a save in memory.
struct Game {
    MemoryPrefs prefs;
    ManualClock clock{*DateTime::Parse("2026-03-02 10:00:00")};
    std::unique_ptr<app::HeadlessDriver> driver;
    render::SceneRenderer renderer;

    Game() {
        app::ChooseAssetRoot();
        PlayerPrefs::Use(&prefs);
        Clock::Set(&clock);
        scenes::RegisterScenes();
        driver = std::make_unique<app::HeadlessDriver>(60, clock, app::MakeGameHooks());
        // The scenes go before the sound they stop at exit, as the game's own main unloads them: the
        // backend is made first, so its static outlives this handler.
        Audio::backend();
        std::atexit([] { SceneManager::UnloadAll(); });
    }
    void Play(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        driver->Run(in, out);
    }
};

// Kept to the process's end: the scenes and the window outlive every benchmark, and tearing them
// down after SDL's own exit handlers would be the only thing left to go wrong.
Target& TheTarget() {
    static Target* target = new Target;
    return *target;
}

Game& TheGame() {
    static Game* game = new Game;
    return *game;
}

std::string FullBoardScript(const std::string& extra) {
    std::string layout;
    for (int i = 0; i < 100; ++i) {
        if (!layout.empty()) layout += ",";
        layout +=
            std::to_string(i % 10) + "." + std::to_string(i / 10) + "." + std::to_string(1 + (i * 7) % 60);
    }
    return "pref set TileListQuarrytop string " + layout +
           "\npref set ObjChildCountQuarrytop int 100\npref set maxAllTreeQuarrytop int 100\n"
           "pref set TreeLevelIntQuarrytop int 60\n" +
           extra + "load Play_01\nwait 6\n";
}

enum class Moment { Board, Dim, Undimmed, Merge };

void PlayTo(Moment m) {
    Game& game = TheGame();
    TheTarget();
    game.prefs.DeleteAll();
    switch (m) {
    case Moment::Board:
        game.Play(FullBoardScript(""));
        break;
    case Moment::Dim:
    case Moment::Undimmed:
        game.Play(FullBoardScript("pref set LvPopupDiaQuarrytop int 5\n"));
        // The board's panels wait behind the new player's guide: it is closed first.
        if (GameObject* end = SceneManager::active()->FindAny("EndDialogue");
            end && end->activeInHierarchy()) {
            SceneManager::active()->ui().Tap(*end);
            game.Play("wait 2\n");
        }
        if (m == Moment::Undimmed)
            if (GameObject* popup = SceneManager::active()->FindAny("LvPopup"))
                if (auto* dim = popup->GetComponent<Image>()) dim->color.a = 0;
        break;
    case Moment::Merge: {
        // Two level-1 buildings side by side; the frames stop two frames into the merge.
        std::string script = FullBoardScript("");
        script.replace(script.find("0.0.1"), 5, "0.0.1");
        script.replace(script.find("1.0.8"), 5, "1.0.1");
        game.Play(script + "drag 1 0 0 0\n");
        break;
    }
    }
}

render::SceneRenderer::Stats DrawAndPresent() {
    platform::Graphics& g = *TheTarget().g;
    auto stats = TheGame().renderer.DrawGame(g);
    g.Present();
    return stats;
}

void Frame(benchmark::State& state, Moment m) {
    PlayTo(m);
    DrawAndPresent(); // pictures and strings in the caches, as in every frame after the first
    render::SceneRenderer::Stats drawn;
    std::uint64_t draws = 0;
    for (auto _ : state) {
        const std::uint64_t before = TheTarget().g->drawCalls();
        drawn = DrawAndPresent();
        draws = TheTarget().g->drawCalls() - before;
    }
    state.counters["sprites"] = drawn.sprites;
    // The renderer's own draw calls of one frame: one per copy unless they go in batches.
    state.counters["draws"] = double(draws);
    state.counters["graphics"] = drawn.graphics;
    state.counters["window"] = TheTarget().window ? 1 : 0;
    if (const char* snap = std::getenv("CITYLOOM_RENDER_SNAPSHOT")) {
        std::string error;
        const std::string file = std::string(snap) + "-" + std::to_string(int(m)) + ".png";
        if (!TheTarget().g->ReadPixels().SavePng(file, error)) log::Error("{}", error);
    }
}

// The same frame as its SDL calls alone, presented the same way.
void Replay(benchmark::State& state, Moment m) {
    PlayTo(m);
    platform::Graphics& g = *TheTarget().g;
    DrawAndPresent();
    platform::DrawRecording recording;
    g.Record(&recording);
    DrawAndPresent();
    g.Record(nullptr);
    std::uint64_t draws = 0;
    for (auto _ : state) {
        const std::uint64_t before = g.drawCalls();
        g.Replay(recording);
        g.Present();
        draws = g.drawCalls() - before;
    }
    state.counters["calls"] = double(recording.calls.size());
    state.counters["draws"] = double(draws);
}

void BM_GameBoardFrame(benchmark::State& s) {
    Frame(s, Moment::Board);
}
void BM_GameBoardReplay(benchmark::State& s) {
    Replay(s, Moment::Board);
}
void BM_GameDimFrame(benchmark::State& s) {
    Frame(s, Moment::Dim);
}
void BM_GameDimReplay(benchmark::State& s) {
    Replay(s, Moment::Dim);
}
void BM_GameUndimmedFrame(benchmark::State& s) {
    Frame(s, Moment::Undimmed);
}
void BM_GameMergeFrame(benchmark::State& s) {
    Frame(s, Moment::Merge);
}
void BM_GameMergeReplay(benchmark::State& s) {
    Replay(s, Moment::Merge);
}
BENCHMARK(BM_GameBoardFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameBoardReplay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameDimFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameDimReplay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameUndimmedFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameMergeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameMergeReplay)->Unit(benchmark::kMillisecond);

} // namespace
