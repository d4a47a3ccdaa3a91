// The committed sprite files: present, decodable with alpha, sized for their building class, all different.
#include "SpriteLoad.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using assets_test::Load;
using assets_test::Pixels;
using assets_test::SpriteDir;

// Written out here on purpose rather than taken from the generator, so a slip in either shows.
int ClassOf(int level) {
    static const std::set<int> k2 = {15, 19, 21, 25, 36, 50, 51, 52, 54, 58, 59, 60, 101, 102, 103, 105, 107};
    static const std::set<int> k3 = {11, 16, 18, 27, 29, 40, 42, 44, 46, 47, 53, 55, 104, 108};
    static const std::set<int> k4 = {22, 23, 30, 32, 38, 39, 41, 45, 56, 57, 100, 106};
    // A level in none of the sets counts as class 1, even one that has no picture, so callers
    // should pass only values from AllLevels.
    if (k2.count(level)) return 2;
    if (k3.count(level)) return 3;
    if (k4.count(level)) return 4;
    return 1;
}

struct ClassShape {
    int h;
    int groundY; // the tile centre inside the picture: half height plus the lift
};
// Half height plus lift: class 1 is 64 + 33 = 97, class 2 is 80 + 55 = 135, class 3 is 95 + 70 =
// 165 and class 4 is 142 + 122 = 264.
const std::map<int, ClassShape> kShapes = {{1, {128, 97}}, {2, {160, 135}}, {3, {190, 165}}, {4, {284, 264}}};

// Levels 61 to 99 do not exist; the two ranges together give 70 levels.
std::vector<int> AllLevels() {
    std::vector<int> out;
    for (int l = 1; l <= 60; ++l)
        out.push_back(l);
    for (int l = 100; l <= 109; ++l)
        out.push_back(l);
    return out;
}

// The level picks both folder and prefix: 7 is Tree/Tree_7.png and 104 is Special/Special_104.png.
std::filesystem::path FileFor(int level) {
    std::string file = level >= 100 ? "Special_" : "Tree_";
    file += std::to_string(level);
    file += ".png";
    return SpriteDir() / (level >= 100 ? "Special" : "Tree") / file;
}

class BuildingFile : public ::testing::TestWithParam<int> {};

TEST_P(BuildingFile, LoadsWithAlphaAtItsClassSize) {
    const int level = GetParam();
    Pixels px = Load(FileFor(level));
    // Load reports failure as width 0, so this stops the test early and prints the loader's reason
    // instead of a row of size mismatches.
    ASSERT_GT(px.w, 0) << FileFor(level) << ": " << IMG_GetError();
    // Taken from the file's own pixel format before the conversion to RGBA, which would add an
    // alpha channel to an opaque picture.
    EXPECT_TRUE(px.formatHasAlpha);
    EXPECT_EQ(px.w, 128);
    EXPECT_EQ(px.h, kShapes.at(ClassOf(level)).h) << "level " << level << " class " << ClassOf(level);
}

TEST_P(BuildingFile, StandsOnTheTileOverATransparentBackground) {
    const int level = GetParam();
    Pixels px = Load(FileFor(level));
    // Alpha indexes the pixel vector without a bounds check, so an empty picture must not get past
    // this line.
    ASSERT_GT(px.w, 0);
    EXPECT_EQ(px.Alpha(0, 0), 0);
    EXPECT_EQ(px.Alpha(px.w - 1, 0), 0);
    // A pixel counts as solid from half opacity. Rows are scanned from the top down, so the last
    // one stored in lowest is the bottom solid row.
    int solid = 0, lowest = -1;
    for (int y = 0; y < px.h; ++y)
        for (int x = 0; x < px.w; ++x)
            if (px.Alpha(x, y) >= 128) {
                ++solid;
                lowest = y;
            }
    // For a 128 x 128 picture the threshold is 16384 / 12 = 1365 solid pixels, enough to catch a
    // blank or barely drawn file.
    EXPECT_GT(solid, px.w * px.h / 12) << "level " << level << " is nearly empty";
    // The solid base must reach below the tile centre (not float above it) and stay inside the picture.
    EXPECT_GE(lowest, kShapes.at(ClassOf(level)).groundY + 6) << "level " << level;
}

// GoogleTest allows only letters, digits and underscores in these names, and they must be unique;
// level 7 becomes L7.
std::string LevelName(const ::testing::TestParamInfo<int>& p) {
    std::string s = "L";
    s += std::to_string(p.param);
    return s;
}
INSTANTIATE_TEST_SUITE_P(AllLevels, BuildingFile, ::testing::ValuesIn(AllLevels()), LevelName);

