// The board camera: the stored zoom, its two buttons and slider, and the letterbox viewport.
#include "engine/Camera.h"
#include "board/CamZoomInOut.h"
#include "board/CameraResolution.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Builds a camera object with the zoom and viewport components on fresh in-memory preferences.
// Stored zoom and viewport take effect in scene.Tick(), so tests prepare preferences, slider and
// screen size before calling it.
class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        Screen::Set(1080, 1920);
        auto& o = scene.CreateObject("Main Camera");
        o.tag = "MainCamera";
        // The height matches the default zoom: the camera sits at minus (size x 0.1 - 0.2), and
        // 8.5 gives -0.65.
        o.transform().localPosition = {0, -0.65f, -100};
        cam = o.AddComponent<Camera>();
        cam->orthographicSize = 8.5f;
        zoom = o.AddComponent<CamZoomInOut>();
        resolution = o.AddComponent<CameraResolution>();
        resolution->camZoomInOut = zoom;
    }
    // PlayerPrefs holds a pointer to a member of this fixture, so it is detached before the
    // fixture is destroyed.
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    // Call this before the first Tick when the slider should pick up the stored zoom. Its range of
    // 5 to 18 is wider than the 6.5 to 16 the buttons stop at.
    Slider& AddSlider() {
        auto& s = scene.CreateObject("ZoomSlider");
        auto* slider = s.AddComponent<Slider>();
        slider->minValue = 5;
        slider->maxValue = 18;
        zoom->slider = slider;
        return *slider;
    }
    Vec3 At() const { return cam->transform().localPosition; }

    MemoryPrefs prefs;
    Scene scene{"Play_01"};
    Camera* cam = nullptr;
    CamZoomInOut* zoom = nullptr;
    CameraResolution* resolution = nullptr;
};

TEST_F(CameraFixture, FirstRunUsesTheDefaultZoom) {
    cam->orthographicSize = 3; // whatever the scene set, the stored zoom wins
    scene.Tick();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 8.5f);
    EXPECT_NEAR(At().x, 0, 1e-6);
    EXPECT_NEAR(At().y, -0.65f, 1e-6);
    EXPECT_NEAR(At().z, -100, 1e-6);
    EXPECT_FALSE(prefs.HasKey("ZoomValue_Quarrytop")); // nothing is stored before the player zooms
}

TEST_F(CameraFixture, StoredZoomIsAppliedToCameraAndSlider) {
    prefs.SetFloat("ZoomValue_Quarrytop", 11);
    prefs.SetFloat("ZoomValue_YQuarrytop", 0.9f);
    Slider& slider = AddSlider();
    scene.Tick();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 11);
    EXPECT_FLOAT_EQ(slider.value(), 11);
    EXPECT_NEAR(At().y, -0.9f, 1e-6);
}

// A starting size, the button to press, and the size and vertical offset expected afterwards. The
// offset is stored positive and applied to the camera as a negative y.
struct StepCase {
    const char* name;
    float from;
    bool zoomIn;
    float size, offset;
};

class ZoomButtons : public CameraFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ZoomButtons, StepStopsAtTheLimitAndIsStored) {
    const StepCase& c = GetParam();
    scene.Tick();
    // Set after the first Tick, because that Tick would replace it with the stored or default
    // zoom.
    cam->orthographicSize = c.from;
    if (c.zoomIn)
        zoom->ZoomInBtn();
    else
        zoom->ZoomOutBtn();
    EXPECT_FLOAT_EQ(cam->orthographicSize, c.size);
    EXPECT_FLOAT_EQ(prefs.GetFloat("ZoomValue_Quarrytop"), c.size);
    EXPECT_FLOAT_EQ(prefs.GetFloat("ZoomValue_YQuarrytop"), c.offset);
    EXPECT_NEAR(At().y, -c.offset, 1e-3);
    EXPECT_NEAR(At().z, -100, 1e-6);
}

