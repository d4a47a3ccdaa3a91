// The UI widget model: rich text, hit testing through the canvas, clicks and scroll clipping.
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Checks how coloured text is split into runs, which widget a point on the canvas hits, and what
// presses, drags and typing do to buttons, scroll views, sliders and input fields. The fixture
// sets up a screen, a main camera and a canvas, and Widget places images on it in canvas units.
// Tests turn canvas points into screen points for the input, then call Frame, because a pointer
// change takes effect when the scene ticks. Press, move and release each need a frame of their
// own.
TEST(RichText, ColourRunsAndLiteralLeftovers) {
    Color white{1, 1, 1, 1};
    auto runs = Text::ParseRich("Lv <color=#ff0000>12</color> done", white);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Lv ");
    EXPECT_EQ(runs[1].text, "12");
    EXPECT_EQ(runs[1].color, Color::Rgb(0xff0000));
    EXPECT_EQ(runs[2].text, " done");
    // Malformed tags stay visible as typed; a stray closing tag too.
    auto bad = Text::ParseRich("<color=#zz0000>x</color>", white);
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].text, "<color=#zz0000>x</color>");
    // Colours nest: closing the inner tag goes back to the green of the outer one, not to the base
    // colour.
    auto nested = Text::ParseRich("<color=#00ff00>a<color=#0000ff>b</color>c</color>", white);
    ASSERT_EQ(nested.size(), 3u);
    EXPECT_EQ(nested[2].color, Color::Rgb(0x00ff00));
}

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Screen and input are static, so values left by an earlier test are replaced before the
        // camera and canvas are made.
        Screen::Set(1080, 1920);
        Input::Reset();
        auto& camObj = scene.CreateObject("cam");
        camObj.tag = "MainCamera";
        camObj.AddComponent<Camera>();
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // Without a parent the widget goes straight onto the canvas. The position is relative to the
    // parent and marks the centre, and the image added here is what hit tests return.
    GameObject& Widget(const char* name, Vec3 at, Vec2 size, GameObject* parent = nullptr) {
        auto& o = scene.CreateObject(name, parent ? parent : canvas);
        o.transform().localPosition = at;
        o.transform().size = size;
        o.AddComponent<Image>();
        return o;
    }
    void Click(Vec2 canvasPoint) {
        Vec2 p = Canvas::CanvasToScreen(canvasPoint);
        Input::PointerDown(p);
        // The press has to be seen by a tick before the release arrives, so the two are not put
        // into one frame.
        Frame();
        Input::PointerUp(p);
        Frame();
    }
    void Frame() {
        Time::Advance(16'667);
        scene.Tick();
        // Runs after the tick, so the scene has read this frame's pointer events before the input
        // closes the frame.
        Input::EndFrame();
    }
    Scene scene{"T"};
    GameObject* canvas = nullptr;
};

TEST_F(UiFixture, ClickReachesTheTopMostButtonOnly) {
    int below = 0, above = 0;
    // This button spans x from -100 to 100 and the next one from -50 to 150, so 80 lies in both
    // and -90 only in this one.
    auto& b1 = Widget("below", {0, 0, 0}, {200, 100});
    b1.AddComponent<Button>()->AddListener([&] { ++below; });
    auto& b2 = Widget("above", {50, 0, 0}, {200, 100});
    b2.AddComponent<Button>()->AddListener([&] { ++above; });
    Click({80, 0});    // overlap: the later (top) one
    Click({-90, 0});   // only the lower one
    Click({500, 500}); // empty canvas
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
    EXPECT_TRUE(scene.ui().Raycast(Canvas::CanvasToScreen({80, 0})) == b2.GetComponent<Image>());
}

TEST_F(UiFixture, NonInteractableOrHiddenButtonsDoNotClick) {
    int clicks = 0;
    auto& b = Widget("b", {0, 0, 0}, {200, 100});
    auto* button = b.AddComponent<Button>();
    button->AddListener([&] { ++clicks; });
    button->interactable = false;
    Click({0, 0});
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    b.SetActive(false);
    Click({0, 0});
    // Tap reports whether the click went through, so a hidden button gives false and its listener
    // does not run.
    EXPECT_FALSE(scene.ui().Tap(b));
    EXPECT_EQ(clicks, 0);
    b.SetActive(true);
    // Tap clicks the button directly, with no pointer input or frame in between.
    EXPECT_TRUE(scene.ui().Tap(b));
    EXPECT_EQ(clicks, 1);
}

// The kit's text buttons in a row: each press lands on the button drawn there, and a hidden button
// leaves nothing of itself behind (no lip under an empty place) and takes no press.
TEST_F(UiFixture, KitButtonsInARowClickApartAndHideWhole) {
    int left = 0, right = 0;
    const auto row = kit::ButtonRow(scene, *canvas, -100, 200, 80, 20,
                                    {{"Left", "L", kit::kGreen, kit::kGreenLip, [&] { ++left; }},
                                     {"Right", "R", kit::kGrey, kit::kGreyLip, [&] { ++right; }}});
    ASSERT_EQ(row.size(), 2u);
    Click({-110, -100});
    Click({110, -100});
    Click({0, -100}); // the gap between them
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);

    row[0]->SetActive(false);
    EXPECT_EQ(canvas->GetComponentsInChildren<Image>().size(),
              row[1]->GetComponentsInChildren<Image>().size());
    Click({-110, -100});
    Click({-110, -106}); // where its lip showed
    EXPECT_EQ(left, 1);
}

