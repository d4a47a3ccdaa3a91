/*
 * Runs the real board in a headless scene so tests can drive it frame by frame and read back its
 * state. SetUp points the global engine services at known values and registers a scene builder,
 * which fills the shared HUD references and hands them to the real board builder. A test then
 * stores a layout, loads the scene, advances frames or drags, and compares the live buildings with
 * the stored text. The accessors look objects up afresh in the active scene, so they need a loaded
 * scene first. TearDown undoes the global settings, since the next test shares the same process.
 */
#include "BoardFixture.h"

#include "app/GameHooks.h"
#include "board/TileDropCheck.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/IsoWorld.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/BoardBuilder.h"
#include "scenes/SceneValues.h"
#include "shell/GM.h"
#include "state/DataController.h"

#include <cmath>
#include <set>

namespace {
// Microseconds per frame, about 60 frames a second. Wait turns seconds into a whole number of
// these steps.
constexpr std::int64_t kFrameUs = 16'667;
}

// Only registers the scene and builds nothing yet, which leaves a test room to call Stored before
// Load. The fixed seed and screen size keep random delays and screen points the same from run to
// run.
void BoardFixture::SetUp() {
    engine::PlayerPrefs::Use(&prefs);
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Random::Seed(1);
    engine::Screen::Set(1080, 1920);
    engine::Device::OverrideLanguage("en");
    engine::SceneManager::Register("BoardTest", [this](engine::Scene& scene) {
        scenes::SceneValues values("Play_01");
        auto& store = scene.CreateObject("DataController");
        store.AddComponent<DataController>()->TreeMaxLevelcount =
            values.Int("DataController.TreeMaxLevelcount", 60);
        auto& cam = scene.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().localPosition = {0, -0.65f, -100};
        cam.AddComponent<engine::Camera>()->orthographicSize = 8.5f;

        // Cleared on each build because the pointers refer to objects of the scene being built,
        // and those of an earlier load must not linger.
        hud = {};
        hud.Warningbar = &scene.CreateObject("Warningbar");
        // ShownWarning reports a child index, so the creation order here is what makes index 6
        // mean Warning_6.
        for (int n = 0; n < 9; ++n) {
            auto& w = scene.CreateObject("Warning_" + std::to_string(n), hud.Warningbar);
            w.AddComponent<engine::Text>();
            w.SetActive(false);
        }
        hud.Warningbar->SetActive(false);
        hud.AutoItemOn = &scene.CreateObject("AutoItemOn");
        hud.AutoItemOn->AddComponent<engine::Button>();
        hud.AutoCoolTimer = &scene.CreateObject("AutoCoolTimer");
        hud.AutoCoolTimer->AddComponent<engine::Image>()->type = engine::Image::Type::Filled;
        hud.AutoTimerText = &scene.CreateObject("AutoTimerText", hud.AutoCoolTimer);
        hud.AutoTimerText->AddComponent<engine::Text>();
        hud.AutoCoolTimer->SetActive(false);
        scenes::BuildBoard(scene, values, hud);
    });
}

// The scene is unloaded first, while the preferences and the language override it was built with
// are still in place.
void BoardFixture::TearDown() {
    engine::SceneManager::UnloadAll();
    engine::Input::Reset();
    engine::Device::ClearOverride();
    engine::PlayerPrefs::Use(nullptr);
}

// Call it before Load for the board to restore from it. After Load it changes only the
// preferences, not the buildings.
void BoardFixture::Stored(const std::string& layout, int count) {
    prefs.SetString(TileSavePosition::Keys::TileList, layout);
    prefs.SetInt(TileSavePosition::Keys::ObjChildCount, count);
}

void BoardFixture::Load() {
    engine::SceneManager::LoadNow("BoardTest");
}

void BoardFixture::Frames(int n) {
    for (int k = 0; k < n; ++k)
        engine::SceneManager::Frame(kFrameUs);
}

void BoardFixture::Wait(float seconds) {
    // Rounds rather than truncates: 0.25 s is 14.9997 frames, which has to become 15 and not 14.
    Frames(static_cast<int>(std::lround(seconds * 1e6 / kFrameUs)));
}

