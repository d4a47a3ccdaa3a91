#include "app/GameHooks.h"

#include "board/DragAndDrop.h"
#include "board/TapButtonCtrl.h"
#include "board/TileSavePosition.h"
#include "board/TreeInfo.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/IsoWorld.h"
#include "engine/Json.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/UiEvents.h"
#include "minigame/BoxGameController.h"
#include "minigame/BoxSpawner.h"
#include "rewards/PHPTimeLoad.h"
#include "shell/GM.h"
#include "shell/ModalPanel.h"
#include "shell/ModalQueue.h"
#include "state/DataController.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace app {

namespace {

// The panel the back key acts on with its number, the list tab shown, and the application pause.
void AddPanelAndTab(engine::Scene* scene, engine::JsonObject& j) {
    GM* gm = GM::instance;
    if (gm && gm->BackObjPanel()) {
        engine::JsonObject panel;
        panel.Str("name", gm->BackObjPanel()->name).Int("number", gm->backnum());
        j.Raw("panel", panel.str());
    } else {
        j.Null("panel");
    }
    auto* tabs = scene ? scene->FindObjectOfType<TapButtonCtrl>(true) : nullptr;
    if (tabs && tabs->chosen())
        j.Str("tab", std::string(1, tabs->chosen()));
    else
        j.Null("tab");
    j.Bool("paused", engine::SceneManager::paused());
}

// The stacking game's own fields, under the names the controller gives them.
void MiniGameJson(engine::Scene& scene, engine::JsonObject& j) {
    auto* game = scene.FindObjectOfType<BoxGameController>(true);
    if (!game) return;
    j.Int("CurrentScore", game->CurrentScore)
        .Int("best", game->BoxBestScore())
        .Num("highestPoint", game->highestPoint)
        .Int("OneMoreCount", game->OneMoreCount)
        .Bool("gameOverbool", game->gameOverbool)
        .Bool("scanning", game->scanning);
    if (game->boxSpawner) {
        j.Num("dropperX", game->boxSpawner->transform().position().x);
        if (auto* spawner = game->boxSpawner->GetComponent<BoxSpawner>())
            j.Num("maxWidth", spawner->maxWidth);
    }
    j.Int("bodies", static_cast<long long>(scene.physics().bodyCount()));
}

bool SetMiniGameScore(int score, std::string& error) {
    auto* scene = engine::SceneManager::active();
    auto* game = scene ? scene->FindObjectOfType<BoxGameController>(true) : nullptr;
    if (!game) {
        error = "this scene has no mini-game";
        return false;
    }
    game->SetScore(score);
    return true;
}

std::string StateJson() {
    engine::JsonObject j;
    auto* scene = engine::SceneManager::active();
    j.Raw("scene", scene ? engine::JsonString(scene->name()) : "null");
    if (scene) MiniGameJson(*scene, j);
    if (!scene || !scene->FindObjectOfType<DataController>(true)) {
        AddPanelAndTab(scene, j);
        return j.Null("store").str();
    }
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
        .Bool("Optimizebool", d.Optimizebool);
    if (auto* dd = scene->FindObjectOfType<DragAndDrop>(true)) j.Bool("ButtonCheckbool", dd->ButtonCheckbool);
    AddPanelAndTab(scene, j);
    return j.str();
}

// The HUD's totals as exact decimals, for tools that follow the economy (the HUD shows unit notation).
std::string IncomeJson() {
    engine::JsonObject j;
    auto* scene = engine::SceneManager::active();
    if (!scene || !scene->FindObjectOfType<DataController>(true)) return j.Null("store").str();
    DataController& d = DataController::Instance();
    return j.Str("goldPerSec", d.GetGoldPerSec().ToString())
        .Str("Sp_goldPerSec", d.Sp_GetGoldPerSec().ToString())
        .str();
}

// --- the board ---

TileSavePosition* Board(std::string& error) {
    // Finds the board for the two callers below, or returns null with the error filled in.
    auto* scene = engine::SceneManager::active();
    auto* board = scene ? scene->FindObjectOfType<TileSavePosition>() : nullptr;
    if (!board) error = "this scene has no board";
    return board;
}

std::optional<std::string> BoardJson(std::string& error) {
    TileSavePosition* board = Board(error);
    if (!board) return std::nullopt;
    std::string list = "[";
    for (auto* child : board->gameObject().children()) {
        auto* info = child->GetComponent<TreeInfo>();
        auto* at = child->GetComponent<engine::IsoObject>();
        if (!info || !at) continue;
        if (list.size() > 1) list += ",";
        engine::Vec3 p = at->position();
        engine::JsonObject b;
        // A building between tiles (an auto slide) shows where it is, not a rounded tile.
        if (p.x == std::round(p.x) && p.y == std::round(p.y))
            b.Int("x", std::lround(p.x)).Int("y", std::lround(p.y));
        else
            b.Num("x", p.x).Num("y", p.y);
        b.Int("level", info->TreeNum).Str("kind", info->treeType == TreeType::Special ? "Special" : "Tree");
        list += b.str();
    }
    list += "]";
    engine::GameObject* pool = GM::Instance().TileDestroy;
    return engine::JsonObject().Raw("buildings", list).Int("pool", pool ? pool->ChildCount() : 0).str();
}

// The driver's frame step: the last frame's length (every frame has the same), before any frame the
// device's frame rate.
std::int64_t FrameUs() {
    float dt = engine::Time::deltaTime();
    // Rounds because the float is rarely exact: a frame of 16,667 us is stored as roughly 0.016667
    // s and must come back as 16,667.
    if (dt > 0) return static_cast<std::int64_t>(std::llround(dt * 1e6));
    // The lower bound of 1 avoids dividing by zero or by a negative rate. A rate of 60 gives
    // 16,666.
    return 1'000'000 / std::max(engine::Device::targetFrameRate, 1);
}

void RunFrames(int n) {
    for (int k = 0; k < n; ++k)
        engine::SceneManager::Frame(FrameUs());
}

// A screen point where a press picks this building: where it is drawn, not under the interface, and
// not where a building in front of it would be picked instead. Its picture's middle first.
std::optional<engine::Vec2> PressPoint(engine::GameObject& building, const engine::Camera& cam) {
    auto* outline = building.GetComponent<engine::Collider2D>();
    if (!outline) return std::nullopt;
    auto& scene = building.scene();
    std::vector<engine::Vec2> candidates;
    if (auto* info = building.GetComponent<TreeInfo>(); info && info->MyTreeImage)
        candidates.push_back(info->MyTreeImage->transform().position().xy());
    auto points = outline->WorldPoints();
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (auto p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    for (int row = 1; row < 16; ++row)
        for (float across : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f})
            candidates.push_back({minX + (maxX - minX) * across, maxY - (maxY - minY) * row / 16.0f});
    const engine::UiEvents::Cover ui(scene.ui());
    for (auto world : candidates) {
        engine::Vec3 screen = cam.WorldToScreenPoint({world.x, world.y, 0});
        engine::Vec2 at{screen.x, screen.y};
        if (!cam.pixelRect().Contains(at)) continue;
        if (ui.IsOverUI(at)) continue;
        if (DragAndDrop::PickBuilding(scene, at) == outline) return at;
    }
    return std::nullopt;
}

// The building standing on a tile of the board, or null.
engine::GameObject* BuildingOn(int x, int y) {
    std::string ignored;
    TileSavePosition* board = Board(ignored);
    if (!board) return nullptr;
    for (auto* child : board->gameObject().children()) {
        auto* at = child->GetComponent<engine::IsoObject>();
        if (at && at->tilePosition() == engine::Vec2{float(x), float(y)}) return child;
    }
    return nullptr;
}

bool Drag(int x1, int y1, int x2, int y2, std::string& error) {
    constexpr int kFramesPerStep = 3;
    auto path = DragPath(x1, y1, x2, y2, error);
    if (!path) return false;
    engine::GameObject* meant = BuildingOn(x1, y1);
    engine::Input::PointerDown(path->front());
    RunFrames(kFramesPerStep);
    // The press picks what a finger there would: a building standing in front may cover the point.
    if (DragAndDrop* dd = DragAndDrop::instance; dd && meant && dd->target && dd->target != meant) {
        auto* other = dd->target->GetComponent<engine::IsoObject>();
        const engine::Vec2 t = other ? other->tilePosition() : engine::Vec2{};
        engine::Input::PointerUp(path->front());
        RunFrames(kFramesPerStep);
        error = fmt::format("the press on tile ({}, {}) picked the building on tile ({}, {}), drawn over it",
                            x1, y1, t.x, t.y);
        return false;
    }
    for (std::size_t k = 1; k < path->size(); ++k) {
        engine::Input::PointerMove((*path)[k]);
        RunFrames(kFramesPerStep);
    }
    engine::Input::PointerUp(path->back());
    RunFrames(kFramesPerStep);
    return true;
}

// The panel on top of the active scene's queue when `target` lies outside it: its dim takes every press
// there, so a finger would press the panel, not what is behind it.
std::string CoveredBy(engine::GameObject& target) {
    engine::Scene* scene = engine::SceneManager::active();
    if (!scene || &target.scene() != scene) return {};
    const auto* queue = scene->FindObjectOfType<ModalQueue>();
    const ModalPanel* top = queue ? queue->Top() : nullptr;
    if (!top) return {};
    for (const engine::GameObject* o = &target; o; o = o->parent())
        if (o == &top->gameObject()) return {};
    return top->gameObject().name;
}

} // namespace

