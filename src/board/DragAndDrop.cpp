#include "board/DragAndDrop.h"

#include "board/ForLoopCtrl.h"
#include "board/TileMapCtrl.h"
#include "board/TileSavePosition.h"
#include "board/TreeInfo.h"
#include "board/TreeLvupBtnCtrl.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/IsoWorld.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "engine/SceneManager.h"
#include "engine/SpriteMask.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/UiEvents.h"
#include "shell/Language_Ctrl.h"
#include "state/DataController.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kWarningInvalidDrop = 6;

bool AutoRuns() {
    return DataController::Instance().AutoRutinebool;
}

// Both ends count, so each axis has ten tiles, 0 to 9.
bool OnBoard(float v) {
    return v >= 0 && v <= 9;
}

} // namespace

DragAndDrop& DragAndDrop::Instance() {
    return engine::SceneInstance(instance, "DragAndDrop");
}

void DragAndDrop::Awake() {
    engine::RegisterInstance(instance, this);
}

void DragAndDrop::OnDestroy() {
    engine::ReleaseInstance(instance, this);
}

void DragAndDrop::Start() {
    pointerId = 0;
    // The first save of the scene; on a first run it writes the first building.
    Invoke([this] { EditMode_On_Delay(); }, 0.5f);
}

engine::Vec2 DragAndDrop::MapPointer(engine::Vec2 p) {
    // For example (100, 200) maps to (0.8 x 480, 0.8 x 280) = (384, 224).
    return {0.8f * (p.x + 1.9f * p.y), 0.8f * (1.9f * p.y - p.x)};
}

engine::Vec3 DragAndDrop::MappedPointerWorld(const engine::Camera& camera, engine::Vec2 screen, float depth) {
    // The mapping was tuned in the pixels of a phone's full-screen viewport; take the pointer there
    // first, so the letterbox of a window of another shape does not enter it.
    engine::Rect view = camera.pixelRect();
    // In a viewport 960 pixels high the factor is 2, so a pointer 100 pixels above its lower edge
    // counts as 200. The result is divided by the same factor before the camera converts it. A
    // viewport without height uses 1, which avoids dividing by zero.
    float toReference = view.h > 0 ? kReferenceHeight / view.h : 1;
    engine::Vec2 reference{(screen.x - view.x) * toReference, (screen.y - view.y) * toReference};
    engine::Vec2 mapped = MapPointer(reference);
    engine::Vec3 world =
        camera.ScreenToWorldPoint({view.x + mapped.x / toReference, view.y + mapped.y / toReference, depth});
    // The mapping yields board units for tiles drawn at full size; the board may be drawn smaller.
    const engine::IsoWorld& iso = camera.scene().iso();
    float scale = iso.scale > 0 ? iso.scale : 1;
    return {(world.x - iso.origin.x) / scale, (world.y - iso.origin.y) / scale, world.z};
}

bool DragAndDrop::LevelUpItemChoosing() const {
    // Also while its panel is open: the press that chose a building must not pick it up as well,
    // whichever of the two sees the press first.
    return treeLvipBtnCtrl && (treeLvipBtnCtrl->TreeLvupbool || treeLvipBtnCtrl->PanelOpen());
}

void DragAndDrop::Update() {
    if (engine::Input::GetMouseButtonDown()) {
        if (AutoRuns() || LevelUpItemChoosing()) return; // the whole frame is ignored
        Press();
    }
    // This also runs in the frame of the press, so CurrentVec is normally set for the new building
    // before a release tests it.
    if (_mouseState && target) Hold();
    if (engine::Input::GetMouseButtonUp() && !AutoRuns()) Release();
}

void DragAndDrop::Press() {
    if (scene().ui().IsPointerOverUI() || target) return;
    engine::Collider2D* hit = nullptr;
    oldtarget = nullptr;
    target = GetClickedObject(hit);
    if (!target) return;

    if (auto* visual = gameObject().GetChild(0)) visual->SetActive(true);
    EditMode_On();
    auto* info = target->GetComponent<TreeInfo>();
    if (info) info->dropbool = true;

    auto* at = target->GetComponent<engine::IsoObject>();
    engine::Vec3 isoPos = at ? at->position() : engine::Vec3{};
    vec_z = isoPos.z;
    StartMouseDownPos = isoPos;
    // A new hold is checked on its own: neither where an earlier one was let go nor a flag raised
    // while nothing was held may decide this drop.
    CurrentVec = isoPos;
    HeldPoint = isoPos;
    TileNotbool = false;
    _mouseState = true;
    if (info) info->WakeLook(); // lifted from this frame on

    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    screenSpace = cam->WorldToScreenPoint(target->transform().position());
    offset = isoPos - MappedPointerWorld(*cam, engine::Input::mousePosition(), screenSpace.z);
}

