#include "board/TileSavePosition.h"

#include "board/DragAndDrop.h"
#include "board/ForLoopCtrl.h"
#include "board/TileLayout.h"
#include "board/TileMapCtrl.h"
#include "board/TreeInfo.h"
#include "engine/GameObject.h"
#include "engine/IsoWorld.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "shell/GM.h"
#include "state/DataController.h"

#include <algorithm>

using engine::PlayerPrefs;

namespace {

constexpr const char* kFirstRunEntry = "3.3.1";

// The stored count, kept to what a board can hold: at least the one building a merge always leaves,
// at most one per tile.
int BoardCount(int stored) {
    // A stored 0 becomes 1 and a stored 250 becomes 100.
    int count = std::clamp(stored, 1, TileSavePosition::kMaxBuildings);
    if (count != stored) engine::log::Warn("board layout: stored count {} read as {}", stored, count);
    return count;
}

// Entries in a stored layout text (empty: none).
int EntryCount(const std::string& stored) {
    if (stored.empty()) return 0;
    return static_cast<int>(std::count(stored.begin(), stored.end(), ',')) + 1;
}

// Entries need whole numbers, because TileLayout::WholeNumber refuses fractions. Rounding comes
// before the cast, so 4.96 is written as "5" and not cut to "4".
std::string TileText(float v) {
    return std::to_string(static_cast<int>(engine::RoundHalfAway(v)));
}

} // namespace

void TileSavePosition::Awake() {
    Chcount = BoardCount(StoredCount());
    if (TemplateObj)
        for (int k = 0; k < Chcount; ++k)
            scene().Instantiate(TemplateObj, &gameObject());
    CheckTileList();
    TileListLoad();
}

int TileSavePosition::StoredCount() {
    const int stored = PlayerPrefs::GetInt(Keys::ObjChildCount, 1);
    // A layout that has more entries than its count was written by a build that saved them apart and
    // stopped in between: the entries are the newer. Which of them are readable is the loader's call.
    const int entries = EntryCount(PlayerPrefs::GetString(Keys::TileList, ""));
    if (entries > stored)
        engine::log::Warn("board layout: {} entries for a count of {}; reading the entries", entries, stored);
    return std::max(stored, entries);
}

void TileSavePosition::Start() {
    TileObjectLoad();
    // The effects option as stored, before any building's effect can show.
    AllTreeLeafAni_OnOff();
}

void TileSavePosition::CheckTileList() {
    strList.assign(static_cast<std::size_t>(gameObject().ChildCount()), std::string());
    if (PlayerPrefs::GetString(Keys::TileList, "").empty()) {
        strList = {kFirstRunEntry};
        Tile = kFirstRunEntry;
        return;
    }
    // A child at 4, 7 with level 2 becomes "4.7.2". Without a TreeInfo the level is written as 0,
    // which ParseEntry refuses on the next load.
    for (int k = 0; k < gameObject().ChildCount(); ++k) {
        engine::GameObject* child = gameObject().GetChild(k);
        auto* info = child->GetComponent<TreeInfo>();
        auto* at = child->GetComponent<engine::IsoObject>();
        engine::Vec3 p = at ? at->position() : engine::Vec3{};
        strList[static_cast<std::size_t>(k)] =
            TileText(p.x) + "." + TileText(p.y) + "." + std::to_string(info ? info->TreeNum : 0);
    }
}

void TileSavePosition::TileListSave() {
    std::size_t n = std::min(strList.size(), static_cast<std::size_t>(gameObject().ChildCount()));
    Tile.clear();
    for (std::size_t k = 0; k < n; ++k) {
        if (k) Tile += ",";
        Tile += strList[k];
    }
    Chcount = gameObject().ChildCount();
    // The loader makes as many buildings as the count says: both land together or neither does.
    PlayerPrefs::Batch batch;
    PlayerPrefs::SetString(Keys::TileList, Tile);
    PlayerPrefs::SetInt(Keys::ObjChildCount, Chcount);
}

