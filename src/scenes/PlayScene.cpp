#include "scenes/PlayScene.h"

#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "scenes/SceneValues.h"
#include "state/BigIntegerCtrl_global.h"
#include "state/DataController.h"

namespace scenes {

void BuildPlay_01(engine::Scene& scene) {
    SceneValues values("Play_01");

    // The store comes first so that it wakes before everything that reads it.
    auto& store = scene.CreateObject("DataController");
    auto* data = store.AddComponent<DataController>();
    data->TreeMaxLevelcount = values.Int("DataController.TreeMaxLevelcount", 60);

    auto& converter = scene.CreateObject("BigIntegerCtrl");
    converter.AddComponent<BigIntegerCtrl_global>();
}

void RegisterScenes() { engine::SceneManager::Register("Play_01", BuildPlay_01); }

} // namespace scenes
