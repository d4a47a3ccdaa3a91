// World sprites through the main camera: pictures land where the iso projection puts them, depth
// order hides the right sprite, and nothing leaks into the letterbox bars.
#include "RenderFixture.h"

#include "board/CamZoomInOut.h"
#include "board/CameraResolution.h"
#include "engine/Input.h"
#include "engine/IsoWorld.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace rendertest;

namespace {

// Where a world point appears, from the camera's definition: viewport fractions from the
// bottom-left, orthographic size = half the viewport's height in world units.
Vec2 Expected(Vec2 world, Vec3 cam, float ortho, Rect rect, int w, int h) {
    float vx = rect.x * w, vy = rect.y * h, vw = rect.w * w, vh = rect.h * h;
    // Pixels per world unit: a full 1280-pixel viewport at size 8.5 gives 1280 / 17, about 75.3.
    float ppu = vh / (2 * ortho);
    float sx = vx + vw / 2 + (world.x - cam.x) * ppu;
    float sy = vy + vh / 2 + (world.y - cam.y) * ppu;
    // The sum above counts up from the bottom, while image rows count down. World point (0, 0)
    // seen from y -0.65 lies 689 above the bottom, so it lands near row 591.
    return {sx, float(h) - sy}; // top-left origin
}

struct TileCase {
    const char* name;
    Vec3 iso;
    int width, height;
    Rect rect;
};

class BuildingOnTile : public ::testing::TestWithParam<TileCase> {};

TEST_P(BuildingOnTile, PictureCoversItsTile) {
    const TileCase& c = GetParam();
    ArtFolder art;
    art.Sprite("ui/tile", Diamond(128, 64, kGreen));
    art.Sprite("Tree/Tree_1", Solid(128, 128, kRed));
    World world(c.width, c.height);
    world.camera().rect = c.rect;
    world.IsoSprite("tile", "ui/tile", c.iso, 0);
    auto& building = world.scene().CreateObject("Tree");
    building.AddComponent<IsoObject>()->SetPosition(c.iso);
    // The parent stands on the tile's ground point and the picture is a child raised above it, so
    // the test also covers a world position inherited from an iso object.
    auto& picture = world.scene().CreateObject("MyTreeImage", &building);
    picture.transform().localPosition = {0, 0.33f, 0}; // size class 1
    auto* sr = picture.AddComponent<SpriteRenderer>();
    sr->sprite = "Tree/Tree_1";
    // Both stand on the same ground point; the higher order puts the picture over the tile.
    sr->sortingOrder = 1;

    // The tile first, alone.
    building.SetActive(false);
    PixelImage tileOnly = world.Draw();
    // The tile's thin corners are blended when scaled: any trace of green counts.
    Box tile =
        BoundsOf(tileOnly, [](std::uint32_t p) { return PixelImage::G(p) > 40 && PixelImage::R(p) < 40; });
    ASSERT_FALSE(tile.empty());
    // One step along x moves right and up, one along y left and up, each by half a 1.28 x 0.64
    // tile. Iso (5, 2) gives (1.92, 2.24).
    Vec2 ground{(c.iso.x - c.iso.y) * 0.64f, (c.iso.x + c.iso.y) * 0.32f};
    // The viewport's height counts, not the screen's: letterboxed 1080x2340 leaves 1920 pixels,
    // about 113 per unit instead of 138.
    float ppu = c.rect.h * float(c.height) / 17.0f;
    Vec2 centre = Expected(ground, {0, -0.65f, -100}, 8.5f, c.rect, c.width, c.height);
    EXPECT_NEAR((tile.x0 + tile.x1 + 1) / 2.0f, centre.x, 1.5f);
    // The bounds are inclusive, so 1 is added to get the middle between the outer pixel edges.
    EXPECT_NEAR((tile.y0 + tile.y1 + 1) / 2.0f, centre.y, 1.5f);
    EXPECT_NEAR(tile.width(), 1.28f * ppu, 2.0f);
    EXPECT_NEAR(tile.height(), 0.64f * ppu, 2.0f);

    building.SetActive(true);
    PixelImage both = world.Draw();
    Box tree = BoundsOf(both, IsRed);
    ASSERT_FALSE(tree.empty());
    // Same columns as the tile; its foot between the tile's centre and its front corner.
    EXPECT_NEAR(tree.x0, tile.x0, 1.5f);
    EXPECT_NEAR(tree.x1, tile.x1, 1.5f);
    // The picture is 1.28 units high and raised 0.33, so its foot is 0.31 below the ground point,
    // just above the tile's front corner at 0.32.
    EXPECT_GT(tree.y1, centre.y);
    EXPECT_LE(tree.y1, tile.y1 + 1);
    EXPECT_NEAR(tree.height(), 1.28f * ppu, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, BuildingOnTile,
    ::testing::Values(
        TileCase{"Origin", {0, 0, 0}, 720, 1280, {0, 0, 1, 1}},
        TileCase{"RightOfCentre", {5, 2, 0}, 720, 1280, {0, 0, 1, 1}},
        TileCase{"LeftOfCentre", {2, 6, 0}, 720, 1280, {0, 0, 1, 1}},
        TileCase{"BackCorner", {9, 9, 0}, 720, 1280, {0, 0, 1, 1}},
        TileCase{"TallScreenLetterboxed", {3, 4, 0}, 1080, 2340, CameraResolution::ViewportFor(1080, 2340)},
        TileCase{"WideScreenLetterboxed", {4, 1, 0}, 1536, 2048, CameraResolution::ViewportFor(1536, 2048)}),
    [](const auto& p) { return std::string(p.param.name); });

// Two overlapping sprites; the colour where they overlap tells which was drawn last.
struct Placed {
    // Chooses how the position is applied: through an IsoObject or straight to the transform.
    bool iso;
    Vec3 at; // iso position, or world position
    int order;
};
struct DepthCase {
    const char* name;
    Placed first, second; // created in this order: the first is red, the second blue
    bool redOnTop;
};

class DepthOrder : public ::testing::TestWithParam<DepthCase> {};

TEST_P(DepthOrder, OverlapShowsTheFrontSprite) {
    const DepthCase& c = GetParam();
    ArtFolder art;
    art.Sprite("red", Solid(200, 200, kRed));
    art.Sprite("blue", Solid(200, 200, kBlue));
    World world;
    auto make = [&](const char* sprite, const Placed& p) {
        auto& o = world.scene().CreateObject(sprite);
        if (p.iso)
            o.AddComponent<IsoObject>()->SetPosition(p.at);
        else
            o.transform().localPosition = p.at;
        auto* sr = o.AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        sr->sortingOrder = p.order;
        // The world position, so that iso and plain placements can be compared on the same scale.
        return o.transform().position();
    };
    // Declarators run from left to right, which guarantees that red is created before blue.
    Vec3 a = make("red", c.first), b = make("blue", c.second);
    PixelImage img = world.Draw();
    // Halfway between the centres both sprites are present: each reaches 1 unit from its centre,
    // and the farthest pair, plain (0, 3) and iso (2, 2), is 1.72 apart.
    Vec2 mid = Expected({(a.x + b.x) / 2, (a.y + b.y) / 2}, {0, -0.65f, -100}, 8.5f, {0, 0, 1, 1}, 720, 1280);
    std::uint32_t p = img.at(int(mid.x), int(mid.y));
    if (c.redOnTop)
        EXPECT_TRUE(IsRed(p)) << std::hex << p;
    else
        EXPECT_TRUE(IsBlue(p)) << std::hex << p;
}

// With equal orders, the sprite lower on the screen is in front, but height above a tile brings a
// sprite forward. The first two cases place the same rows in opposite creation order, so neither
// creation order nor its reverse passes both. The held sprite stands a row further back and wins
// by its order of 5. In the last case the plain object is at y 3 and the iso one at 1.28, so both
// kinds must be sorted together.
INSTANTIATE_TEST_SUITE_P(
    Cases, DepthOrder,
    ::testing::Values(
        // Created front first: drawing in creation order would put the back row on top.
        DepthCase{"FrontRowCoversBackRow", {true, {4, 4, 0}, 0}, {true, {5, 5, 0}, 0}, true},
        DepthCase{"BackRowUnderFrontRow", {true, {5, 5, 0}, 0}, {true, {4, 4, 0}, 0}, false},
        DepthCase{"SameRowHigherOnTop", {true, {3, 3, 0.6f}, 0}, {true, {3, 3, 0}, 0}, true},
        DepthCase{"HeldSpriteAboveFrontRow", {true, {6, 6, 0}, 5}, {true, {5, 5, 0}, 0}, true},
        DepthCase{"PlainObjectsLowerIsFront", {false, {0, 0, 0}, 0}, {false, {0.5f, 0.8f, 0}, 0}, true},
        DepthCase{"PlainBehindIsoRowInFront", {false, {0, 3, 0}, 0}, {true, {2, 2, 0}, 0}, false}),
    [](const auto& p) { return std::string(p.param.name); });

struct ScreenCase {
    const char* name;
    int width, height;
    Rect viewport;
};

class Letterbox : public ::testing::TestWithParam<ScreenCase> {
protected:
    // Settings stay in memory and do not carry over between cases. TearDown detaches them before
    // the fixture's member is destroyed.
    void SetUp() override { PlayerPrefs::Use(&prefs); }
    void TearDown() override { PlayerPrefs::Use(nullptr); }
    MemoryPrefs prefs;
};

// The bars show the camera's backdrop picture (red here); nothing of the scene (green sprite,
// white panel) leaks into them, and the viewport is all scene.
TEST_P(Letterbox, BarsShowTheBackdropAndTheViewportIsFilled) {
    const ScreenCase& c = GetParam();
    ArtFolder art;
    art.Sprite("huge", Solid(64, 64, kGreen));
    art.Sprite("backdrop", Solid(9, 16, kRed));
    World world(c.width, c.height);
    world.camera().backgroundColor = Color::Rgb(0x3366cc);
    world.camera().letterboxSprite = "backdrop";
    auto* zoom = world.camera().gameObject().AddComponent<CamZoomInOut>();
    world.camera().gameObject().AddComponent<CameraResolution>()->camZoomInOut = zoom;
    // A sprite and a panel far larger than the screen: both must stop at the viewport.
    auto& big = world.scene().CreateObject("big");
    auto* sr = big.AddComponent<SpriteRenderer>();
    sr->sprite = "huge";
    sr->size = {100, 100};
    auto& panel = world.scene().CreateObject("panel", &world.Canvas());
    panel.transform().size = {6000, 6000};
    panel.AddComponent<Image>()->color = Color{1, 1, 1, 0.5f};
    world.Tick();

    Rect r = world.camera().rect;
    EXPECT_NEAR(r.x, c.viewport.x, 0.005f);
    EXPECT_NEAR(r.y, c.viewport.y, 0.005f);
    EXPECT_NEAR(r.w, c.viewport.w, 0.005f);
    EXPECT_NEAR(r.h, c.viewport.h, 0.005f);

    PixelImage img = world.Draw();
    int x0 = int(std::lround(r.x * c.width)), x1 = int(std::lround((r.x + r.w) * c.width));
    int top = int(std::lround((1 - r.y - r.h) * c.height)), bottom = int(std::lround((1 - r.y) * c.height));
    long outsideNotBackdrop = 0, insideBackdrop = 0;
    for (int y = 0; y < c.height; y += 3)
        for (int x = 0; x < c.width; x += 3) {
            bool inside = x >= x0 && x < x1 && y >= top && y < bottom;
            bool backdrop = img.at(x, y) == kRed;
            outsideNotBackdrop += !inside && !backdrop;
            insideBackdrop += inside && (backdrop || IsBlack(img.at(x, y)));
        }
    EXPECT_EQ(outsideNotBackdrop, 0);
    EXPECT_EQ(insideBackdrop, 0);
}

// The viewports keep a 9:16 shape: 1920 of 2340 rows is 0.8205, and 1152 of 1536 columns is 0.75,
// with the rest split evenly between two bars.
INSTANTIATE_TEST_SUITE_P(Screens, Letterbox,
                         ::testing::Values(ScreenCase{"Tall1080x2340", 1080, 2340, {0, 0.0897f, 1, 0.8205f}},
                                           ScreenCase{"Wide1536x2048", 1536, 2048, {0.125f, 0, 0.75f, 1}},
                                           ScreenCase{"Exact1080x1920", 1080, 1920, {0, 0, 1, 1}}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
