#pragma once
// The board scene's progression interface: the tab row, the upgrade list, the shop list with the
// gold-buy offer and the random box, the random box panel, the new-level popup, the star level bar
// and the level-up item. Built after the HUD and the board, whose objects it connects to.
namespace engine {
class Scene;
}

namespace scenes {

struct HudRefs;
class SceneValues;

void BuildShop(engine::Scene& scene, const SceneValues& values, HudRefs& refs);

} // namespace scenes
