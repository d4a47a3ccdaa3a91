#pragma once
// Builds the board's rewarded videos: the ad manager and the second service, the fever and diamond
// video buttons' wiring, the reward panel and the cool-down rings over the buttons.
namespace engine {
class Scene;
}

namespace scenes {

class SceneValues;
struct HudRefs;

void BuildAds(engine::Scene& scene, const SceneValues& values, HudRefs& refs);

} // namespace scenes
