#include "board/CamZoomInOut.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fmt/core.h>

using engine::PlayerPrefs;

float CamZoomInOut::ZoomValue() const {
    float v = PlayerPrefs::GetFloat("ZoomValue_" + key, kDefaultZoom);
    if (!std::isfinite(v)) v = kDefaultZoom;
    return std::clamp(v, std::min(minZoom, maxZoom), std::max(minZoom, maxZoom));
}
void CamZoomInOut::SetZoomValue(float v) {
    PlayerPrefs::SetFloat("ZoomValue_" + key, v);
}
float CamZoomInOut::ZoomValue_Y() const {
    float v = PlayerPrefs::GetFloat("ZoomValue_Y" + key, kDefaultZoomY);
    float lo = std::min(minZoom, maxZoom) * 0.1f - 0.2f, hi = std::max(minZoom, maxZoom) * 0.1f - 0.2f;
    if (!std::isfinite(v) || v < lo - 0.01f || v > hi + 0.01f) return ZoomValue() * 0.1f - 0.2f;
    return v;
}
void CamZoomInOut::SetZoomValue_Y(float v) {
    PlayerPrefs::SetFloat("ZoomValue_Y" + key, v);
}

// For example 8.456 becomes the text 8.46 and is read back as 8.46.
float CamZoomInOut::RoundTwoDecimals(float v) {
    std::string text = fmt::format("{:.2f}", v);
    return std::strtof(text.c_str(), nullptr);
}

engine::Camera* CamZoomInOut::cam() const {
    return GetComponent<engine::Camera>();
}

void CamZoomInOut::PlaceCamera() {
    transform().localPosition = {0, -ZoomValue_Y(), -100};
}

void CamZoomInOut::CamZoomInOutStart() {
    float zoom = ZoomValue();
    if (auto* c = cam()) c->orthographicSize = zoom;
    if (slider) slider->SetValue(zoom);
    PlaceCamera();
}

void CamZoomInOut::Update() {
    if (!sliderbool || !slider) return;
    if (auto* c = cam()) c->orthographicSize = slider->value();
    SetZoomValue_Y(slider->value() * 0.1f - 0.2f);
    PlaceCamera();
}

void CamZoomInOut::Slider_PointerDown() {
    sliderbool = true;
}

void CamZoomInOut::Slider_PointerUp() {
    sliderbool = false;
    if (auto* c = cam()) SetZoomValue(RoundTwoDecimals(c->orthographicSize));
    SetZoomValue_Y(RoundTwoDecimals(ZoomValue_Y()));
}

void CamZoomInOut::Step(float delta) {
    auto* c = cam();
    if (!c) return;
    float size = c->orthographicSize + delta;
    c->orthographicSize = delta < 0 ? std::max(size, minZoom) : std::min(size, maxZoom);
    float value = c->orthographicSize;
    if (slider) {
        slider->SetValue(value);
        value = slider->value();
    }
    SetZoomValue_Y(value * 0.1f - 0.2f);
    PlaceCamera();
    Slider_PointerUp();
}

void CamZoomInOut::ZoomInBtn() {
    Step(-1);
}
void CamZoomInOut::ZoomOutBtn() {
    Step(+1);
}