void DragAndDrop::Hold() {
    const engine::Camera* cam = engine::Camera::main();
    auto* at = target->GetComponent<engine::IsoObject>();
    if (!cam || !at) return;
    engine::Vec3 p = MappedPointerWorld(*cam, engine::Input::mousePosition(), screenSpace.z) + offset;
    CurrentVec = {engine::RoundHalfAway(p.x), engine::RoundHalfAway(p.y), at->position().z};
    HeldPoint = {p.x, p.y, CurrentVec.z};
    at->SetPosition(CurrentVec);
}

void DragAndDrop::Release() {
    // MouseUpCheck clears target below, so TileNotEdit needs this copy to find the building if it
    // is called after the release.
    oldtarget = target;
    _mouseState = false;
    if (auto* visual = gameObject().GetChild(0)) visual->SetActive(false);
    if (target) {
        if (auto* info = target->GetComponent<TreeInfo>()) info->dropbool = false;
        // EditMode_On raised this flag at the press; the drop is checked only if it has been
        // cleared since.
        if (ButtonCheckbool) {
            // A creation is being placed and the drop cannot be checked now: rather than leave the
            // building wherever it was let go, perhaps on another's tile, it goes back.
            if (auto* at = target->GetComponent<engine::IsoObject>()) at->SetPosition(StartMouseDownPos);
            if (tileMapCtrl) tileMapCtrl->TileEditOff();
            TileEditbool = false;
            if (EditObj) EditObj->SetActive(false);
            engine::log::Info("board busy at release: building back on {}.{}", StartMouseDownPos.x,
                              StartMouseDownPos.y);
        } else {
            EditMode_Off();
        }
    }
    // Runs on every release outside an auto run, even with nothing held, and after any return to
    // the old tile, so the save and the scan see the final layout.
    MouseUpCheck();
}

namespace {

// Where the building's picture is drawn under a world point: yes, no, or unknown (no picture mask).
enum class Drawn { Yes, No, Unknown };

Drawn PictureAt(const TreeInfo& info, engine::Vec2 world) {
    const engine::GameObject* image = info.MyTreeImage;
    const auto* sr = image ? image->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sr || !image->activeInHierarchy()) return Drawn::Unknown;
    const engine::SpriteMask* mask = engine::SpriteMask::Of(sr->sprite);
    if (!mask) return Drawn::Unknown;
    // Placed as the renderer places it: centred on the object, 100 pixels a unit unless sized.
    engine::Vec2 size = sr->size;
    const float w0 = static_cast<float>(mask->width) / 100, h0 = static_cast<float>(mask->height) / 100;
    if (size.x <= 0 && size.y <= 0)
        size = {w0, h0};
    else if (size.y <= 0)
        size.y = size.x * h0 / w0;
    else if (size.x <= 0)
        size.x = size.y * w0 / h0;
    const engine::Transform& t = image->transform();
    const engine::Vec3 scale = t.lossyScale();
    const float w = size.x * std::abs(scale.x) * t.animScale * t.animStretch.x,
                h = size.y * std::abs(scale.y) * t.animScale * t.animStretch.y;
    const engine::Vec3 centre = t.position() + t.animOffset;
    if (w <= 0 || h <= 0) return Drawn::No;
    float u = (world.x - (centre.x - w / 2)) / w;
    const float v = ((centre.y + h / 2) - world.y) / h;
    if (sr->flipX != (scale.x < 0)) u = 1 - u;
    return mask->Opaque(u, v) ? Drawn::Yes : Drawn::No;
}

} // namespace

engine::Collider2D* DragAndDrop::PickBuilding(engine::Scene& scene, engine::Vec2 pointer) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return nullptr;
    engine::Vec3 world = cam->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    auto& physics = scene.physics();
    // The building whose picture is drawn under the finger, front first as drawn: the higher sorting
    // order, then the nearer row, then the taller stand. Its outline is only the fallback for a picture
    // that cannot be read, and for a press on the ground of a building's own tile.
    if (auto* board = scene.FindObjectOfType<TileSavePosition>()) {
        struct Candidate {
            TreeInfo* info;
            int order;
            float row, height;
        };
        std::vector<Candidate> candidates;
        for (engine::GameObject* child : board->gameObject().children()) {
            auto* info = child->GetComponent<TreeInfo>();
            auto* at = child->GetComponent<engine::IsoObject>();
            if (!info || !at || !child->activeInHierarchy() || child->tag != "Target") continue;
            const auto* sr =
                info->MyTreeImage ? info->MyTreeImage->GetComponent<engine::SpriteRenderer>() : nullptr;
            candidates.push_back(
                {info, sr ? sr->sortingOrder : 0, at->position().x + at->position().y, at->position().z});
        }
        std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            if (a.order != b.order) return a.order > b.order;
            if (a.row != b.row) return a.row < b.row;
            return a.height > b.height;
        });
        for (const Candidate& c : candidates) {
            auto* outline = c.info->gameObject().GetComponent<engine::Collider2D>();
            switch (PictureAt(*c.info, world.xy())) {
            case Drawn::Yes:
                return outline;
            case Drawn::No:
                break;
            case Drawn::Unknown:
                if (outline && outline->OverlapPoint(world.xy())) return outline;
                break;
            }
        }
    }
    engine::Collider2D* hit = physics.OverlapPoint(world.xy());
    int floor = engine::Physics2D::NameToLayer("Floor");
    engine::Collider2D* onFloor =
        floor < 0 ? nullptr : physics.OverlapPoint(world.xy(), engine::Physics2D::LayersFrom(floor));
    if (!onFloor || !hit || hit->gameObject().tag != "Target") return nullptr;
    return hit;
}

