/*
 * Compares the screen's size with the last fitted one every frame and recomputes the viewport only
 * when they differ.
 */
#include "board/CameraResolution.h"

#include "board/CamZoomInOut.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

engine::Rect CameraResolution::ViewportFor(int width, int height) {
    if (width <= 0 || height <= 0) return {0, 0, 1, 1}; // a minimised window has no shape
    float a = (static_cast<float>(width) / static_cast<float>(height)) / kAspect;
    // At 1080x2400, a is 0.45 / 0.5625 = 0.8, giving full width, height 0.8 and a bar of 0.1 at
    // each end.
    if (a < 1) return {0, (1 - a) / 2, 1, a};
    return {(1 - 1 / a) / 2, 0, 1 / a, 1};
}

void CameraResolution::Fit() {
    int w = engine::Screen::width(), h = engine::Screen::height();
    // Returning before the size is recorded keeps the last viewport while minimised.
    if (w <= 0 || h <= 0) return;
    fittedWidth_ = w;
    fittedHeight_ = h;
    if (auto* cam = GetComponent<engine::Camera>()) cam->rect = ViewportFor(w, h);
}

void CameraResolution::Start() {
    Fit();
    if (camZoomInOut) camZoomInOut->CamZoomInOutStart();
}

void CameraResolution::Update() {
    if (engine::Screen::width() != fittedWidth_ || engine::Screen::height() != fittedHeight_) Fit();
}
