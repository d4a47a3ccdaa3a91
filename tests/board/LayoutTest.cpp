// The stored layout: first run, restoring, saving, and what damaged stored layouts turn into.
#include "BoardFixture.h"

#include "board/SizeClass.h"
#include "board/TileLayout.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "state/DataController.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// An entry counts as readable when it has a usable level, even if its tile is not usable. The
// building is then kept and can be given another tile.
TEST(TileLayoutEntry, ReadsWholeNumbersAndKeepsTheLevelOfEntriesWithoutAUsableTile) {
    struct Case {
        const char* text;
        bool readable;
        bool tileValid;
        int level;
    };
    // The refused levels cover a missing part, a letter, zero, a leading plus sign and a number
    // too large for a 32-bit int.
    const Case cases[] = {
        {"3.3.1", true, true, 1},    {"9.0.60", true, true, 60},  {"5.2.103", true, true, 103},
        {"10.3.2", true, false, 2},  {"-1.3.2", true, false, 2},  {"a.3.2", true, false, 2},
        {"3.5.3.4", true, false, 4}, // a fraction in a tile number: the level is still last
        {"3.3", false, false, 0},    {"3.3.x", false, false, 0},  {"3.3.0", false, false, 0},
        {"", false, false, 0},       {"3.3.+1", false, false, 0}, {"3.3.99999999999", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto e = TileLayout::ParseEntry(c.text);
        ASSERT_EQ(e.has_value(), c.readable);
        // An unreadable entry has no value to look into, so the remaining checks apply to readable
        // ones only.
        if (!e) continue;
        EXPECT_EQ(e->tileValid, c.tileValid);
        EXPECT_EQ(e->level, c.level);
    }
}

TEST(TileLayoutRestore, SoundEntriesKeepTheirTilesAndTheRestTakeTheFirstFreeOnes) {
    // The order in which free tiles are handed out. Sound entries claim theirs first: 3.3.5 keeps
    // 3.3, then x.y.7 gets 0.0 and 3.3.2 gets 1.0. The results stay in entry order, and "junk"
    // yields none, which leaves three.
    std::vector<TileLayout::TilePos> order{{0, 0}, {1, 0}, {2, 0}, {3, 3}};
    // Entry 0 sits on 3.3 and entry 2 claims it too; entry 1 has no tile of its own.
    auto placed = TileLayout::Restore({"3.3.5", "x.y.7", "3.3.2", "junk"}, order);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ((std::tuple{placed[0].x, placed[0].y, placed[0].level, placed[0].moved}),
              (std::tuple{3, 3, 5, false}));
    EXPECT_EQ((std::tuple{placed[1].x, placed[1].y, placed[1].level, placed[1].moved}),
              (std::tuple{0, 0, 7, true}));
    EXPECT_EQ((std::tuple{placed[2].x, placed[2].y, placed[2].level, placed[2].moved}),
              (std::tuple{1, 0, 2, true}));
}

// With a single tile on the board, the first entry takes it and the second has nowhere to go. It
// is dropped and not stacked on the first.
TEST(TileLayoutRestore, AnEntryWithoutAFreeTileIsLeftOut) {
    auto placed = TileLayout::Restore({"0.0.1", "0.0.2"}, {{0, 0}});
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].level, 1);
}

class LayoutTest : public BoardFixture {};

TEST_F(LayoutTest, FirstRunSavesTheTemplateBuildingHalfASecondAfterTheStart) {
    Load();
    // Stops at 24 frames, before the save is due. The next wait adds 12 more and so crosses the
    // half second.
    Wait(0.4f);
    EXPECT_EQ(StoredLayout(), "<none>");
    Wait(0.2f);
    EXPECT_EQ(StoredLayout(), "3.3.1");
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_EQ(Layout(), "3.3.1");
}

TEST_F(LayoutTest, RestoresBuildingsInChildOrderWithKindPictureAndSizeClass) {
    Stored("3.3.1,4.3.2,5.2.103", 3);
    Load();
    Frames(1);
    EXPECT_EQ(Layout(), "3.3.1,4.3.2,5.2.103");
    TreeInfo& special = Info(*At(5, 2));
    EXPECT_EQ(special.treeType, TreeType::Special);
    EXPECT_EQ(special.MyTreeImage->GetComponent<engine::SpriteRenderer>()->sprite, "Special/Special_103");
    // Number 103 belongs to size class 2, so the outline expected below has its top at 1.9 and its
    // shoulder at 1.59.
    EXPECT_FLOAT_EQ(special.MyTreeImage->transform().localPosition.y, SizeClass::Of(103)->pictureHeight);
    auto* outline = special.Coll2D->GetComponent<engine::Collider2D>();
    EXPECT_FLOAT_EQ(outline->points[0].y, 1.9f);
    EXPECT_FLOAT_EQ(outline->points[1].x, -0.64f);
    EXPECT_FLOAT_EQ(outline->points[5].y, 1.59f);
    EXPECT_EQ(Info(*At(3, 3)).treeType, TreeType::Tree);
    // The first save writes what was read.
    Wait(0.6f);
    EXPECT_EQ(StoredLayout(), "3.3.1,4.3.2,5.2.103");
    EXPECT_EQ(StoredCount(), 3);
}

// SizeClass::Of gives null for 61. Loading must cope with that: the picture still follows the
// level, while the height stays that of the level 1 template.
TEST_F(LayoutTest, ALevelWithoutSizeClassLoadsItsPictureAndKeepsTheTemplateSize) {
    Stored("3.3.61", 1);
    Load();
    Frames(1);
    TreeInfo& t = Info(*At(3, 3));
    EXPECT_EQ(t.MyTreeImage->GetComponent<engine::SpriteRenderer>()->sprite, "Tree/Tree_61");
    EXPECT_FLOAT_EQ(t.MyTreeImage->transform().localPosition.y, SizeClass::Of(1)->pictureHeight);
}

