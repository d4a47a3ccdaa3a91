#pragma once
// Pan and pinch of the board camera: one finger moves the camera at a constant speed against the
// finger's direction, two fingers zoom at a constant speed between 5 and 18 (neither stored nor shown
// on the slider). The drags come from presses on the open board — not on the interface, not on a
// building, not while a building is held or auto mode runs. `cam` is the transform that pans; the
// zoom's placement of the camera stays its own local offset below it.
#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace engine {
class Camera;
class Transform;
} // namespace engine

class CamMoveDragZoom final : public engine::Component {
public:
    static constexpr float kPinchMin = 5, kPinchMax = 18;

    float moveSpeed = 6; // scene: world units per second
    float zoomSpeed = 4; // scene: size units per second
    engine::Transform* cam = nullptr;
    engine::Vec2 prevPos{}; // (0, 0): none
    float prevDistance = 0; // 0: none
    bool touchbool = false; // scene: true ignores drags
    // Scene: how far the camera may wander from the board's centre, in world units.
    float panLimitX = 4, panLimitY = 4;

    // One frame of a drag with these touch positions (screen pixels).
    void DragMove(const std::vector<engine::Vec2>& touches);
    void ExitDrag();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Camera* Lens() const;
    bool dragging_ = false;
    int heldFrames_ = 0; // frames since the press that may pan
};
