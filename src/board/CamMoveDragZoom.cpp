#include "board/CamMoveDragZoom.h"

#include "board/DragAndDrop.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/UiEvents.h"
#include "state/DataController.h"

#include <algorithm>
#include <cmath>

void CamMoveDragZoom::Start() {
    if (!cam)
        if (auto* main = engine::Camera::main()) cam = &main->transform();
}

engine::Camera* CamMoveDragZoom::Lens() const {
    return engine::Camera::main();
}

void CamMoveDragZoom::DragMove(const std::vector<engine::Vec2>& touches) {
    if (touchbool || !cam) return;
    float dt = engine::Time::deltaTime();
    if (touches.size() >= 2) {
        float d = (touches[0] - touches[1]).Length();
        if (prevDistance == 0) {
            prevDistance = d;
            return;
        }
        if (engine::Camera* lens = Lens()) {
            float& size = lens->orthographicSize;
            if (prevDistance - d < 0 && size > kPinchMin)
                size -= zoomSpeed * dt;
            else if (prevDistance - d > 0 && size < kPinchMax)
                size += zoomSpeed * dt;
        }
        prevDistance = d;
        return;
    }
    if (touches.empty()) return;
    engine::Vec2 p = touches[0];
    if (prevPos.x != 0 || prevPos.y != 0) {
        engine::Vec2 v = p - prevPos;
        float length = v.Length();
        // A frame without movement has no direction: the camera stays (no division by zero).
        if (length > 0 && std::isfinite(length)) {
            engine::Vec3& at = cam->localPosition;
            at.x = std::clamp(at.x - v.x / length * moveSpeed * dt, -panLimitX, panLimitX);
            at.y = std::clamp(at.y - v.y / length * moveSpeed * dt, -panLimitY, panLimitY);
        }
    }
    prevPos = p;
}

void CamMoveDragZoom::ExitDrag() {
    prevPos = {0, 0};
    prevDistance = 0;
}

void CamMoveDragZoom::Update() {
    using engine::Input;
    if (Input::GetMouseButtonDown()) {
        // Only a press on the open board pans: the interface and the buildings keep their presses.
        DragAndDrop* board = DragAndDrop::instance;
        bool busy = board && (board->_mouseState || board->target || board->TileEditbool);
        dragging_ = !touchbool && !busy && !scene().ui().IsPointerOverUI() &&
                    !(DataController::HasInstance() && DataController::Instance().AutoRutinebool);
        heldFrames_ = 0;
        ExitDrag();
    }
    if (!dragging_) return;
    if (Input::GetMouseButtonUp() || !Input::GetMouseButton()) {
        dragging_ = false;
        ExitDrag();
        return;
    }
    // A building may be picked by the same press a frame later: then the press never pans, or the
    // board would slide under the held building. Panning waits for that frame to have passed.
    if (DragAndDrop::instance && DragAndDrop::instance->target) {
        dragging_ = false;
        ExitDrag();
        return;
    }
    if (++heldFrames_ <= 2) return;
    std::vector<engine::Vec2> touches;
    int n = Input::touchCount();
    if (n >= 2)
        touches = {Input::GetTouch(0), Input::GetTouch(1)};
    else
        touches = {Input::mousePosition()};
    DragMove(touches);
}