TEST_F(LayoutTest, WithEffectsOffNoBuildingShowsItsLeafAnimation) {
    // A stored 1 means that effects are off. It is set before Load so that the buildings already
    // start with it.
    prefs.SetInt(DataController::Keys::FXonoffOption, 1);
    Stored("3.3.1,4.3.2", 2);
    Load();
    Wait(3.5f); // past the longest random delay
    for (auto* child : board().gameObject().children())
        EXPECT_FALSE(Info(*child).LeafAni->activeSelf());
    // A refresh is a second way to start the leaf animation, so the setting has to hold there too.
    Info(*At(3, 3)).TreeRefresh();
    Wait(3.5f);
    EXPECT_FALSE(Info(*At(3, 3)).LeafAni->activeSelf());
}

TEST_F(LayoutTest, WithEffectsOnEveryBuildingShowsItsLeafAnimationWithinThreeSeconds) {
    Stored("3.3.1,4.3.2", 2);
    Load();
    Wait(3.1f);
    for (auto* child : board().gameObject().children())
        EXPECT_TRUE(Info(*child).LeafAni->activeSelf());
}

// The board shrinks to its first child while the stored count stays at 5. A caller who wants the
// cleared board kept has to save it separately.
TEST_F(LayoutTest, AllDestoryLeavesOnlyTheFirstBuildingAndSavesNothing) {
    Stored("0.0.1,1.0.1,2.0.1,3.0.1,4.0.1", 5);
    Load();
    Frames(1);
    board().AllDestory();
    EXPECT_EQ(Layout(), "0.0.1");
    EXPECT_EQ(StoredCount(), 5);
}

// Stored layouts as a damaged or hand-edited save may hold them.
struct Damaged {
    // The stored count need not match the number of entries in the layout. The last field is what
    // both the board and the next save must hold.
    const char* name;
    const char* layout;
    int count;
    const char* restored;
};
// Cases print by name.
void PrintTo(const Damaged& c, std::ostream* os) {
    *os << c.name;
}

class DamagedLayoutTest : public BoardFixture, public ::testing::WithParamInterface<Damaged> {};

// The count limits how many entries are read, but zero or a negative count still gives one
// building. Entries without a usable tile move to free ones: in "3.3.1,10.3.2,4.-1.5" the last two
// go to 0.0 and 1.0. When nothing is readable, the template building at 3.3 remains.
TEST_P(DamagedLayoutTest, RestoresEveryReadableBuildingOnATileOfItsOwn) {
    const Damaged& d = GetParam();
    Stored(d.layout, d.count);
    Load();
    Frames(2);
    EXPECT_EQ(Layout(), d.restored);
    EXPECT_TRUE(OneBuildingPerTile());
    Wait(0.6f); // the first save writes the mended board
    EXPECT_EQ(StoredLayout(), d.restored);
    // Compared with the live board and not with the damaged count, because the first save also has
    // to correct the count.
    EXPECT_EQ(StoredCount(), board().gameObject().ChildCount());
}

// Tiles are ordered row by row from (0, 0): the first free tile of an empty row 0 is 0.0.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DamagedLayoutTest,
    ::testing::Values(Damaged{"MoreEntriesThanTheCountKeepsThem", "3.3.1,4.3.2,5.3.3", 2,
                              "3.3.1,4.3.2,5.3.3"},
                      Damaged{"FewerEntriesThanTheCount", "3.3.1,4.3.2", 5, "3.3.1,4.3.2"},
                      Damaged{"EmptyLayoutWithACountAboveOne", "", 4, "3.3.1"},
                      Damaged{"AnEntryThatIsNotANumber", "3.3.1,abc,4.3.2", 3, "3.3.1,4.3.2"},
                      Damaged{"TooFewParts", "3.3.1,4.3", 2, "3.3.1"},
                      Damaged{"ATileOutsideTheBoard", "3.3.1,10.3.2,4.-1.5", 3, "3.3.1,0.0.2,1.0.5"},
                      Damaged{"TwoEntriesOnOneTile", "3.3.1,3.3.2", 2, "3.3.1,0.0.2"},
                      Damaged{"ATakenTileDoesNotPushASoundEntryAway", "0.0.4,5.5.9,0.0.4,0.0.4", 4,
                              "0.0.4,5.5.9,1.0.4,2.0.4"},
                      Damaged{"AFractionInATileNumber", "3.5.3.4,1.1.2", 2, "0.0.4,1.1.2"},
                      Damaged{"ALevelOfZero", "3.3.0,4.4.2", 2, "4.4.2"},
                      Damaged{"ACountOfZero", "3.3.1,4.3.2", 0, "3.3.1,4.3.2"},
                      Damaged{"ANegativeCount", "3.3.1", -3, "3.3.1"},
                      Damaged{"NothingReadableIsAFirstRun", "a,b", 2, "3.3.1"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LayoutTest, ACountAboveTheBoardSizeIsReadAsAFullBoard) {
    std::string layout;
    for (int k = 0; k < 100; ++k)
        layout += (k ? "," : "") + std::to_string(k % 10) + "." + std::to_string(k / 10) + ".1";
    // The layout holds 101 entries and the count claims 250. Reading stops at 100, so the extra
    // 3.3.2 neither displaces a building nor doubles up on its tile.
    Stored(layout + ",3.3.2", 250);
    Load();
    Frames(2);
    EXPECT_EQ(board().gameObject().ChildCount(), 100);
    EXPECT_TRUE(OneBuildingPerTile());
}

} // namespace
