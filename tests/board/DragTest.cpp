// Pick, drag, drop and merge through the real pointer path, and the tile markers while holding.
#include "BoardFixture.h"

#include "board/BuildingLook.h"
#include "board/TileDropCheck.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/IsoWorld.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SpriteMask.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/SpriteOrder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "state/DataController.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include <cmath>

namespace {

class DragTest : public BoardFixture {
protected:
    // Starts with the given board and lets the first save pass.
    void Board(const std::string& layout, int count) {
        Stored(layout, count);
        Load();
        Wait(0.6f);
    }
};

// Where a sprite is drawn over a world point, placed as the renderer places it (centred, 100 pixels a
// unit); false for a picture without a mask.
bool DrawnAt(const engine::SpriteRenderer& sr, engine::Vec2 world) {
    const engine::SpriteMask* mask = engine::SpriteMask::Of(sr.sprite);
    if (!mask) return false;
    const engine::Transform& t = sr.gameObject().transform();
    const engine::Vec3 scale = t.lossyScale();
    const float w = static_cast<float>(mask->width) / 100 * std::abs(scale.x) * t.animScale;
    const float h = static_cast<float>(mask->height) / 100 * std::abs(scale.y) * t.animScale;
    const engine::Vec3 c = t.position() + t.animOffset;
    float u = (world.x - (c.x - w / 2)) / w;
    if (sr.flipX) u = 1 - u;
    return mask->Opaque(u, (c.y + h / 2 - world.y) / h);
}

// A board packed with buildings of every size class: each building the player can see somewhere (the
// picture drawn last at that point, in the renderer's own order) is picked by a press there.
TEST_F(DragTest, OnAPackedBoardEveryBuildingSeenIsPickedWhereItIsSeen) {
    std::string layout;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            layout += (layout.empty() ? "" : ",") + std::to_string(x) + "." + std::to_string(y) + "." +
                      std::to_string((x * 7 + y * 13) % 60 + 1);
    Board(layout, 100);
    engine::Scene* scenes[] = {engine::SceneManager::active()};
    const auto drawn = engine::render::SpriteOrder::Collect(scenes);
    const engine::Camera& cam = *engine::Camera::main();
    int seen = 0, picked = 0;
    for (engine::GameObject* building : board().gameObject().children()) {
        const auto* picture = Info(*building).MyTreeImage->GetComponent<engine::SpriteRenderer>();
        const engine::SpriteMask* mask = engine::SpriteMask::Of(picture->sprite);
        ASSERT_TRUE(mask) << picture->sprite;
        const engine::Vec3 c = picture->gameObject().transform().position();
        const float w = static_cast<float>(mask->width) / 100, h = static_cast<float>(mask->height) / 100;
        std::optional<engine::Vec2> visible;
        for (int j = 1; j < 24 && !visible; ++j)
            for (int i = 1; i < 16 && !visible; ++i) {
                const engine::Vec2 p{c.x - w / 2 + w * static_cast<float>(i) / 16,
                                     c.y + h / 2 - h * static_cast<float>(j) / 24};
                for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
                    if (DrawnAt(*it->sprite, p)) {
                        if (it->sprite == picture) visible = p;
                        break;
                    }
            }
        if (!visible) continue;
        ++seen;
        const engine::Vec3 screen = cam.WorldToScreenPoint({visible->x, visible->y, 0});
        engine::Input::PointerDown({screen.x, screen.y});
        Frames(2);
        const bool ok = DragAndDrop::instance && DragAndDrop::instance->target == building;
        picked += ok ? 1 : 0;
        const engine::Vec2 tile = building->GetComponent<engine::IsoObject>()->tilePosition();
        EXPECT_TRUE(ok) << "the building on tile (" << tile.x << ", " << tile.y << ")";
        engine::Input::PointerUp({screen.x, screen.y});
        Frames(2);
    }
    EXPECT_GT(seen, 80); // most of a packed board shows somewhere
    EXPECT_EQ(picked, seen);
}

// The two level 3 buildings merge on 4.3 during the move, and the pointer then goes on to 6.3. The
// result has to stay at 4.3, which shows that a merge ends the hold before the release.
TEST_F(DragTest, MergesWhileTheFingerIsDownAndLaterMovesMoveNothing) {
    Board("3.3.3,4.3.3", 2);
    engine::GameObject* held = At(3, 3);
    engine::GameObject* other = At(4, 3);
    ASSERT_TRUE(Drag(3, 3, 6, 3)); // over the other building and on
    EXPECT_EQ(Layout(), "4.3.4");
    // The dragged building survives and takes the higher level. The one it met goes to the pool,
    // inactive and with its level cleared to 0, ready for reuse.
    EXPECT_EQ(board().gameObject().GetChild(0), held);
    EXPECT_EQ(other->parent(), &pool());
    EXPECT_FALSE(other->activeSelf());
    EXPECT_EQ(Info(*other).TreeNum, 0);
    EXPECT_EQ(DataController::Instance().TreeLevelInt(), 2); // highest level 1 -> 2, by one only
    EXPECT_EQ(StoredLayout(), "4.3.4");
    EXPECT_EQ(ShownWarning(), -1);
    // The merge replays the animation root and the burst.
    EXPECT_TRUE(Info(*held).TreeAniRoot->activeSelf());
}

TEST_F(DragTest, TheMergedBuildingIsSavedWhileTheFingerIsStillDown) {
    Board("3.3.3,4.3.3,0.0.2", 3);
    engine::Input::PointerDown(ScreenOf(3, 3) + engine::Vec2{0, 30});
    Frames(2);
    engine::Input::PointerMove(ScreenOf(4, 3) + engine::Vec2{0, 30});
    Frames(2);
    ASSERT_EQ(Info(*At(4, 3)).TreeNum, 4);
    EXPECT_EQ(StoredLayout(), "4.3.4,0.0.2");
    EXPECT_EQ(StoredCount(), 2);
    engine::Input::PointerUp(ScreenOf(4, 3));
    Frames(1);
}

TEST_F(DragTest, MergeEffectPlaysOnceAndHidesAgain) {
    Board("3.3.3,4.3.3", 2);
    // The press is 30 pixels above the tile's centre, to land on the building's picture and not on
    // the ground beneath it.
    engine::Input::PointerDown(ScreenOf(3, 3) + engine::Vec2{0, 30});
    Frames(2);
    engine::Input::PointerMove(ScreenOf(4, 3) + engine::Vec2{0, 30});
    Frames(2);
    // The burst is child 0 of a building. It is fetched once and kept, so the later check looks at
    // the same object after its 42 frames of waiting.
    engine::GameObject* fx = At(4, 3)->GetChild(0);
    EXPECT_TRUE(fx->activeSelf());
    Wait(0.7f);
    EXPECT_FALSE(fx->activeSelf());
    engine::Input::PointerUp(ScreenOf(4, 3));
    Frames(1);
}

// The tile where the pointer is released. It may lie outside the board, whose columns and rows run
// from 0 to 9.
struct InvalidDrop {
    const char* name;
    int x, y;
};
// Cases print by name.
void PrintTo(const InvalidDrop& c, std::ostream* os) {
    *os << c.name;
}

class InvalidDropTest : public DragTest, public ::testing::WithParamInterface<InvalidDrop> {};

// One board serves all cases: the building from 3.3 is dropped past an edge or onto the level 2
// building at 5.3. The stored layout is checked as well as the live one, so a rejected position
// must not reach the save.
TEST_P(InvalidDropTest, SendsTheBuildingBackWithWarningSix) {
    Board("3.3.1,5.3.2", 2);
    ASSERT_TRUE(Drag(3, 3, GetParam().x, GetParam().y));
    EXPECT_EQ(Layout(), "3.3.1,5.3.2");
    EXPECT_EQ(StoredLayout(), "3.3.1,5.3.2");
    EXPECT_EQ(ShownWarning(), 6);
    EXPECT_TRUE(OneBuildingPerTile());
}

INSTANTIATE_TEST_SUITE_P(Drops, InvalidDropTest,
                         ::testing::Values(InvalidDrop{"PastTheRightEdge", 10, 3},
                                           InvalidDrop{"BelowTheFrontEdge", 3, -1},
                                           InvalidDrop{"OnABuildingOfAnotherLevel", 5, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

// Equal levels would normally merge on contact. At level 60 they must not, so the drop counts as
// one on an occupied tile: the building returns, warning 6 shows and the pool stays empty.
TEST_F(DragTest, TwoBuildingsAtTheTopLevelDoNotMerge) {
    Board("3.3.60,4.3.60", 2);
    ASSERT_TRUE(Drag(3, 3, 4, 3));
    EXPECT_EQ(Layout(), "3.3.60,4.3.60");
    EXPECT_EQ(pool().ChildCount(), 0);
    EXPECT_EQ(ShownWarning(), 6);
}

// The path from 3.3 to 5.3 passes over a level 2 building at 4.3. Only the tile under the release
// decides, so being over an occupied tile on the way neither warns nor sends the building back.
TEST_F(DragTest, CrossingAnotherBuildingOntoAFreeTileIsAValidDrop) {
    Board("3.3.1,4.3.2", 2);
    ASSERT_TRUE(Drag(3, 3, 5, 3));
    EXPECT_EQ(Layout(), "5.3.1,4.3.2");
    EXPECT_EQ(ShownWarning(), -1);
}

// The stored text is overwritten after the first save has passed. If it reads 3.3.1 again at the
// end, only the release can have written it.
TEST_F(DragTest, APressOnEmptyGroundPicksNothingButTheReleaseStillSaves) {
    Board("3.3.1", 1);
    prefs.SetString(TileSavePosition::Keys::TileList, "9.9.9"); // shows whether the release saved
    engine::Input::PointerDown(ScreenOf(8, 0));
    Frames(1);
    EXPECT_EQ(pointer().target, nullptr);
    engine::Input::PointerUp(ScreenOf(8, 0));
    Frames(1);
    EXPECT_EQ(StoredLayout(), "3.3.1");
}

TEST_F(DragTest, AutoModeIgnoresThePointer) {
    Board("3.3.1", 1);
    DataController::Instance().AutoRutinebool = true;
    engine::Input::PointerDown(ScreenOf(3, 3) + engine::Vec2{0, 30});
    Frames(1);
    engine::Input::PointerMove(ScreenOf(5, 3));
    Frames(1);
    EXPECT_EQ(pointer().target, nullptr);
    EXPECT_EQ(Layout(), "3.3.1");
    // Switched back before the release, so that only the press and the move are tested under auto
    // mode and the pointer does not stay down.
    DataController::Instance().AutoRutinebool = false;
    engine::Input::PointerUp(ScreenOf(5, 3));
    Frames(1);
}

TEST_F(DragTest, APressUnderAPersistentPanelPicksNothing) {
    Board("3.3.1", 1);
    auto& canvas = engine::SceneManager::persistent().CreateObject("PanelCanvas");
    canvas.AddComponent<engine::Canvas>();
    auto& panel = engine::SceneManager::persistent().CreateObject("Panel", &canvas);
    panel.transform().size = {720, 1280};
    panel.AddComponent<engine::Image>();
    engine::Input::PointerDown(ScreenOf(3, 3) + engine::Vec2{0, 30});
    Frames(2);
    EXPECT_EQ(pointer().target, nullptr);
    engine::Input::PointerMove(ScreenOf(5, 3));
    Frames(2);
    engine::Input::PointerUp(ScreenOf(5, 3));
    Frames(2);
    EXPECT_EQ(Layout(), "3.3.1");
}

// Follows one hold from press to release: markers appear on all tiles, follow the building as it
// moves, and vanish when it is let go.
TEST_F(DragTest, HoldingShowsTileMarkersAndLiftsTheHeldBuilding) {
    Board("3.3.1,6.6.2", 2);
    engine::Input::PointerDown(ScreenOf(3, 3) + engine::Vec2{0, 30});
    Frames(2);
    engine::GameObject* held = At(3, 3);
    ASSERT_EQ(pointer().target, held);
    // Occupied tiles red at 0.4, free ones green at 0.2, all shown.
    TileDropCheck& taken = tile(6, 6);
    TileDropCheck& free = tile(0, 0);
    EXPECT_TRUE(taken.TileObj->activeSelf());
    EXPECT_EQ(taken.spr->color, TileDropCheck::kOccupied);
    EXPECT_EQ(taken.colcount, 1);
    // The held building's own tile counts as occupied too, for as long as the building is over it.
    EXPECT_EQ(tile(3, 3).spr->color, TileDropCheck::kOccupied);
    EXPECT_TRUE(free.TileObj->activeSelf());
    EXPECT_EQ(free.spr->color, TileDropCheck::kFree);
    EXPECT_EQ(free.colcount, 0);
    // Reads the draw order of a building's picture. It is compared between buildings and not with
    // a fixed number, so the size of the lift may change without breaking the test.
    auto order = [&](engine::GameObject* b) {
        return Info(*b).MyTreeImage->GetComponent<engine::SpriteRenderer>()->sortingOrder;
    };
    EXPECT_GT(order(held), order(At(6, 6)));
    EXPECT_TRUE(held->GetChild(3)->activeSelf()); // edit marker

    // Moving on: the tile left turns green, the tile reached red.
    engine::Input::PointerMove(ScreenOf(4, 3) + engine::Vec2{0, 30});
    // Frames have to pass before the colours are read, because tiles recount their buildings in
    // the iso world's step and not at the moment of the move.
    Frames(2);
    EXPECT_EQ(tile(3, 3).spr->color, TileDropCheck::kFree);
    EXPECT_EQ(tile(4, 3).spr->color, TileDropCheck::kOccupied);

    engine::Input::PointerUp(ScreenOf(4, 3) + engine::Vec2{0, 30});
    Frames(2);
    EXPECT_FALSE(taken.TileObj->activeSelf());
    EXPECT_FALSE(free.TileObj->activeSelf());
    EXPECT_FALSE(held->GetChild(3)->activeSelf());
    // The lift has to end with the hold, or a building once dragged would stay drawn in front of
    // the others.
    EXPECT_EQ(order(held), order(At(6, 6)));
    EXPECT_EQ(Layout(), "4.3.1,6.6.2");
}

// Resting buildings' looks sleep; a pick still lifts the picture at once and a merge still pops it
// and drops the leaves a level without greenery does not have.
TEST_F(DragTest, ALookAtRestWakesForAPickAndForANewLevel) {
    Board("3.3.10,4.3.10,6.6.10", 3);
    Wait(5);
    engine::GameObject* held = At(3, 3);
    engine::Transform& picture = Info(*held).MyTreeImage->transform();
    auto* leaves = Info(*held).LeafAni->GetComponent<engine::SpriteRenderer>();
    auto* sway = Info(*held).LeafAni->GetComponent<engine::Animator>();
    EXPECT_EQ(leaves->color.a, 1.0f);
    EXPECT_FALSE(sway->hidden());
    EXPECT_EQ(picture.animScale, 1.0f);

    engine::Input::PointerDown(ScreenOf(3, 3) + engine::Vec2{0, 30});
    Frames(1);
    EXPECT_GT(picture.animScale, 1.0f) << "lifted in the frame of the pick";
    engine::Input::PointerMove(ScreenOf(4, 3) + engine::Vec2{0, 30});
    Frames(1);
    ASSERT_EQ(Layout(), "4.3.11,6.6.10");
    Frames(1);
    EXPECT_NE(picture.animStretch.y, 1.0f) << "the merge pop plays";
    EXPECT_EQ(leaves->color.a, 0.0f);
    EXPECT_TRUE(sway->hidden());
    engine::Input::PointerUp(ScreenOf(4, 3) + engine::Vec2{0, 30});
    Wait(2);
    EXPECT_EQ(picture.animScale, 1.0f) << "set down again";
    EXPECT_EQ(picture.animStretch.y, 1.0f) << "its own height again once the pop and the reveal are over";
    const auto* look = held->GetComponent<BuildingLook>();
    ASSERT_TRUE(look && look->reveal);
    EXPECT_FALSE(look->reveal->activeSelf()) << "the reveal has gone";

    // A level from the level-up item, with nothing held.
    TreeInfo& still = Info(*At(6, 6));
    ASSERT_TRUE(still.TreeLvupItem());
    Frames(1);
    EXPECT_NE(still.MyTreeImage->transform().animStretch.y, 1.0f) << "the new level pops";
    EXPECT_EQ(still.LeafAni->GetComponent<engine::SpriteRenderer>()->color.a, 0.0f);
}

// The held picture stays under the finger between tiles while the building snaps to the nearest
// one; let go on another building, it flies home in about 0.15 s (at once with reduced motion).
TEST_F(DragTest, TheHeldPictureFollowsTheFingerAndARefusedDropFliesHome) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        engine::Device::reducedMotion = reduced;
        Board("3.3.1,5.3.2", 2);
        engine::GameObject* held = At(3, 3);
        engine::Transform& picture = Info(*held).MyTreeImage->transform();
        const engine::Vec2 home = ScreenOf(3, 3) + engine::Vec2{0, 30};
        const engine::Vec2 step = (ScreenOf(4, 3) - ScreenOf(3, 3)) * 0.3f; // under half a tile
        engine::Input::PointerDown(home);
        Frames(2);
        engine::Input::PointerMove(home + step);
        Frames(1);
        EXPECT_EQ(Layout(), "3.3.1,5.3.2") << "not yet nearer the next tile";
        const float between = picture.animOffset.x;
        EXPECT_GT(std::abs(between), 0.05f) << "drawn between the tiles, under the finger";
        EXPECT_EQ(between > 0, step.x > 0);

        engine::Input::PointerMove(ScreenOf(5, 3) + engine::Vec2{0, 30}); // onto the level-2 building
        Frames(1);
        EXPECT_EQ(Layout(), "5.3.1,5.3.2") << "the building itself snaps";
        EXPECT_LT(std::abs(picture.animOffset.x), std::abs(between) / 4)
            << "the finger is near the tile's centre";
        const float letGo = picture.animOffset.x;
        EXPECT_LT(Info(*held).MyTreeImage->GetComponent<engine::SpriteRenderer>()->color.a, 1.0f)
            << "the building under it shows through";

        engine::Input::PointerUp(ScreenOf(5, 3) + engine::Vec2{0, 30});
        Frames(1);
        EXPECT_EQ(Layout(), "3.3.1,5.3.2") << "refused: back home at once";
        const engine::Vec3 drawn = picture.position() + picture.animOffset;
        const engine::Vec3 other = Info(*At(5, 3)).MyTreeImage->transform().position();
        if (reduced) {
            EXPECT_EQ(picture.animOffset.x, 0.0f) << "drawn home at once";
        } else {
            EXPECT_NEAR(drawn.x, other.x + letGo, 1e-3f) << "still drawn where it was let go";
            Wait(0.08f);
            EXPECT_GT(std::abs(picture.animOffset.x), 0.0f) << "on its way";
            EXPECT_LT(std::abs(picture.animOffset.x), std::abs(drawn.x - picture.position().x));
            Wait(0.1f);
            EXPECT_EQ(picture.animOffset.x, 0.0f) << "home within about 0.15 s";
        }
    }
    engine::Device::reducedMotion = false;
}

TEST_F(DragTest, AReleaseWhileTheBoardIsBusyPutsTheBuildingBackWhereItWasPicked) {
    Board("3.3.1,5.3.2", 2);
    engine::Input::PointerDown(ScreenOf(3, 3) + engine::Vec2{0, 30});
    Frames(2);
    engine::Input::PointerMove(ScreenOf(5, 3) + engine::Vec2{0, 30}); // onto the other building
    Frames(2);
    // Set by hand between move and release, to stand for a creation that starts while the finger
    // is down. The building hovers over an occupied tile at that moment, so leaving it there would
    // put two on 5.3.
    pointer().ButtonCheckbool = true; // a creation is being placed
    engine::Input::PointerUp(ScreenOf(5, 3) + engine::Vec2{0, 30});
    Frames(2);
    EXPECT_EQ(Layout(), "3.3.1,5.3.2");
    EXPECT_TRUE(OneBuildingPerTile());
    // The release saves even on this path, and it has to save the position after the building was
    // put back.
    EXPECT_EQ(StoredLayout(), "3.3.1,5.3.2");
    EXPECT_FALSE(tile(0, 0).TileObj->activeSelf()); // edit mode ended
    EXPECT_EQ(pointer().target, nullptr);
}

// The mapping is static and needs no scene, hence a plain test. The mapped point lies 56 to the
// right of the pointer and 54 below it.
TEST(PointerMapping, MapsThePhonePointAsTuned) {
    engine::Vec2 m = DragAndDrop::MapPointer({100, 50});
    EXPECT_FLOAT_EQ(m.x, 156);
    EXPECT_FLOAT_EQ(m.y, -4);
}

// The building stays under the finger in any window and at any zoom: moving the finger by the
// screen distance between two tiles moves the mapped point by about that many tiles.
struct View {
    const char* name;
    int width, height;
    float orthographicSize;
};
// Cases print by name.
void PrintTo(const View& c, std::ostream* os) {
    *os << c.name;
}

class PointerTrackingTest : public BoardFixture, public ::testing::WithParamInterface<View> {};

TEST_P(PointerTrackingTest, FingerAndBuildingMoveTogether) {
    const View& v = GetParam();
    // Replaces the size chosen in SetUp and comes before Load, so the scene is built for this
    // window.
    engine::Screen::Set(v.width, v.height);
    Load();
    auto* cam = engine::Camera::main();
    cam->orthographicSize = v.orthographicSize;
    // Fits the camera into a 9:16 area. A 1080 by 2340 screen gives a = 0.82, so the view is 0.82
    // of the height with equal bars above and below. At 1600 by 900, a = 3.16 and the view is 0.32
    // of the width, centred. At exactly 9:16 the second branch yields the full screen.
    if (float a = (float(v.width) / float(v.height)) / 0.5625f; a < 1)
        cam->rect = {0, (1 - a) / 2, 1, a};
    else
        cam->rect = {(1 - 1 / a) / 2, 0, 1 / a, 1};
    engine::Vec2 from = ScreenOf(2, 1);
    // Only differences from this start are compared, so the fixed offset between the finger and
    // the mapped point does not matter.
    engine::Vec3 start = DragAndDrop::MappedPointerWorld(*cam, from, 0);
    // From tile 2.1 these steps lead to 9.1, 2.9, 0.7 and 9.9, which covers long moves along each
    // axis and across both while staying on the board.
    for (auto [dx, dy] : {std::pair{7, 0}, std::pair{0, 8}, std::pair{-2, 6}, std::pair{7, 8}}) {
        engine::Vec3 p =
            DragAndDrop::MappedPointerWorld(*cam, from + (ScreenOf(2 + dx, 1 + dy) - ScreenOf(2, 1)), 0);
        // The tolerance is under half a tile, so the drift stays smaller than what would round to
        // a neighbouring tile.
        EXPECT_NEAR(p.x - start.x, dx, 0.3) << dx << "," << dy;
        EXPECT_NEAR(p.y - start.y, dy, 0.3) << dx << "," << dy;
    }
}

INSTANTIATE_TEST_SUITE_P(Views, PointerTrackingTest,
                         ::testing::Values(View{"Phone", 1080, 1920, 8.5f},
                                           View{"SmallWindow", 450, 800, 8.5f},
                                           View{"WideWindow", 1600, 900, 8.5f},
                                           View{"ZoomedIn", 1080, 1920, 6.5f},
                                           View{"ZoomedOutTallPhone", 1080, 2340, 16}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
