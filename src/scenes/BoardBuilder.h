#pragma once
// Builds the board of the scene "Play_01": the tile map, the board container with its building
// template, the pointer, the pool and the game manager, the warning bar's language component, and
// connects them to the HUD objects in `hud` (a missing HUD object is skipped).
namespace engine {
class Scene;
class GameObject;
} // namespace engine

namespace scenes {

class SceneValues;
struct HudRefs;

void BuildBoard(engine::Scene& scene, const SceneValues& values, const HudRefs& hud);

} // namespace scenes
