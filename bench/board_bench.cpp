// The board's frame cost with a full board, and the level scan on its own. Preferences in memory,
// so the numbers are the game's work without the save file's writes.
#include "board/DragAndDrop.h"
#include "board/ForLoopCtrl.h"
#include "board/TileSavePosition.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/IsoWorld.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/prefs/MemoryPrefs.h"
#include "scenes/BoardBuilder.h"
#include "scenes/HudRefs.h"
#include "scenes/SceneValues.h"
#include "state/DataController.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr std::int64_t kFrameUs = 16'667;

struct FullBoard {
    engine::MemoryPrefs prefs;
    FullBoard() {
        engine::log::Threshold() = engine::log::Level::Error;
        engine::PlayerPrefs::Use(&prefs);
        std::string layout;
        // Levels 1..100 would pair nothing; levels in pairs keep the scan's search realistic.
        for (int k = 0; k < 100; ++k)
            layout += (k ? "," : "") + std::to_string(k % 10) + "." + std::to_string(k / 10) + "." +
                      std::to_string(1 + (k * 7) % 50);
        prefs.SetString(TileSavePosition::Keys::TileList, layout);
        prefs.SetInt(TileSavePosition::Keys::ObjChildCount, 100);
        engine::SceneManager::Register("BoardBench", [](engine::Scene& scene) {
            scenes::SceneValues values("Play_01");
            scene.CreateObject("DataController").AddComponent<DataController>();
            auto& cam = scene.CreateObject("Main Camera");
            cam.tag = "MainCamera";
            cam.transform().localPosition = {0, -0.65f, -100};
            cam.AddComponent<engine::Camera>()->orthographicSize = 8.5f;
            scenes::BuildBoard(scene, values, scenes::HudRefs{});
        });
        engine::SceneManager::LoadNow("BoardBench");
        for (int k = 0; k < 300; ++k)
            engine::SceneManager::Frame(kFrameUs); // effects have all started
    }
    ~FullBoard() {
        engine::SceneManager::UnloadAll();
        engine::PlayerPrefs::Use(nullptr);
    }
};

void BM_BoardFrameIdle(benchmark::State& state) {
    FullBoard board;
    for (auto _ : state)
        engine::SceneManager::Frame(kFrameUs);
}
BENCHMARK(BM_BoardFrameIdle)->Unit(benchmark::kMicrosecond);

// A building held and moved one tile every frame: pointer mapping, camera, tile reports.
void BM_BoardFrameHolding(benchmark::State& state) {
    FullBoard board;
    auto* cam = engine::Camera::main();
    auto& iso = engine::SceneManager::active()->iso();
    auto screenOf = [&](float x, float y) {
        engine::Vec2 w = iso.IsoToWorld({x, y, 0});
        engine::Vec3 s = cam->WorldToScreenPoint({w.x, w.y, 0});
        return engine::Vec2{s.x, s.y + 30};
    };
    engine::Input::PointerDown(screenOf(9, 9));
    engine::SceneManager::Frame(kFrameUs);
    if (!DragAndDrop::Instance().target) state.SkipWithError("nothing picked");
    int step = 0;
    for (auto _ : state) {
        // Back and forth between two tiles: every frame is a tile change with its reports.
        engine::Input::PointerMove(screenOf(9, (step++ & 1) ? 8.0f : 9.0f));
        engine::SceneManager::Frame(kFrameUs);
    }
    engine::Input::PointerUp(screenOf(9, 9));
    engine::SceneManager::Frame(kFrameUs);
}
BENCHMARK(BM_BoardFrameHolding)->Unit(benchmark::kMicrosecond);

// The iso world's step alone (the engine's share of a frame): 100 tiles and 100 buildings.
void BM_IsoStepFullBoard(benchmark::State& state) {
    FullBoard board;
    auto& iso = engine::SceneManager::active()->iso();
    for (auto _ : state)
        iso.Step();
}
BENCHMARK(BM_IsoStepFullBoard)->Unit(benchmark::kMicrosecond);

void BM_FindTreeLevelLoad(benchmark::State& state) {
    FullBoard board;
    auto* scan = engine::SceneManager::active()->FindObjectOfType<ForLoopCtrl>();
    for (auto _ : state) {
        scan->i = 1;
        scan->FindTreeLevelLoad();
        benchmark::DoNotOptimize(scan->GoalTarget);
    }
}
BENCHMARK(BM_FindTreeLevelLoad)->Unit(benchmark::kMicrosecond);

} // namespace