std::optional<std::vector<engine::Vec2>> DragPath(int x1, int y1, int x2, int y2, std::string& error) {
    TileSavePosition* board = Board(error);
    if (!board) return std::nullopt;
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        error = "the board scene has no camera";
        return std::nullopt;
    }
    engine::GameObject* building = nullptr;
    for (auto* child : board->gameObject().children()) {
        auto* at = child->GetComponent<engine::IsoObject>();
        if (at && at->tilePosition() == engine::Vec2{float(x1), float(y1)}) {
            building = child;
            break;
        }
    }
    if (!building) {
        error = "no building on tile (" + std::to_string(x1) + ", " + std::to_string(y1) + ")";
        return std::nullopt;
    }
    auto press = PressPoint(*building, *cam);
    if (!press) {
        error =
            "the building on tile (" + std::to_string(x1) + ", " + std::to_string(y1) + ") cannot be reached";
        return std::nullopt;
    }
    // The finger moves as far on the screen as the tiles lie apart.
    const engine::IsoWorld& iso = building->scene().iso();
    auto screenOf = [&](int x, int y) {
        engine::Vec2 w = iso.IsoToWorld({float(x), float(y), 0});
        engine::Vec3 s = cam->WorldToScreenPoint({w.x, w.y, 0});
        return engine::Vec2{s.x, s.y};
    };
    const engine::Vec2 start = screenOf(x1, y1);
    std::vector<engine::Vec2> path{*press};
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        if (x != x2)
            x += x2 > x ? 1 : -1;
        else
            y += y2 > y ? 1 : -1;
        path.push_back(*press + (screenOf(x, y) - start));
    }
    return path;
}

// The driver's own time server: this scene's calendar and every later one ask it.
void PointAtTimeServer(const std::string& url) {
    PHPTimeLoad::configuredUrl = url;
    if (auto* scene = engine::SceneManager::active())
        if (auto* timeLoad = scene->FindObjectOfType<PHPTimeLoad>(true)) timeLoad->url = url;
}

GameHooks MakeGameHooks() {
    GameHooks h;
    h.timeUrl = PointAtTimeServer;
    h.state = StateJson;
    h.income = IncomeJson;
    h.minigameScore = SetMiniGameScore;
    h.board = BoardJson;
    h.drag = Drag;
    h.coveredBy = CoveredBy;
    return h;
}

} // namespace app
