#pragma once
// Builds the mini-game scene "BoxStacker" from its scene values, and the bridge object that every
// scene carries.
namespace engine {
class Scene;
}

namespace scenes {
class SceneValues;

void BuildBoxStacker(engine::Scene& scene);
// The mini-game bridge as a scene brings it along: the first copy registers and survives every load,
// later copies hand over whether the board may pay the mini-game's diamonds and remove themselves.
void BuildDiaMiniBridge(engine::Scene& scene, bool mainPlay);
} // namespace scenes