TileSavePosition& BoardFixture::board() const {
    return *engine::SceneManager::active()->FindObjectOfType<TileSavePosition>(true);
}
ForLoopCtrl& BoardFixture::scan() const {
    return *board().GetComponent<ForLoopCtrl>();
}
DragAndDrop& BoardFixture::pointer() const {
    return DragAndDrop::Instance();
}
TileMapCtrl& BoardFixture::tiles() const {
    return *board().tileMapCtrl;
}

// Tiles are children in rows of ten, so tile(4, 3) is child 34. The range is not checked: x = 10
// on row 3 would give child 40, the first tile of row 4.
TileDropCheck& BoardFixture::tile(int x, int y) const {
    return *tiles().InTileMap->GetChild(y * 10 + x)->GetComponent<TileDropCheck>();
}

engine::GameObject& BoardFixture::pool() const {
    return *GM::Instance().TileDestroy;
}

// Compares exactly against the tile position and returns the first match in child order, so a
// second building on the same tile goes unnoticed here.
engine::GameObject* BoardFixture::At(int x, int y) const {
    for (auto* child : board().gameObject().children())
        if (child->GetComponent<engine::IsoObject>()->tilePosition() == engine::Vec2{float(x), float(y)})
            return child;
    return nullptr;
}

// Positions are rounded to whole tiles, so a building resting between tiles still prints as if it
// were on one. OneBuildingPerTile is the check that catches that.
std::string BoardFixture::Layout() const {
    std::string out;
    for (auto* child : board().gameObject().children()) {
        engine::Vec3 p = child->GetComponent<engine::IsoObject>()->position();
        if (!out.empty()) out += ",";
        out += std::to_string(std::lround(p.x)) + "." + std::to_string(std::lround(p.y)) + "." +
               std::to_string(child->GetComponent<TreeInfo>()->TreeNum);
    }
    return out;
}

// A coordinate that differs from its rounded value is off the grid, and a failed insert into the
// set means the tile was already taken.
bool BoardFixture::OneBuildingPerTile() const {
    std::set<std::pair<float, float>> seen;
    for (auto* child : board().gameObject().children()) {
        engine::Vec3 p = child->GetComponent<engine::IsoObject>()->position();
        if (p.x != std::round(p.x) || p.y != std::round(p.y)) return false;
        if (!seen.insert({p.x, p.y}).second) return false;
    }
    return true;
}

std::string BoardFixture::StoredLayout() const {
    // The fallback tells a layout that was never saved from one that was saved empty.
    return prefs.GetString(TileSavePosition::Keys::TileList, "<none>");
}
int BoardFixture::StoredCount() const {
    return prefs.GetInt(TileSavePosition::Keys::ObjChildCount, -1);
}

// The hook's message is recorded as a non-fatal failure, so callers assert on the result to stop
// the test there.
bool BoardFixture::Drag(int x1, int y1, int x2, int y2) {
    std::string error;
    bool ok = app::MakeGameHooks().drag(x1, y1, x2, y2, error);
    if (!ok) ADD_FAILURE() << error;
    return ok;
}

// Goes from tile to world to screen through the main camera, so the point holds only for the
// current screen size and zoom. Ask again after changing either.
engine::Vec2 BoardFixture::ScreenOf(int x, int y) const {
    engine::Vec2 w = engine::SceneManager::active()->iso().IsoToWorld({float(x), float(y), 0});
    engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint({w.x, w.y, 0});
    return {s.x, s.y};
}

// Also gives -1 when the bar is visible but no warning in it is active, and -2 when several are.
int BoardFixture::ShownWarning() const {
    if (!hud.Warningbar->activeSelf()) return -1;
    int shown = -1;
    for (int n = 0; n < hud.Warningbar->ChildCount(); ++n)
        if (hud.Warningbar->GetChild(n)->activeSelf()) {
            if (shown >= 0) return -2; // more than one
            shown = n;
        }
    return shown;
}
