#include "scenes/RewardsBuilder.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "rewards/PHPTimeLoad.h"
#include "scenes/SceneValues.h"

namespace scenes {

void BuildRewards(engine::Scene& scene, const SceneValues& /*values*/) {
    // The calendar's object: it asks the server for the time as the scene starts. Its panel stays
    // closed until opened; the countdown line lives on it.
    auto& daily = scene.CreateObject("DailyRewardCtrl");
    auto* timeLoad = daily.AddComponent<PHPTimeLoad>();
    timeLoad->url = PHPTimeLoad::configuredUrl;

    auto& panel = scene.CreateObject("DailyMainPanel");
    panel.SetActive(false);
    auto& line = scene.CreateObject("timerText", &panel);
    auto* text = line.AddComponent<engine::Text>();
    text->fontSize = 28;
    timeLoad->timerText = text;
}

} // namespace scenes
