#pragma once
// The timed rewards of the board scene: the server-time day period.
namespace engine {
class Scene;
}

namespace scenes {
class SceneValues;
void BuildRewards(engine::Scene& scene, const SceneValues& values);
} // namespace scenes