engine::GameObject* DragAndDrop::GetClickedObject(engine::Collider2D*& hit) {
    hit = PickBuilding(scene(), engine::Input::mousePosition());
    if (!hit) return nullptr;
    EditObj = hit->gameObject().GetChild(3);
    if (EditObj) EditObj->SetActive(true);
    return &hit->gameObject();
}

void DragAndDrop::EditMode_On() {
    if (tileMapCtrl) tileMapCtrl->TileEditOn();
    TileEditbool = true;
    ButtonCheckbool = true;
    EditMode_On_Delay();
}

void DragAndDrop::EditMode_On_Delay() {
    if (tileMapCtrl) tileMapCtrl->TilePlaceListRemove();
    if (tileSavePosition) {
        tileSavePosition->CheckTileList();
        tileSavePosition->TileListSave();
    }
}

void DragAndDrop::EditMode_Off() {
    if (ButtonCheckbool) return;
    if (tileMapCtrl) tileMapCtrl->TileEditOff();
    TileEditbool = false;
    // This save happens before the drop is judged; a building sent back below is saved again by
    // MouseUpCheck.
    EditMode_On_Delay();
    // An x off the board only raises the flag, and the y test then acts on it either way. A drop
    // on (10, 5) sets it here and goes back through the else branch, so TileNotEdit runs once.
    if (!OnBoard(CurrentVec.x)) TileNotbool = true;
    if (!OnBoard(CurrentVec.y)) {
        TileNotbool = true;
        TileNotEdit();
    } else if (TileNotbool) {
        TileNotEdit();
    }
    if (EditObj) EditObj->SetActive(false);
    // Cleared last, because TileNotEdit needs target to move the building and show the warning.
    target = nullptr;
}

void DragAndDrop::MouseUpCheck() {
    if (tileSavePosition) {
        tileSavePosition->CheckTileList();
        tileSavePosition->TileListSave();
    }
    if (forLoopCtrl) forLoopCtrl->FindTreeLevelLoad();
    target = nullptr;
}

void DragAndDrop::TileNotEdit() {
    if (AutoRuns()) return;
    if (target) {
        if (auto* at = target->GetComponent<engine::IsoObject>()) at->SetPosition(StartMouseDownPos);
        Language_Ctrl::Warning(kWarningInvalidDrop);
    } else if (oldtarget) {
        if (auto* at = oldtarget->GetComponent<engine::IsoObject>()) at->SetPosition(StartMouseDownPos);
    }
    // The building stands where it was picked up, so that is its last position now; a later
    // EditMode_Off (a merge of an auto run) must not find the rejected spot again.
    CurrentVec = StartMouseDownPos;
    TileNotbool = false;
    StartCoroutine(DelayTilePlaceListRemove());
}

engine::Routine DragAndDrop::DelayTilePlaceListRemove() {
    co_await engine::Wait(0.1f);
    if (tileMapCtrl) tileMapCtrl->TilePlaceListRemove();
}

void DragAndDrop::ReturnHeldBuilding() {
    if (!_mouseState || !target) return;
    if (auto* at = target->GetComponent<engine::IsoObject>()) at->SetPosition(StartMouseDownPos);
    if (auto* info = target->GetComponent<TreeInfo>()) info->dropbool = false;
    if (auto* visual = gameObject().GetChild(0)) visual->SetActive(false);
    if (tileMapCtrl) tileMapCtrl->TileEditOff();
    TileEditbool = false;
    if (EditObj) EditObj->SetActive(false);
    oldtarget = target;
    _mouseState = false;
    CurrentVec = StartMouseDownPos;
    TileNotbool = false;
    MouseUpCheck();
    // The tiles recount at the next step; the free-tile list follows once they have.
    StartCoroutine(DelayTilePlaceListRemove());
}
