#pragma once
// The shell of the board scene: the loading panel, the option, exit and review windows, the sound,
// the guide bars, the tutorial dialogue and the zoom controls; then the language's texts are bound.
// Runs after the HUD and the board are built.
namespace engine {
class Scene;
}
class CamZoomInOut;

namespace scenes {

class SceneValues;
struct HudRefs;

void BuildShell(engine::Scene& scene, const SceneValues& values, const HudRefs& hud, CamZoomInOut* zoom);

} // namespace scenes
