// The stacking game's frame with a tall tower (up to 30 boxes, as many as drops at the centre stack): the
// whole update of one 1/60 s frame (scene components, the Box2D step and its contact reports) and the physics
// step alone; and the same frame while a video covers the game and the scene stands frozen.
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/prefs/MemoryPrefs.h"
#include "minigame/BoxGameController.h"
#include "minigame/BoxSpawner.h"
#include "scenes/PlayScene.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr std::int64_t kFrameUs = 16667;

void Frames(int n) {
    for (int i = 0; i < n; ++i)
        engine::SceneManager::Frame(kFrameUs);
}

// A stacking game with up to `boxes` boxes landed on the tower, each dropped when the dropper is
// centred; it stops before the drop that would topple the tower (the tower sways as it grows).
struct Tower {
    engine::MemoryPrefs prefs;
    int landed = 0;
    explicit Tower(int boxes) {
        Build(boxes);
        if (landed < boxes) Build(landed);
    }
    void Build(int boxes) {
        landed = 0;
        engine::log::Threshold() = engine::log::Level::Error;
        engine::PlayerPrefs::Use(&prefs);
        engine::SceneManager::UnloadAll();
        engine::SceneManager::ClearRegistry();
        scenes::RegisterScenes();
        engine::SceneManager::LoadNow("BoxStacker");
        Frames(1);
        auto& game = *BoxGameController::instance;
        auto& dropper = *game.boxSpawner->GetComponent<BoxSpawner>();
        for (int b = 0; b < boxes && !game.gameOverbool; ++b) {
            for (int i = 0;
                 i < 600 && (dropper.waiting || std::abs(game.boxSpawner->transform().position().x) > 0.09f);
                 ++i)
                Frames(1);
            engine::Input::PointerDown({540, 700});
            Frames(1);
            engine::Input::PointerUp({540, 700});
            Frames(150);
            if (game.gameOverbool || game.CurrentScore != landed + 1) break; // it missed or toppled
            ++landed;
        }
    }
    ~Tower() {
        engine::SceneManager::UnloadAll();
        engine::SceneManager::ClearRegistry();
        engine::PlayerPrefs::Use(nullptr);
    }
};

void BM_StackingFrameTallTower(benchmark::State& state) {
    Tower tower(30);
    for (auto _ : state)
        engine::SceneManager::Frame(kFrameUs);
    state.counters["score"] = BoxGameController::instance->CurrentScore;
    state.counters["boxes"] = tower.landed;
    state.counters["over"] = BoxGameController::instance->gameOverbool ? 1 : 0;
    state.counters["offer"] = BoxGameController::instance->OneMoreCount;
    state.counters["bodies"] = static_cast<double>(engine::SceneManager::active()->physics().bodyCount());
}
// Ten seconds of play: a tower left alone for hours sways and topples, ending the game.
BENCHMARK(BM_StackingFrameTallTower)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(5);

void BM_StackingPhysicsStepTallTower(benchmark::State& state) {
    Tower tower(30);
    auto& physics = engine::SceneManager::active()->physics();
    for (auto _ : state)
        physics.Step(1.0f / 60);
}
BENCHMARK(BM_StackingPhysicsStepTallTower)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(5);

// While a video shows, the game's scene is frozen: a frame runs only the persistent scene.
void BM_StackingFrameFrozen(benchmark::State& state) {
    Tower tower(30);
    engine::SceneManager::FreezeActive(true);
    for (auto _ : state)
        engine::SceneManager::Frame(kFrameUs);
    engine::SceneManager::FreezeActive(false);
}
BENCHMARK(BM_StackingFrameFrozen)->Unit(benchmark::kMicrosecond);

} // namespace
