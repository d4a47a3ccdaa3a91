#pragma once
// The board's pointer: a press on a building picks it, the building follows the pointer tile by tile,
// the release puts it down or sends it back. Holds the board's busy flag (creations wait while it is
// set) and the invalid-drop flag. One per board scene, reached through Instance().
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

#include <cstdint>

namespace engine {
class GameObject;
class Collider2D;
class Camera;
class Scene;
} // namespace engine

class TileMapCtrl;
class TileSavePosition;
class ForLoopCtrl;
class TreeLvupBtnCtrl;

class DragAndDrop final : public engine::Component {
public:
    // Pixels of the phone screen the pointer mapping was tuned on: 1080x1920 at the default zoom.
    static constexpr float kReferenceHeight = 1920;

    // The instance; looked up in the scene, or made on a new object "DragAndDrop".
    static DragAndDrop& Instance();
    static inline DragAndDrop* instance = nullptr;

    bool _mouseState = false;
    engine::GameObject* target = nullptr;
    engine::GameObject* oldtarget = nullptr;
    engine::Vec3 screenSpace{};
    engine::Vec3 offset{};
    engine::Vec3 CurrentVec{};
    // Where the finger holds the building, in board units before the tile is rounded: the picture is
    // drawn there while the building itself stands on CurrentVec.
    engine::Vec3 HeldPoint{};
    float vec_z = 0;
    bool TileEditbool = false;
    engine::GameObject* Btn_EditOn = nullptr; // a scene slot no code reads
    engine::GameObject* Btn_EditOff = nullptr;
    engine::Vec3 StartMouseDownPos{};
    TileMapCtrl* tileMapCtrl = nullptr;           // scene
    TileSavePosition* tileSavePosition = nullptr; // scene
    ForLoopCtrl* forLoopCtrl = nullptr;           // scene
    TreeLvupBtnCtrl* treeLvipBtnCtrl = nullptr;   // scene, with the level-up item
    std::int32_t pointerId = 0;
    bool ButtonCheckbool = false; // the board is busy: creations do nothing
    std::int32_t i = 0;           // no code reads it
    engine::GameObject* EditObj = nullptr;
    bool TileNotbool = false; // the held building may not be dropped where it stands

    void EditMode_On();
    void EditMode_On_Delay();
    void EditMode_Off();
    void MouseUpCheck();
    engine::GameObject* GetClickedObject(engine::Collider2D*& hit);
    // The building outline under a screen point, found as a press picks: the outline must lie over
    // the floor and carry the tag "Target". Null when there is none.
    static engine::Collider2D* PickBuilding(engine::Scene& scene, engine::Vec2 screen);
    void TileNotEdit();
    engine::Routine DelayTilePlaceListRemove();
    // Ends a hold without a drop: the held building goes back to the tile it was picked from and the
    // layout is saved. For actions that take the board from under the finger (an auto run).
    void ReturnHeldBuilding();

    // The pointer mapping on the reference phone screen: (px, py) -> (0.8(px + 1.9py), 0.8(1.9py - px)).
    static engine::Vec2 MapPointer(engine::Vec2 reference);
    // World point of the mapped pointer, in the board's iso units: the screen position is taken into
    // reference pixels of the camera's viewport, mapped, and converted by the camera.
    static engine::Vec3 MappedPointerWorld(const engine::Camera& camera, engine::Vec2 screen, float depth);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Press();
    void Hold();
    void Release();
    bool LevelUpItemChoosing() const;
};
