// The generator itself: deterministic output that matches what is committed, and clear refusals.
#include "Art.h"
#include "SpriteLoad.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(Generator, SameBytesOnEveryRun) {
    // One level from each range, 1 to 60 and 100 to 109. Comparing the encoded bytes covers the
    // PNG writer as well as the drawing.
    for (int level : {9, 104}) {
        artgen::Image a = artgen::RenderBuilding(level), b = artgen::RenderBuilding(level);
        EXPECT_EQ(artgen::EncodePng(a.ToRgba8(), a.Width(), a.Height()),
                  artgen::EncodePng(b.ToRgba8(), b.Width(), b.Height()))
            << level;
    }
    artgen::Image t1 = artgen::RenderUi("tile"), t2 = artgen::RenderUi("tile");
    EXPECT_EQ(t1.ToRgba8(), t2.ToRgba8());
}

// A stale commit (generator changed, pictures not regenerated) shows up here. A few levels of slack
// per channel allow for a different compiler's float rounding; a changed drawing moves far more.
TEST(Generator, CommittedPicturesAreCurrent) {
    for (int level : {3, 41, 60, 106}) {
        artgen::Image img = artgen::RenderBuilding(level);
        std::vector<uint8_t> fresh = img.ToRgba8();
        assets_test::Pixels committed =
            assets_test::Load(assets_test::SpriteDir() / artgen::BuildingFile(level));
        // The sizes must agree before the loop below, which indexes both buffers with the same i.
        // A file that failed to load has width 0 and stops here.
        ASSERT_EQ(committed.w, img.Width()) << level;
        ASSERT_EQ(committed.h, img.Height()) << level;
        size_t off = 0;
        // Counts channel bytes, not pixels. A 128 x 128 picture has 65536 of them, and 65536 / 500
        // = 131, so up to 130 may be off by more than 3.
        for (size_t i = 0; i < fresh.size(); ++i)
            if (std::abs(int(fresh[i]) - int(committed.rgba[i])) > 3) ++off;
        EXPECT_LT(off, fresh.size() / 500)
            << "level " << level << " differs from the committed file; run artgen";
    }
}

TEST(Generator, PngRoundTripsThroughTheGameLoader) {
    artgen::Image img = artgen::RenderUi("icon_star");
    std::vector<uint8_t> png = artgen::EncodePng(img.ToRgba8(), img.Width(), img.Height());
    // The stream reads png in place without copying it, so the vector has to stay alive and
    // unchanged until the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* raw = IMG_LoadPNG_RW(rw);
    // Closed before the assertion, so a failed decode does not leak the stream.
    SDL_RWclose(rw);
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    std::vector<uint8_t> want = img.ToRgba8(), got;
    for (int y = 0; y < s->h; ++y) {
        // A surface row may be padded, so rows are found by pitch and only their w * 4 pixel bytes
        // are copied.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        got.insert(got.end(), row, row + s->w * 4);
    }
    SDL_FreeSurface(s);
    EXPECT_EQ(got, want);
}

// The sweep runs past both ends of the level ranges. 27 + 17 + 14 + 12 = 70 matches the 60
// ordinary and 10 special levels, so a level moved between classes or dropped changes a count.
TEST(Generator, SizeClassesCoverExactlyTheBuildingLevels) {
    std::vector<int> counts(5, 0);
    for (int level = -5; level <= 120; ++level)
        ++counts[static_cast<size_t>(artgen::SizeClass(level))];
    EXPECT_EQ(counts[1], 27);
    EXPECT_EQ(counts[2], 17);
    EXPECT_EQ(counts[3], 14);
    EXPECT_EQ(counts[4], 12);
    // The neighbours of both ranges: 0 and 61 around the first, 99 and 110 around the second.
    for (int outside : {0, 61, 99, 110})
        EXPECT_EQ(artgen::SizeClass(outside), 0) << outside;
}

TEST(Generator, RefusesUnknownPictures) {
    EXPECT_THROW(artgen::RenderBuilding(61), std::out_of_range);
    EXPECT_THROW(artgen::RenderBuilding(0), std::out_of_range);
    EXPECT_THROW(artgen::RenderUi("no_such_picture"), std::out_of_range);
}

} // namespace