// A step is 1, cut off at 6.5 and 16. From 7, zooming in would reach 6 and stops at 6.5, with
// offset 6.5 x 0.1 - 0.2 = 0.45; from 15.5, zooming out would reach 16.5 and stops at 16, with
// offset 1.4.
INSTANTIATE_TEST_SUITE_P(Steps, ZoomButtons,
                         ::testing::Values(StepCase{"InFrom7StopsAt6_5", 7, true, 6.5f, 0.45f},
                                           StepCase{"InFrom10", 10, true, 9, 0.7f},
                                           StepCase{"OutFrom15_5StopsAt16", 15.5f, false, 16, 1.4f},
                                           StepCase{"OutFrom8_5", 8.5f, false, 9.5f, 0.75f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CameraFixture, ButtonsMoveTheSliderWhenThereIsOne) {
    Slider& slider = AddSlider();
    scene.Tick();
    zoom->ZoomOutBtn();
    EXPECT_FLOAT_EQ(slider.value(), 9.5f);
}

TEST_F(CameraFixture, HeldSliderDrivesTheZoomAndReleaseStoresItRounded) {
    Slider& slider = AddSlider();
    scene.Tick();
    // The slider moves the camera only between PointerDown and PointerUp, so the press has to come
    // before the value changes.
    zoom->Slider_PointerDown();
    slider.SetValue(12);
    scene.Tick();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 12);
    EXPECT_NEAR(At().y, -1.0f, 1e-5);
    EXPECT_FALSE(prefs.HasKey("ZoomValue_Quarrytop")); // only the release stores the size
    zoom->Slider_PointerUp();
    EXPECT_FALSE(zoom->sliderbool);
    EXPECT_FLOAT_EQ(prefs.GetFloat("ZoomValue_Quarrytop"), 12);
    EXPECT_FLOAT_EQ(prefs.GetFloat("ZoomValue_YQuarrytop"), 1.0f); // 12 x 0.1 - 0.2 read back as "1.00"
    EXPECT_NEAR(At().x, 0, 1e-6);
    EXPECT_NEAR(At().y, -1, 1e-5);
    EXPECT_NEAR(At().z, -100, 1e-6);

    // Once released the slider no longer moves the camera.
    slider.SetValue(7);
    scene.Tick();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 12);
}

TEST_F(CameraFixture, ReleaseRoundsToTwoDecimals) {
    Slider& slider = AddSlider();
    scene.Tick();
    zoom->Slider_PointerDown();
    // The size rounds to 9.88, and the offset, about 0.788, rounds to 0.79.
    slider.SetValue(9.8765f);
    scene.Tick();
    zoom->Slider_PointerUp();
    EXPECT_FLOAT_EQ(prefs.GetFloat("ZoomValue_Quarrytop"), 9.88f);
    EXPECT_FLOAT_EQ(prefs.GetFloat("ZoomValue_YQuarrytop"), 0.79f);
}

// The expected rect is in fractions of the screen, not in pixels.
struct ViewportCase {
    const char* name;
    int width, height;
    Rect rect;
};

class Viewport : public CameraFixture, public ::testing::WithParamInterface<ViewportCase> {};

TEST_P(Viewport, FitsANineBySixteenFrame) {
    const ViewportCase& c = GetParam();
    Screen::Set(c.width, c.height);
    scene.Tick();
    EXPECT_NEAR(cam->rect.x, c.rect.x, 0.001f);
    EXPECT_NEAR(cam->rect.y, c.rect.y, 0.001f);
    EXPECT_NEAR(cam->rect.w, c.rect.w, 0.001f);
    EXPECT_NEAR(cam->rect.h, c.rect.h, 0.001f);
}

// On 1080x2340 a 9:16 frame is 1920 high, so h is 1920 / 2340 = 0.8205 and y is half the rest,
// 0.0897. On 1536x2048 the frame is 1152 wide, so w is 0.75 and x is 0.125.
INSTANTIATE_TEST_SUITE_P(
    Screens, Viewport,
    ::testing::Values(ViewportCase{"Tall1080x2340", 1080, 2340, {0, 0.0897f, 1, 0.8205f}},
                      ViewportCase{"Wide1536x2048", 1536, 2048, {0.125f, 0, 0.75f, 1}},
                      ViewportCase{"Exact1080x1920", 1080, 1920, {0, 0, 1, 1}},
                      ViewportCase{"Landscape1920x1080", 1920, 1080, {0.3418f, 0, 0.3164f, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CameraFixture, ResizedWindowGetsANewViewportButKeepsTheZoom) {
    scene.Tick();
    // Moves the zoom off its default, so a resize that reset it to 8.5 would be noticed.
    zoom->ZoomOutBtn();
    Screen::Set(1536, 2048);
    scene.Tick();
    EXPECT_NEAR(cam->rect.x, 0.125f, 0.001f);
    EXPECT_NEAR(cam->rect.w, 0.75f, 0.001f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 9.5f);
    // With no height there is no ratio to work from, so the previous viewport must stay.
    Screen::Set(540, 0); // a minimised window reports no height
    scene.Tick();
    EXPECT_NEAR(cam->rect.w, 0.75f, 0.001f);
}

} // namespace
