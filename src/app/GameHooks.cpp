#include "app/GameHooks.h"

#include "app/Json.h"
#include "engine/SceneManager.h"
#include "state/DataController.h"

namespace app {

namespace {

std::string StateJson() {
    JsonObject j;
    auto* scene = engine::SceneManager::active();
    j.Raw("scene", scene ? JsonString(scene->name()) : "null");
    if (!scene || !scene->FindObjectOfType<DataController>(true)) return j.Null("store").str();
    DataController& d = DataController::Instance();
    j.Str("gold", d.gold().ToString())
        .Int("Dia", d.Dia())
        .Int("Ticket", d.Ticket())
        .Int("TreeLevelInt", d.TreeLevelInt())
        .Int("AllTreeCount", d.AllTreeCount)
        .Int("maxAllTree", d.maxAllTree())
        .Int("currentCoolTree", d.currentCoolTree())
        .Int("maxCoolTree", d.maxCoolTree())
        .Num("coolDownTime", d.coolDownTime())
        .Num("FeverTimer", d.FeverTimer())
        .Num("AutoTimer", d.AutoTimer())
        .Num("AutoCoroutineTime", d.AutoCoroutineTime())
        .Int("BoxGameKey", d.BoxGameKey())
        .Str("goldPerClick", d.goldPerClick().ToString())
        .Bool("feverbool", d.feverbool)
        .Bool("AutoRutinebool", d.AutoRutinebool)
        .Bool("Optimizebool", d.Optimizebool)
        .Null("panel");
    return j.str();
}

} // namespace

GameHooks MakeGameHooks() {
    GameHooks h;
    h.state = StateJson;
    return h;
}

} // namespace app
