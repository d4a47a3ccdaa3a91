// The UI on top of the world: Korean text, the string cache, fills, nine-slices, button looks,
// scroll clips and the animation values a parent passes to its children.
#include "RenderFixture.h"

#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace rendertest;

namespace {

// The sum of the channels, not each one, so pure red or blue (255) counts as lit. White at half
// opacity over black gives about 384 and counts too, while a faint edge at a quarter gives about
// 192 and does not.
bool Lit(std::uint32_t p) {
    return PixelImage::R(p) + PixelImage::G(p) + PixelImage::B(p) > 200;
}

// The position is relative to the parent, and the canvas stands in when none is given. Canvas()
// creates itself on the first call, so tests need no set-up for it.
GameObject& Widget(World& w, const char* name, Vec2 size, Vec3 at = {}, GameObject* parent = nullptr) {
    auto& o = w.scene().CreateObject(name, parent ? parent : &w.Canvas());
    o.transform().localPosition = at;
    o.transform().size = size;
    return o;
}

Text& AddText(World& w, const char* name, const std::string& s, Vec2 size = {700, 120}) {
    auto* t = Widget(w, name, size).AddComponent<Text>();
    t->text = s;
    t->fontSize = 40;
    return *t;
}

// At 720x1280 one canvas pixel is one screen pixel; the canvas centre is (360, 640).
constexpr int kCx = 360, kCy = 640;

TEST(KoreanText, WarningSentenceDrawsItsGlyphs) {
    const std::string sentence = "배치가 불가능한 위치 입니다.";
    World world;
    ASSERT_TRUE(world.graphics().CanShow(sentence)) << "the UI font has no Hangul";
    // A check that said yes to everything would pass the assertion above; this one rules that out.
    EXPECT_FALSE(world.graphics().CanShow("\xEE\x80\x80")) << "a private-use character must count as missing";
    AddText(world, "warning", sentence);
    PixelImage img = world.Draw();
    Box b = BoundsOf(img, Lit);
    ASSERT_FALSE(b.empty());
    EXPECT_GT(Count(img, Lit), 1500); // sixteen glyphs of 40 px, not a few stray dots
    EXPECT_GT(b.width(), 350);        // the whole line, centred in its box
    // The bounds follow the ink, not the text box, so the centre gets a few pixels of tolerance,
    // and more vertically than horizontally.
    EXPECT_NEAR((b.x0 + b.x1) / 2.0, kCx, 6);
    EXPECT_NEAR((b.y0 + b.y1) / 2.0, kCy, 12);
    EXPECT_LT(b.height(), 70); // one line
}

TEST(KoreanText, LongSentenceWrapsInsideANarrowBox) {
    World world;
    // The box is 300 wide but 400 high, so the text has room to grow downwards.
    AddText(world, "guide", "배치가 불가능한 위치 입니다. 다른 타일을 선택하세요.", {300, 400});
    PixelImage img = world.Draw();
    Box b = BoundsOf(img, Lit);
    ASSERT_FALSE(b.empty());
    EXPECT_LE(b.width(), 300 + 8); // the outline may stand a few pixels out
    EXPECT_GT(b.height(), 100);    // several lines
}

TEST(TextCache, OnlyChangedStringsAreRenderedAgain) {
    World world;
    Text& gold = AddText(world, "gold", "1.234A");
    Text& dia = AddText(world, "dia", "Dia <color=#ff0000>12</color>");
    dia.transform().localPosition = {0, 200, 0};
    auto& g = world.graphics();
    world.Draw();
    // A copy of the counters at this moment; the later checks compare against it.
    auto first = g.textStats();
    EXPECT_EQ(first.renders, 3u); // "1.234A", "Dia", "12"

    world.Draw();
    EXPECT_EQ(g.textStats().renders, first.renders) << "an unchanged frame rendered text again";

    // Only this string changed, so the total goes from 3 to 4; both runs of the other text must
    // come from the cache.
    gold.text = "1.235A";
    world.Draw();
    EXPECT_EQ(g.textStats().renders, first.renders + 1);

    // A colour is applied when drawing: a blinking text costs no rendering (as long as it stays
    // light or dark: only light text gets an outline).
    gold.color = Color::Rgb(0xffcc00);
    // The raw string differs, but its runs are still "Dia" and "12". The total staying at 4 shows
    // that neither the tag nor its colour forces a new rendering.
    dia.text = "Dia <color=#0000ff>12</color>";
    world.Draw();
    EXPECT_EQ(g.textStats().renders, first.renders + 1);

    // A string nobody draws any more is released after a while.
    gold.gameObject().SetActive(false);
    // Goes past the keep limit with 40 frames to spare, so the test does not depend on the exact
    // frame of the release. The other text is still drawn in each of these frames.
    for (std::uint64_t i = 0; i < platform::Graphics::kTextKeepFrames + 40; ++i)
        world.Draw();
    auto later = g.textStats();
    EXPECT_GT(later.evictions, 0u);
    // "Dia" and "12" remain; both the old and the new gold string are gone.
    EXPECT_EQ(later.entries, 2u);
}

TEST(TextCache, ATypedSentenceLeavesNoLineOfStringsBehind) {
    // A dialogue types its sentence a letter a frame: each prefix is a string of its own, drawn once.
    World world;
    AddText(world, "hud", "12.345A");
    Text& typed = AddText(world, "typed", "");
    typed.transform().localPosition = {0, 200, 0};
    const std::string sentence =
        "Welcome to the city! Two buildings of one level make the next one. Tap to build.";
    auto& g = world.graphics();
    for (std::size_t n = 1; n <= sentence.size(); ++n) {
        typed.text = sentence.substr(0, n);
        world.Draw();
    }
    auto s = g.textStats();
    EXPECT_GT(s.evictions, 0u) << "letters gone long before their keep of frames";
    EXPECT_LE(s.bytes, platform::Graphics::kTextBudgetBytes + 2 * std::size_t(1280) * 160 * 4)
        << "the budget plus what this frame and the last show";
    // What is on screen stays: drawing the frame again renders nothing.
    const auto renders = g.textStats().renders;
    world.Draw();
    EXPECT_EQ(g.textStats().renders, renders);
}

TEST(TextLayoutWrap, WordsWrapAndColoursJoin) {
    // A fixed width per character makes every expected position exact and independent of a font.
    auto measure = [](std::string_view s) { return float(s.size() * 10); }; // 10 px a character
    Color white{1, 1, 1, 1}, red{1, 0, 0, 1};
    // With a limit of 50, "aa bb" fits exactly, and adding " cc" would make 80, so the line breaks
    // there and drops the space. "cc dd" fills the second line exactly, and the newline starts the
    // third.
    auto lines = render::TextLayout::Lay({{"aa bb ", white}, {"cc", red}, {" dd\nee", white}}, 50, measure);
    ASSERT_EQ(lines.size(), 3u);
    // Two words of one colour join into a single segment; the second line needs two because its
    // colour changes.
    ASSERT_EQ(lines[0].segments.size(), 1u);
    EXPECT_EQ(lines[0].segments[0].text, "aa bb");
    EXPECT_EQ(lines[0].width, 50);
    ASSERT_EQ(lines[1].segments.size(), 2u);
    EXPECT_EQ(lines[1].segments[0].text, "cc");
    EXPECT_EQ(lines[1].segments[1].text, " dd"); // the space is the white run's
    // The offset within the line: "cc" before it takes 2 x 10 pixels.
    EXPECT_EQ(lines[1].segments[1].x, 20);
    EXPECT_EQ(lines[2].segments[0].text, "ee");
    // Without a width nothing wraps but "\n"; a word longer than the line stays whole.
    EXPECT_EQ(render::TextLayout::Lay({{"aa bb cc", white}}, 0, measure).size(), 1u);
    // The word measures 100 against a limit of 50, yet gives one line.
    EXPECT_EQ(render::TextLayout::Lay({{"abcdefghij", white}}, 50, measure).size(), 1u);
}

struct RadialCase {
    const char* name;
    float amount;
    bool clockwise;
    // Expected share of the ring in each quadrant: top-right, bottom-right, bottom-left, top-left.
    float quadrant[4];
};

// The fill starts at the top. A clockwise quarter therefore takes the top-right quadrant and a
// counter-clockwise one the top-left. An amount of 0.375 is one and a half quadrants: the first is
// full and the second half covered.
class RadialFill : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialFill, CoversItsShareOfTheRing) {
    const RadialCase& c = GetParam();
    ArtFolder art;
    art.Sprite("ui/ring", Ring(200, 24, kWhite));
    World world;
    auto* ring = Widget(world, "ring", {400, 400}).AddComponent<Image>();
    ring->sprite = "ui/ring";
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillAmount = 1;
    // The full ring is the reference for all shares below, so they do not depend on its exact
    // pixel count.
    PixelImage full = world.Draw();
    ring->fillAmount = c.amount;
    ring->fillClockwise = c.clockwise;
    PixelImage partial = world.Draw();

