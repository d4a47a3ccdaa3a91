#pragma once
// The player's options of look and sound: a button under the top HUD opens a small panel with the
// music and effects volumes, reduced motion, level badges and the frame-rate cap (PlayerOptions),
// and the level badges over the board.
namespace engine {
class Scene;
}

namespace scenes {

struct HudRefs;

void BuildOptions(engine::Scene& scene, HudRefs& refs);

} // namespace scenes