TEST_F(UiFixture, ReleaseOutsideThePressedButtonIsNoClick) {
    int clicks = 0;
    auto& b = Widget("b", {0, 0, 0}, {200, 100});
    b.AddComponent<Button>()->AddListener([&] { ++clicks; });
    Input::PointerDown(Canvas::CanvasToScreen({0, 0}));
    Frame();
    EXPECT_TRUE(b.GetComponent<Button>()->pressed());
    // The button reaches only 50 above its centre, so a release at 300 is far outside. It clears
    // the pressed state but runs no listener.
    Input::PointerUp(Canvas::CanvasToScreen({0, 300}));
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b.GetComponent<Button>()->pressed());
}

TEST_F(UiFixture, ScrolledOutRowsCannotBeHitAndDraggingScrollsWithoutClicking) {
    auto& view = Widget("view", {0, 0, 0}, {400, 300});
    auto* scroll = view.AddComponent<ScrollRect>();
    auto& content = scene.CreateObject("content", &view);
    scroll->content = &content;
    // The view is 300 high, which leaves 1000 - 300 = 700 as the furthest scroll.
    scroll->contentHeight = 1000;
    int clicks = 0;
    auto& row = Widget("row", {0, -400, 0}, {400, 100}, &content); // below the view
    row.AddComponent<Button>()->AddListener([&] { ++clicks; });
    // The view shows y from -150 to 150 and the row lies between -450 and -350, so clipping keeps
    // it from being hit.
    EXPECT_EQ(scene.ui().Raycast(Canvas::CanvasToScreen({0, -400})), nullptr);
    scroll->SetScroll(400); // the row is now at the view's centre
    EXPECT_EQ(scene.ui().Raycast(Canvas::CanvasToScreen({0, 0})), row.GetComponent<Image>());
    Input::PointerDown(Canvas::CanvasToScreen({0, 0}));
    Frame();
    // Dragging up by 60 adds 60 to the scroll, 400 + 60 = 460. The row moves along and is still
    // under the pointer at release, so it is the drag itself that has to suppress the click.
    Input::PointerMove(Canvas::CanvasToScreen({0, 60}));
    Frame();
    Input::PointerUp(Canvas::CanvasToScreen({0, 60}));
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(scroll->scroll(), 460);
    scroll->SetScroll(5000);
    EXPECT_FLOAT_EQ(scroll->scroll(), 700); // clamped to the content
}

TEST_F(UiFixture, SliderFollowsThePointerAndFillsItsImage) {
    auto& s = Widget("slider", {0, 0, 0}, {400, 40});
    auto& fill = Widget("fill", {0, 0, 0}, {400, 40}, &s);
    auto& knob = Widget("knob", {0, 0, 0}, {30, 30}, &s);
    // Takes the knob out of hit testing, so a pointer above it reaches what lies beneath.
    knob.GetComponent<Image>()->raycastTarget = false;
    auto* slider = s.AddComponent<Slider>();
    slider->handle = &knob;
    slider->minValue = 6.5f;
    slider->maxValue = 16;
    slider->fillImage = fill.GetComponent<Image>();
    int downs = 0, ups = 0;
    slider->onPointerDown.push_back([&] { ++downs; });
    slider->onPointerUp.push_back([&] { ++ups; });
    Input::PointerDown(Canvas::CanvasToScreen({0, 0}));
    Frame();
    // The slider is 400 wide around 0, so x = 200 is its right end and stands for the maximum of
    // 16.
    Input::PointerMove(Canvas::CanvasToScreen({200, 0}));
    Frame();
    EXPECT_NEAR(slider->value(), 16, 1e-3);
    Input::PointerUp(Canvas::CanvasToScreen({200, 0}));
    Frame();
    // The move between press and release adds no further calls: one drag gives one down and one
    // up.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_NEAR(fill.GetComponent<Image>()->fillAmount, 1, 1e-4);
    EXPECT_NEAR(knob.transform().localPosition.x, 200, 1e-3); // the handle sits at the value
    // A value below the range is held at the minimum, 6.5.
    slider->SetValue(-100);
    EXPECT_FLOAT_EQ(slider->value(), 6.5f);
}

TEST(InputFieldTest, CharacterLimitCountsCodePointsAndBackspaceRemovesWholeOnes) {
    Scene s("T");
    auto& o = s.CreateObject("f");
    auto* f = o.AddComponent<InputField>();
    f->textComponent = o.AddComponent<Text>();
    f->characterLimit = 3;
    // Each of these syllables takes three bytes in UTF-8. Three of the four fit the limit, which
    // is nine bytes, so a limit counted in bytes would keep just one.
    f->AppendText("가나다라");
    EXPECT_EQ(f->text, "가나다");
    // Removes all three bytes of the last syllable. Taking a single byte would leave broken UTF-8.
    f->Backspace();
    EXPECT_EQ(f->text, "가나");
    f->AppendText("a\nb");
    EXPECT_EQ(f->text, "가나a"); // limit reached; the line break never enters
    // The visible text component follows the field's own text after each edit.
    EXPECT_EQ(f->textComponent->text, "가나a");
}

} // namespace