    long total = Count(full, Lit);
    // Also keeps the division below meaningful. At twice its picture size the ring spans radii 152
    // to 200, roughly 53,000 pixels.
    ASSERT_GT(total, 10000);
    EXPECT_NEAR(double(Count(partial, Lit)) / total, c.amount, 0.02);
    // Inclusive column and row ranges in the order of the expected quadrants. They meet between
    // 359 and 360 and between 639 and 640, so no pixel is counted twice.
    const int qx[4][2] = {{kCx, 719}, {kCx, 719}, {0, kCx - 1}, {0, kCx - 1}};
    const int qy[4][2] = {{0, kCy - 1}, {kCy, 1279}, {kCy, 1279}, {0, kCy - 1}};
    for (int q = 0; q < 4; ++q) {
        // Each quadrant is compared with the same quadrant of the full ring, which catches a fill
        // of the right size in the wrong place.
        double share = double(Count(partial, Lit, qx[q][0], qy[q][0], qx[q][1], qy[q][1])) /
                       double(Count(full, Lit, qx[q][0], qy[q][0], qx[q][1], qy[q][1]));
        EXPECT_NEAR(share, c.quadrant[q], 0.04) << "quadrant " << q;
    }
}

INSTANTIATE_TEST_SUITE_P(Amounts, RadialFill,
                         ::testing::Values(RadialCase{"QuarterClockwise", 0.25f, true, {1, 0, 0, 0}},
                                           RadialCase{"QuarterCounterClockwise", 0.25f, false, {0, 0, 0, 1}},
                                           RadialCase{"Half", 0.5f, true, {1, 1, 0, 0}},
                                           RadialCase{"ThreeEighths", 0.375f, true, {1, 0.5f, 0, 0}},
                                           RadialCase{"Empty", 0.0f, true, {0, 0, 0, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ImageFill, HorizontalFromTheLeftVerticalFromTheBottom) {
    World world;
    auto* bar = Widget(world, "bar", {400, 100}).AddComponent<Image>();
    bar->type = Image::Type::Filled;
    // No fill method is set yet, so this also checks that horizontal is the default: a quarter of
    // 400 is 100 pixels from x = 160.
    bar->fillAmount = 0.25f;
    Box h = BoundsOf(world.Draw(), Lit);
    EXPECT_EQ(h.x0, kCx - 200);
    EXPECT_NEAR(h.width(), 100, 1);
    bar->fillMethod = Image::FillMethod::Vertical;
    Box v = BoundsOf(world.Draw(), Lit);
    // The last row is inclusive: the bar spans rows 590 to 689, and a quarter of its height is the
    // lowest 25.
    EXPECT_EQ(v.y1, kCy + 50 - 1);
    EXPECT_NEAR(v.height(), 25, 1);
}

TEST(NineSlice, BordersKeepTheirSizeWhenStretched) {
    ArtFolder art;
    art.Sprite("ui/panel", Framed(64, 16, kRed, kBlue));
    World world;
    auto* panel = Widget(world, "panel", {600, 200}).AddComponent<Image>();
    panel->sprite = "ui/panel";
    panel->type = Image::Type::Sliced;
    // The same 16 pixels as the frame in the picture. Plain stretching to 600x200 would make the
    // sides 150 wide and the top and bottom 50 high.
    panel->sliceBorder = 16;
    PixelImage img = world.Draw();
    // Across the middle row: 16 red, then blue, then 16 red; the same down the middle column.
    int y = kCy, x = kCx;
    // The counts are exact, so a strongly blended seam, which is neither red nor blue, fails the
    // test.
    EXPECT_EQ(Count(img, IsRed, 0, y, 719, y), 32);
    EXPECT_EQ(Count(img, IsBlue, 0, y, 719, y), 600 - 32);
    EXPECT_EQ(Count(img, IsRed, x, 0, x, 1279), 32);
    EXPECT_EQ(Count(img, IsBlue, x, 0, x, 1279), 200 - 32);
}

TEST(ButtonLook, PressedIsDarkerAndSmallerDisabledIsGrey) {
    World world;
    auto& o = Widget(world, "TreeCoolMake", {200, 100});
    auto* img = o.AddComponent<Image>();
    // Not pure red: green and blue are 32, which leaves a difference of 223 between red and green
    // for the grey check at the end.
    img->color = Color::Rgb(0xff2020);
    auto* button = o.AddComponent<Button>();
    Box normal = BoundsOf(world.Draw(), Lit);

    // The handler is called directly and no Tick follows, so the look has to come from the
    // button's state by the next drawing.
    button->OnPointerDown({});
    PixelImage pressedImg = world.Draw();
    Box pressed = BoundsOf(pressedImg, Lit);
    EXPECT_LT(pressed.width(), normal.width() - 6);
    // The button shrinks around its centre, not towards a corner.
    EXPECT_NEAR((pressed.x0 + pressed.x1) / 2.0, (normal.x0 + normal.x1) / 2.0, 1);
    EXPECT_LT(PixelImage::R(pressedImg.at(kCx, kCy)), 230);
    // Released first, so that the last picture shows the disabled look and not the pressed one.
    button->OnPointerUp({});

    button->interactable = false;
    std::uint32_t grey = world.Draw().at(kCx, kCy);
    EXPECT_LT(PixelImage::R(grey) - PixelImage::G(grey), 100) << "a switched-off button keeps its colour";
}

TEST(ScrollClip, RowsOutsideTheViewAreCut) {
    World world;
    auto& view = Widget(world, "list", {400, 200});
    view.AddComponent<ScrollRect>();
    auto& content = Widget(world, "content", {400, 200}, {}, &view);
    // The row hangs two levels below the view, so the clip has to reach past direct children. At
    // 600 high it exceeds the view's 200, while its 300 width fits and must stay whole.
    auto& row = Widget(world, "ItemButton_1", {300, 600}, {}, &content);
    row.AddComponent<Image>();
    Box b = BoundsOf(world.Draw(), Lit);
    EXPECT_EQ(b.height(), 200);
    EXPECT_EQ(b.width(), 300);
}

TEST(ParentAnimation, PanelFadesAndPopsWithItsChildren) {
    World world;
    // The panel has no graphic of its own: every lit pixel comes from the child.
    auto& panel = Widget(world, "RandomBoxPanel", {10, 10});
    auto& child = Widget(world, "row", {100, 100}, {50, 0, 0}, &panel);
    child.AddComponent<Image>();
    panel.transform().animAlpha = 0.5f;
    panel.transform().animScale = 2;
    PixelImage img = world.Draw();
    Box b = BoundsOf(img, Lit);
    EXPECT_NEAR(b.width(), 200, 1);
    EXPECT_NEAR((b.x0 + b.x1 + 1) / 2.0, kCx + 100, 1); // the offset from the panel doubles too
    // White at half opacity over black is about 128.
    EXPECT_NEAR(PixelImage::R(img.at(kCx + 100, kCy)), 128, 3);
}

TEST(SliderLook, HandleStandsAtTheValueAndFillFollows) {
    World world;
    auto& track = Widget(world, "ZoomSlider", {400, 40});
    auto* slider = track.AddComponent<Slider>();
    // The range does not start at zero on purpose. The value set below is 13.625, three quarters
    // of the way; dividing it by the maximum alone would give 0.85 and put the handle 40 pixels
    // too far right.
    slider->minValue = 6.5f;
    slider->maxValue = 16;
    auto& fill = Widget(world, "Fill", {400, 40}, {}, &track);
    // The slider itself has to cut the image, or blue would run over the whole track.
    auto* fillImage = fill.AddComponent<Image>(); // left Simple on purpose
    fillImage->color = Color::Rgb(0x0000ff);
    auto& handle = Widget(world, "Handle", {20, 60}, {}, &track);
    handle.AddComponent<Image>()->color = Color::Rgb(0xff0000);
    slider->fillImage = fillImage;
    slider->handle = &handle;
    slider->SetValue(6.5f + 0.75f * 9.5f);
    PixelImage img = world.Draw();
    Box h = BoundsOf(img, IsRed);
    EXPECT_NEAR((h.x0 + h.x1 + 1) / 2.0, kCx - 200 + 300, 1.5);
    Box f = BoundsOf(img, IsBlue);
    EXPECT_EQ(f.x0, kCx - 200);
    // The fill ends at 460, but the 20-pixel handle starts at 450, so the last visible blue pixel
    // is about 449.
    EXPECT_NEAR(f.x1, kCx - 200 + 300, 12); // up to the handle, which covers its end
}

TEST(RoundedPanel, CornersAreCutAndTheEdgeIsStraight) {
    World world;
    auto* panel = Widget(world, "panel", {300, 200}).AddComponent<Image>();
    panel->cornerRadius = 30;
    PixelImage img = world.Draw();
    int left = kCx - 150, top = kCy - 100;
    // This pixel's centre lies about 40 from the centre of the corner circle, whose radius is 30.
    EXPECT_FALSE(Lit(img.at(left + 1, top + 1)));  // the corner is cut
    EXPECT_TRUE(Lit(img.at(left + 150, top)));     // the top edge runs straight
    EXPECT_TRUE(Lit(img.at(left + 30, top + 30))); // inside the rounding
    // The straight sides still reach the full width, so rounding must not shrink the panel.
    EXPECT_EQ(BoundsOf(img, Lit).width(), 300);
}

} // namespace
