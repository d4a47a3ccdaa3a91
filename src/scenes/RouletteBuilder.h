#pragma once
// The board scene's roulette (its open button on the HUD, the wheel window) and the gift box (the
// box that appears on the HUD, its popup).
namespace engine {
class Scene;
}

namespace scenes {
class SceneValues;
void BuildRoulette(engine::Scene& scene, const SceneValues& values);
} // namespace scenes
