// New buildings on the first free tile: the free-tile list, the busy flag, the pool, a full board.
#include "BoardFixture.h"

#include "board/TileDropCheck.h"
#include "engine/IsoWorld.h"
#include "engine/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace {

class CreationTest : public BoardFixture {
protected:
    // The layout has to be stored before Load reads it. The wait is 36 frames, just past the half
    // second after which the first save runs.
    void Board(const std::string& layout, int count) {
        Stored(layout, count);
        Load();
        Wait(0.6f); // the first save also builds the free-tile list
    }
};

TEST_F(CreationTest, FreeTileListFollowsTheTileOrderAndANewBuildingTakesItsFirstEntry) {
    Board("0.0.1,2.0.1", 2);
    const auto& list = tiles().TileMapPlaceList;
    ASSERT_EQ(list.size(), 98u);
    EXPECT_EQ(list[0]->name, "Tile_1_0");
    EXPECT_EQ(list[1]->name, "Tile_3_0");
    EXPECT_EQ(list[8]->name, "Tile_0_1");
    ASSERT_TRUE(board().NewTreeInstantiate());
    EXPECT_EQ(Layout(), "0.0.1,2.0.1,1.0.1");
    // Saved at once, with what paid for it; only the screen waits.
    EXPECT_EQ(StoredLayout(), "0.0.1,2.0.1,1.0.1");
    EXPECT_EQ(StoredCount(), 3);
    Wait(0.25f);
    EXPECT_EQ(StoredLayout(), "0.0.1,2.0.1,1.0.1");
    EXPECT_EQ(tiles().TileMapPlaceList[0]->name, "Tile_3_0");
}

TEST_F(CreationTest, ASecondCreationWithinTheBusyTimeDoesNothing) {
    Board("3.3.1", 1);
    // A successful creation makes the board busy. The special 100 asked for straight away is
    // refused and, as the final layout shows, is not made up for later.
    EXPECT_TRUE(board().RC_NewTreeInstantiate(5));
    EXPECT_FALSE(board().CanPlace());
    EXPECT_FALSE(board().SpecialTreeInstantiate(100));
    Wait(0.25f);
    EXPECT_TRUE(board().CanPlace());
    EXPECT_TRUE(board().SpecialTreeInstantiate(104));
    Wait(0.25f);
    // The second creation lands on 1.0 because the list was rebuilt during the wait and no longer
    // names 0.0.
    EXPECT_EQ(Layout(), "3.3.1,0.0.5,1.0.104");
    TreeInfo& special = Info(*At(1, 0));
    EXPECT_EQ(special.treeType, TreeType::Special);
    EXPECT_EQ(special.MyTreeImage->GetComponent<engine::SpriteRenderer>()->sprite, "Special/Special_104");
}

TEST_F(CreationTest, TheGeneratorReusesThePoolsFirstBuildingAtLevelOne) {
    Board("3.3.3,4.3.3", 2);
    ASSERT_TRUE(Drag(3, 3, 4, 3));
    // Remembered by pointer, because the test has to show that this very object comes back and not
    // a new one that looks alike.
    engine::GameObject* consumed = pool().GetChild(0);
    ASSERT_NE(consumed, nullptr);
    Wait(0.2f);
    ASSERT_TRUE(board().NewTreeInstantiate());
    EXPECT_EQ(pool().ChildCount(), 0);
    // The held building of the merge stays child 0, and the reused one is appended after it. That
    // order is also the order in the stored layout.
    EXPECT_EQ(board().gameObject().GetChild(1), consumed);
    EXPECT_TRUE(consumed->activeInHierarchy());
    EXPECT_EQ(Info(*consumed).TreeNum, 1);
    EXPECT_EQ(Info(*consumed).MyTreeImage->GetComponent<engine::SpriteRenderer>()->sprite, "Tree/Tree_1");
    Wait(0.25f);
    EXPECT_EQ(StoredLayout(), "4.3.4,0.0.1");
}

TEST_F(CreationTest, AFullBoardRefusesEveryCreationBeforeAnythingIsSpent) {
    std::string layout;
    // Fills row by row: k = 37 gives "7.3.1". Only k = 0 goes without a leading comma.
    for (int k = 0; k < 100; ++k)
        layout += (k ? "," : "") + std::to_string(k % 10) + "." + std::to_string(k / 10) + ".1";
    Board(layout, 100);
    EXPECT_TRUE(tiles().TileMapPlaceList.empty());
    EXPECT_FALSE(board().CanPlace());
    EXPECT_FALSE(board().NewTreeInstantiate());
    EXPECT_FALSE(board().RC_NewTreeInstantiate(2));
    EXPECT_FALSE(board().SpecialTreeInstantiate(100));
    EXPECT_EQ(board().gameObject().ChildCount(), 100);
}

// Moving the building by hand leaves the list stale. Creation therefore has to check the tile
// itself, skip 0.0 and take the next entry, 1.0.
TEST_F(CreationTest, AListedTileThatABuildingHasReachedSinceIsNotUsed) {
    Board("3.3.1", 1);
    // The free-tile list still names tile 0.0 though a building now stands there.
    At(3, 3)->GetComponent<engine::IsoObject>()->SetPosition({0, 0, 0});
    ASSERT_EQ(tiles().TileMapPlaceList[0]->name, "Tile_0_0");
    ASSERT_TRUE(board().NewTreeInstantiate());
    EXPECT_EQ(Layout(), "0.0.1,1.0.1");
}

TEST_F(CreationTest, TilesCountTheirBuildingsAnewWhenEditModeTurnsOnAndOff) {
    Board("3.3.1,4.3.2", 2);
    tiles().TileEditOn();
    EXPECT_EQ(tile(3, 3).colcount, 0); // recounted at the iso world's next step
    // Without this step the counts would still be the zeros left by turning edit mode on.
    Frames(1);
    tiles().TileEditOff();
    EXPECT_EQ(tile(3, 3).colcount, 1);
    EXPECT_EQ(tile(4, 3).colcount, 1);
    EXPECT_EQ(tile(5, 3).colcount, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_FALSE(tile(x, y).TileObj->activeSelf());
}

} // namespace
