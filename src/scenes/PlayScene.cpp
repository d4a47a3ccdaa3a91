#include "scenes/PlayScene.h"

#include "board/CamMoveDragZoom.h"
#include "board/CamZoomInOut.h"
#include "board/CameraResolution.h"
#include "board/SkyBackdrop.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "scenes/AdsBuilder.h"
#include "scenes/BoardBuilder.h"
#include "scenes/BoxStackerScene.h"
#include "scenes/HudBuilder.h"
#include "scenes/HudRefs.h"
#include "scenes/OptionsBuilder.h"
#include "scenes/RefillBuilder.h"
#include "scenes/RewardsBuilder.h"
#include "scenes/RouletteBuilder.h"
#include "scenes/SceneValues.h"
#include "scenes/ShellBuilder.h"
#include "scenes/ShopBuilder.h"
#include "shell/Language_Ctrl.h"
#include "shop/BuildingTableLoad.h"
#include "shop/RandomTableLoad.h"
#include "state/BigIntegerCtrl_global.h"
#include "state/DataController.h"
#include "state/GoldRoll.h"

namespace scenes {

void BuildPlay_01(engine::Scene& scene) {
    Language_Ctrl::ApplyStoredChoice();
    SceneValues values("Play_01");

    // The store comes first so that it wakes before everything that reads it.
    auto& store = scene.CreateObject("DataController");
    auto* data = store.AddComponent<DataController>();
    data->TreeMaxLevelcount =
        values.Int("DataController.TreeMaxLevelcount", 60, 1, DataController::kLevelCount);

    auto& converter = scene.CreateObject("BigIntegerCtrl");
    converter.AddComponent<BigIntegerCtrl_global>();

    // The balance tables are read as the scene wakes; a damaged table stops the start with its message.
    auto& tables = scene.CreateObject("TableLoad");
    auto* buildingTable = tables.AddComponent<BuildingTableLoad>();
    buildingTable->tableLength = values.Int("BuildingTableLoad.tableLength", buildingTable->tableLength);
    auto* randomTable = tables.AddComponent<RandomTableLoad>();
    randomTable->tableLength = values.Int("RandomTableLoad.tableLength", randomTable->tableLength);
    data->buildingTableLoad = buildingTable;

    // The camera hangs below a rig: panning moves the rig, the zoom places the camera under it.
    auto& rig = scene.CreateObject("CameraRig");
    auto& cameraObj = scene.CreateObject("Main Camera", &rig);
    cameraObj.tag = "MainCamera";
    cameraObj.transform().localPosition = {0, -0.65f, -100};
    auto* camera = cameraObj.AddComponent<engine::Camera>();
    camera->letterboxSprite = "ui/bg_letterbox";
    camera->orthographicSize = static_cast<float>(values.Positive("Camera.orthographicSize", 8.5));
    auto* zoom = cameraObj.AddComponent<CamZoomInOut>();
    cameraObj.AddComponent<CameraResolution>()->camZoomInOut = zoom;
    auto* pan = rig.AddComponent<CamMoveDragZoom>();
    pan->cam = &rig.transform();
    pan->moveSpeed = static_cast<float>(values.Float("CamMoveDragZoom.moveSpeed", pan->moveSpeed));
    pan->zoomSpeed = static_cast<float>(values.Float("CamMoveDragZoom.zoomSpeed", pan->zoomSpeed));
    pan->touchbool = values.Bool("CamMoveDragZoom.touchbool", pan->touchbool);
    pan->panLimitX = static_cast<float>(values.Float("CamMoveDragZoom.panLimitX", pan->panLimitX));
    pan->panLimitY = static_cast<float>(values.Float("CamMoveDragZoom.panLimitY", pan->panLimitY));

    // The sky first among the world's pictures, so the board and its buildings draw over it.
    auto& sky = scene.CreateObject("SkyBackdrop");
    auto* skySprite = sky.AddComponent<engine::SpriteRenderer>();
    skySprite->sprite = "ui/bg_sky";
    skySprite->sortingOrder = -1000;
    sky.AddComponent<SkyBackdrop>();

    HudRefs hud;
    BuildHud(scene, values, hud);
    BuildBoard(scene, values, hud);
    BuildShop(scene, values, hud);
    BuildShell(scene, values, hud, zoom);
    BuildAds(scene, values, hud);
    BuildRewards(scene, values);
    BuildRefill(scene, values, hud);
    BuildRoulette(scene, values);

    BuildOptions(scene, hud);
    if (hud.goldDisplayer) hud.goldDisplayer->AddComponent<GoldRoll>();

    // Back on the board the mini-game's diamonds may be paid.
    BuildDiaMiniBridge(scene, true);
}

void CheckSceneFiles() {
    for (const char* name : {"Play_01", "BoxStacker"})
        SceneValues{name};
}

void RegisterScenes() {
    engine::SceneManager::Register("Play_01", BuildPlay_01);
    engine::SceneManager::Register("BoxStacker", BuildBoxStacker);
}

} // namespace scenes
