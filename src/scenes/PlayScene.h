#pragma once
// Builds the board scene "Play_01" from its scene values.
namespace engine {
class Scene;
}

namespace scenes {
void BuildPlay_01(engine::Scene& scene);
void RegisterScenes(); // every scene of the game, in build order
} // namespace scenes