void TileSavePosition::TileListLoad() {
    Chcount = PlayerPrefs::GetInt(Keys::ObjChildCount, 0);
    std::string stored = PlayerPrefs::GetString(Keys::TileList, "");
    if (stored.empty()) {
        CheckTileList();
        return;
    }
    Chcount = BoardCount(StoredCount());
    // Only the stored entries: a child without an entry must not stand in for a building.
    auto pieces = TileLayout::Split(stored, ',');
    if (static_cast<int>(pieces.size()) < Chcount)
        engine::log::Warn("board layout: {} entries for a count of {}", pieces.size(), Chcount);
    pieces.resize(std::min(pieces.size(), static_cast<std::size_t>(Chcount)));
    strList = std::move(pieces);
}

void TileSavePosition::TileObjectLoad() {
    int keep = 1; // an empty layout is the first run: the template's one building
    if (!PlayerPrefs::GetString(Keys::TileList, "").empty()) {
        std::vector<TileLayout::TilePos> order;
        if (tileMapCtrl && tileMapCtrl->InTileMap) {
            for (auto* tile : tileMapCtrl->InTileMap->children())
                if (auto* at = tile->GetComponent<engine::IsoObject>())
                    order.push_back(
                        {static_cast<int>(at->tilePosition().x), static_cast<int>(at->tilePosition().y)});
        } else {
            for (int y = 0; y < TileLayout::kTiles; ++y)
                for (int x = 0; x < TileLayout::kTiles; ++x)
                    order.push_back({x, y});
        }
        auto placed = TileLayout::Restore(strList, order);
        // Nothing readable is read as a first run rather than as a board without buildings.
        if (placed.empty())
            engine::log::Warn("board layout: nothing readable; starting from the first building");
        keep = std::max(static_cast<int>(placed.size()), 1);
        for (int k = 0; k < static_cast<int>(placed.size()) && k < gameObject().ChildCount(); ++k) {
            engine::GameObject* child = gameObject().GetChild(k);
            const auto& p = placed[static_cast<std::size_t>(k)];
            if (auto* at = child->GetComponent<engine::IsoObject>())
                at->SetPosition({static_cast<float>(p.x), static_cast<float>(p.y), at->position().z});
            if (auto* info = child->GetComponent<TreeInfo>()) {
                info->TreeNum = p.level;
                if (p.level > 99) info->treeType = TreeType::Special;
                info->WakeLook();
            }
        }
    }
    if (gameObject().ChildCount() > keep)
        engine::log::Warn("board layout: {} buildings without an entry removed",
                          gameObject().ChildCount() - keep);
    while (gameObject().ChildCount() > keep)
        scene().Destroy(*gameObject().GetChild(gameObject().ChildCount() - 1));
    // Creations may come in the first frame, before the tiles have counted the buildings.
    if (tileMapCtrl) tileMapCtrl->TilePlaceListFromLayout(gameObject());
    if (auto* scan = GetComponent<ForLoopCtrl>()) scan->FindTreeLevelLoad();
}

engine::GameObject* TileSavePosition::FirstFreeTile() const {
    if (!tileMapCtrl) return nullptr;
    const auto& list = tileMapCtrl->TileMapPlaceList;
    // The list is as old as its last rebuild: a tile that a building has reached since is skipped.
    for (std::size_t k = static_cast<std::size_t>(std::max(newTileCount, 0)); k < list.size(); ++k)
        if (!TileMapCtrl::TileTaken(gameObject(), *list[k])) return list[k];
    return nullptr;
}

bool TileSavePosition::CanPlace() const {
    return !(dragAndDrop && dragAndDrop->ButtonCheckbool) && FirstFreeTile() != nullptr;
}

void TileSavePosition::Place(engine::GameObject& building, const engine::GameObject& tile) {
    building.SetParent(&gameObject()); // the last child: the last layout entry
    auto* at = building.GetComponent<engine::IsoObject>();
    auto* tileAt = tile.GetComponent<engine::IsoObject>();
    if (at && tileAt) {
        engine::Vec2 t = tileAt->tilePosition();
        at->SetPosition({t.x, t.y, at->position().z});
    }
    if (dragAndDrop) dragAndDrop->ButtonCheckbool = true;
    // Saved now, with whatever paid for it (the caller's batch); the delay is only for the screen.
    CheckTileList();
    TileListSave();
    StartCoroutine(NewTreeInstantiate_Delay());
}