// Holds all 70 pictures in memory and compares each pair once, 70 * 69 / 2 = 2415 in all. The
// height test comes first so that pictures of different classes skip the pixel comparison. Widths
// are left to the size test, which expects 128 throughout.
TEST(BuildingFiles, EveryLevelLooksDifferent) {
    const std::vector<int> levels = AllLevels();
    std::vector<Pixels> pics;
    for (int level : levels) {
        pics.push_back(Load(FileFor(level)));
        ASSERT_GT(pics.back().w, 0) << level;
    }
    for (size_t i = 0; i < pics.size(); ++i)
        for (size_t j = i + 1; j < pics.size(); ++j)
            EXPECT_FALSE(pics[i].h == pics[j].h && pics[i].rgba == pics[j].rgba)
                << "levels " << levels[i] << " and " << levels[j] << " share a picture";
}

struct UiCase {
    const char* name;
    int w, h;
};

class UiFile : public ::testing::TestWithParam<UiCase> {};

// GoogleTest finds this overload through the argument's type and prints the picture name on a
// failure instead of the raw bytes of the struct.
void PrintTo(const UiCase& c, std::ostream* os) {
    *os << c.name;
}

// The name doubles as test name and file name, so entries in the table must be unique and use only
// letters, digits and underscores.
std::string UiName(const ::testing::TestParamInfo<UiCase>& p) {
    return p.param.name;
}

TEST_P(UiFile, LoadsAtItsSize) {
    const UiCase& c = GetParam();
    std::string file = c.name;
    file += ".png";
    Pixels px = Load(SpriteDir() / "ui" / file);
    ASSERT_GT(px.w, 0) << c.name << ": " << IMG_GetError();
    EXPECT_TRUE(px.formatHasAlpha);
    EXPECT_EQ(px.w, c.w) << c.name;
    EXPECT_EQ(px.h, c.h) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    All, UiFile,
    ::testing::Values(UiCase{"tile", 128, 76}, UiCase{"tile_green", 128, 64}, UiCase{"tile_red", 128, 64},
                      UiCase{"edit_marker", 128, 64}, UiCase{"merge_fx", 160, 160}, UiCase{"leaf_fx", 64, 64},
                      UiCase{"icon_gold", 96, 96}, UiCase{"icon_diamond", 96, 96},
                      UiCase{"icon_star", 96, 96}, UiCase{"icon_fever", 96, 96},
                      UiCase{"icon_ticket", 96, 96}, UiCase{"icon_blue_item", 96, 96},
                      UiCase{"icon_auto", 96, 96}, UiCase{"generator", 160, 160},
                      UiCase{"random_box", 192, 192}, UiCase{"box", 128, 64}, UiCase{"platform", 320, 64},
                      UiCase{"lock", 64, 64}, UiCase{"check", 64, 64}, UiCase{"button", 160, 64},
                      UiCase{"button_pressed", 160, 64}, UiCase{"panel", 96, 96}, UiCase{"bar_bg", 128, 24},
                      UiCase{"bar_fill", 128, 24}, UiCase{"ring", 128, 128}, UiCase{"bg_sky", 90, 160}),
    UiName);

// The placement markers lie over buildings and tiles, so they must let them show through.
TEST(UiFiles, TileMarkersAreTranslucent) {
    for (const char* name : {"tile_green", "tile_red"}) {
        std::string file = name;
        file += ".png";
        Pixels px = Load(SpriteDir() / "ui" / file);
        ASSERT_GT(px.w, 0) << name;
        // An int, because Alpha returns a byte; std::max<int> brings both arguments to one type.
        int maxAlpha = 0;
        for (int y = 0; y < px.h; ++y)
            for (int x = 0; x < px.w; ++x)
                maxAlpha = std::max<int>(maxAlpha, px.Alpha(x, y));
        // Checked from both sides: no pixel may be close to opaque, yet the centre of the 128 x 64
        // picture must carry a visible tint.
        EXPECT_LT(maxAlpha, 250) << name;
        EXPECT_GT(px.Alpha(64, 32), 60) << name << " centre should be tinted";
    }
}

// The tile's grass diamond fills the top 64 rows; its corners outside the diamond stay clear.
TEST(UiFiles, TileDiamondSitsInTheTopRows) {
    // The picture is 76 rows high: rows 0 to 63 hold the diamond and the 12 rows below show the
    // earth edge. The probes take the centre, both upper corners, the edge under the front corner
    // at row 70, and the clear lower left.
    Pixels px = Load(SpriteDir() / "ui" / "tile.png");
    ASSERT_GT(px.w, 0);
    EXPECT_EQ(px.Alpha(64, 32), 255);
    EXPECT_EQ(px.Alpha(2, 2), 0);
    EXPECT_EQ(px.Alpha(125, 2), 0);
    EXPECT_EQ(px.Alpha(64, 70), 255); // earth edge under the front corner
    EXPECT_EQ(px.Alpha(2, 74), 0);
}

} // namespace
