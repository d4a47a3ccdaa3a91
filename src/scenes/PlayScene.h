#pragma once
// Builds the board scene "Play_01" from its scene values.
namespace engine {
class Scene;
}

namespace scenes {
void BuildPlay_01(engine::Scene& scene);
void RegisterScenes(); // every scene of the game, in build order
// Reads every scene's values file once, so an unreadable or emptied one stops the game at start, not
// when its scene is first loaded (an engine::AssetError naming it).
void CheckSceneFiles();
} // namespace scenes
