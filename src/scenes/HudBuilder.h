#pragma once
// Builds the user interface of the board scene "Play_01": the HUD at the top, the fever gauge, the
// warning bar, the generator row above the lower panel and the lower panel with the building list and
// the special list. The middle of the screen stays free for the board. Fills `refs` with the objects
// other builders attach to or point at.
namespace engine {
class Scene;
}

namespace scenes {

class SceneValues;
struct HudRefs;

void BuildHud(engine::Scene& scene, const SceneValues& values, HudRefs& refs);

} // namespace scenes
