#pragma once
// The refill counters and the offline reward on the board: the generator's catch-up, the mini-game
// key button, the shop's diamond video with its daily counter, the offline reward panels and the away
// timer; and the mini-game's own video counter in the stacking scene.
namespace engine {
class Scene;
}

namespace scenes {
class SceneValues;
struct HudRefs;
void BuildRefill(engine::Scene& scene, const SceneValues& values, HudRefs& hud);
// The stacking scene's video counter; its two video buttons spend from it.
void BuildMiniAdsCounter(engine::Scene& scene, const SceneValues& values);
} // namespace scenes
