#include "scenes/PlayScene.h"

#include "board/CamZoomInOut.h"
#include "board/CameraResolution.h"
#include "board/SkyBackdrop.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "scenes/BoardBuilder.h"
#include "scenes/BoxStackerScene.h"
#include "scenes/HudBuilder.h"
#include "scenes/HudRefs.h"
#include "scenes/SceneValues.h"
#include "shop/BuildingTableLoad.h"
#include "shop/RandomTableLoad.h"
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

    // The balance tables are read as the scene wakes; a damaged table stops the start with its message.
    auto& tables = scene.CreateObject("TableLoad");
    auto* buildingTable = tables.AddComponent<BuildingTableLoad>();
    buildingTable->tableLength = values.Int("BuildingTableLoad.tableLength", buildingTable->tableLength);
    auto* randomTable = tables.AddComponent<RandomTableLoad>();
    randomTable->tableLength = values.Int("RandomTableLoad.tableLength", randomTable->tableLength);
    data->buildingTableLoad = buildingTable;

    auto& cameraObj = scene.CreateObject("Main Camera");
    cameraObj.tag = "MainCamera";
    cameraObj.transform().localPosition = {0, -0.65f, -100};
    auto* camera = cameraObj.AddComponent<engine::Camera>();
    camera->orthographicSize = static_cast<float>(values.Float("Camera.orthographicSize", 8.5));
    auto* zoom = cameraObj.AddComponent<CamZoomInOut>();
    cameraObj.AddComponent<CameraResolution>()->camZoomInOut = zoom;

    // The sky first among the world's pictures, so the board and its buildings draw over it.
    auto& sky = scene.CreateObject("SkyBackdrop");
    auto* skySprite = sky.AddComponent<engine::SpriteRenderer>();
    skySprite->sprite = "ui/bg_sky";
    skySprite->sortingOrder = -1000;
    sky.AddComponent<SkyBackdrop>();

    HudRefs hud;
    BuildHud(scene, values, hud);
    BuildBoard(scene, values, hud);

    // Back on the board the mini-game's diamonds may be paid.
    BuildDiaMiniBridge(scene, true);
}

void RegisterScenes() {
    engine::SceneManager::Register("Play_01", BuildPlay_01);
    engine::SceneManager::Register("BoxStacker", BuildBoxStacker);
}

} // namespace scenes