// Reuses the buildings that TreeInfo::Merge parks under TileDestroy before making a new one.
bool TileSavePosition::NewTreeInstantiate() {
    if (!CanPlace()) return false;
    engine::GameObject* tile = FirstFreeTile();
    engine::GameObject* pool = GM::Instance().TileDestroy;
    engine::GameObject* building = nullptr;
    if (pool && pool->ChildCount() > 0) {
        building = pool->GetChild(0);
        building->SetActive(true);
    } else {
        building = &scene().Instantiate(TemplateObj, nullptr);
    }
    if (auto* info = building->GetComponent<TreeInfo>()) {
        // A parked building still has its old type, and Merge set its level to 0, so both are set
        // again.
        info->treeType = TreeType::Tree;
        info->TreeNum = 1;
    }
    // Placed before the refresh, because LeafAniStart begins its delay only for an object active
    // in the hierarchy.
    Place(*building, *tile);
    // A pooled building does not start again by itself.
    if (auto* info = building->GetComponent<TreeInfo>()) info->TreeRefresh();
    return true;
}

// Makes a fresh building of level num with the template's type; TreeInfo::Start draws it later
// from the level set here.
bool TileSavePosition::RC_NewTreeInstantiate(int num) {
    if (!CanPlace()) return false;
    engine::GameObject* tile = FirstFreeTile();
    engine::GameObject& building = scene().Instantiate(TemplateObj, nullptr);
    if (auto* info = building.GetComponent<TreeInfo>()) info->TreeNum = num;
    Place(building, *tile);
    return true;
}

// Num should be above 99, since TileObjectLoad restores the Special type only for such levels.
bool TileSavePosition::SpecialTreeInstantiate(int Num) {
    if (!CanPlace()) return false;
    engine::GameObject* tile = FirstFreeTile();
    engine::GameObject& building = scene().Instantiate(TemplateObj, nullptr);
    if (auto* info = building.GetComponent<TreeInfo>()) {
        info->treeType = TreeType::Special;
        info->TreeNum = Num;
    }
    Place(building, *tile);
    return true;
}

engine::Routine TileSavePosition::NewTreeInstantiate_Delay() {
    co_await engine::Wait(0.2f);
    CheckTileList();
    TileListSave();
    if (tileMapCtrl) tileMapCtrl->TilePlaceListRemove();
    if (auto* scan = GetComponent<ForLoopCtrl>()) scan->FindTreeLevelLoad();
    if (dragAndDrop) dragAndDrop->ButtonCheckbool = false;
}

// Child 0 stays, matching the minimum of one in BoardCount. The stored layout is not touched here.
void TileSavePosition::AllDestory() {
    while (gameObject().ChildCount() > 1)
        scene().Destroy(*gameObject().GetChild(gameObject().ChildCount() - 1));
}

// Option value 1 turns the effects off. A LeafAniDelay still waiting needs no stopping, because it
// tests Optimizebool when it wakes; turning the effects on starts a new delay for each building.
void TileSavePosition::AllTreeLeafAni_OnOff() {
    DataController& data = DataController::Instance();
    data.Optimizebool = data.FXonoffOption() == 1;
    GM& gm = GM::Instance();
    if (gm.GoldFxobj_on) gm.GoldFxobj_on->SetActive(!data.Optimizebool);
    if (gm.GoldFxobj_off) gm.GoldFxobj_off->SetActive(data.Optimizebool);
    for (auto* child : gameObject().children()) {
        auto* info = child->GetComponent<TreeInfo>();
        if (!info) continue;
        if (data.Optimizebool) {
            if (info->LeafAni) info->LeafAni->SetActive(false);
        } else {
            info->LeafAniStart();
        }
    }
}
