#pragma once
// Fits the camera's viewport to a 9:16 portrait frame centred on the screen, with bars above and
// below on taller screens and left and right on wider ones, then applies the stored zoom. The
// renderer clears the whole screen to black before the camera draws, so the bars are black. A
// change of the screen's size (a resized window) fits the viewport again. Lives on the camera.
#include "engine/Component.h"
#include "engine/Math.h"

class CamZoomInOut;

class CameraResolution final : public engine::Component {
public:
    static constexpr float kAspect = 0.5625f; // 9:16

    CamZoomInOut* camZoomInOut = nullptr;

    // The viewport (fractions of the screen from the bottom-left) for a screen of w x h pixels.
    static engine::Rect ViewportFor(int width, int height);

protected:
    void Start() override;
    void Update() override;

private:
    void Fit();
    int fittedWidth_ = 0, fittedHeight_ = 0;
};
