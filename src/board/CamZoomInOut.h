#pragma once
// The board camera's zoom: its orthographic size, stored under "ZoomValue_" + key, and the vertical
// offset that follows it (size x 0.1 - 0.2), stored under "ZoomValue_Y" + key; the camera stands at
// (0, -offset, -100). The zoom slider drives it while held, the two zoom buttons step it; the stored
// zoom is applied once at start by CameraResolution. Lives on the camera's object.
#include "engine/Component.h"

#include <string>

namespace engine {
class Camera;
class Slider;
} // namespace engine

class CamZoomInOut final : public engine::Component {
public:
    static constexpr float kDefaultZoom = 8.5f, kDefaultZoomY = 0.65f;
    static constexpr float kMinZoom = 6.5f, kMaxZoom = 16.0f;

    std::string key = "Quarrytop";
    // Scene: the zoom's limits (the zoom buttons' range); a stored zoom outside them is brought back.
    float minZoom = kMinZoom, maxZoom = kMaxZoom;
    bool sliderbool = false;          // the zoom slider is held
    engine::Slider* slider = nullptr; // its value is the orthographic size; may be absent

    // The stored zoom as the camera can use it: a value that is not a number reads as the default,
    // one out of range as the nearest limit; the offset follows a zoom it cannot have belonged to.
    float ZoomValue() const;
    void SetZoomValue(float v);
    float ZoomValue_Y() const;
    void SetZoomValue_Y(float v);

    void CamZoomInOutStart();
    void Slider_PointerDown();
    void Slider_PointerUp();
    void ZoomInBtn();
    void ZoomOutBtn();

    // The number written with two decimals and read back, as the stored zoom is kept.
    static float RoundTwoDecimals(float v);

protected:
    void Update() override;

private:
    engine::Camera* cam() const;
    void PlaceCamera();
    void Step(float delta);
};
