// Start-up work done ahead on workers: pictures and fonts taken from the loader draw exactly as those
// read on demand, a loader dropped mid-way (a quit during loading) stops cleanly, the first frames'
// pictures are queued in drawing order, and large copies split into bands cover every row once.
#include "RenderFixture.h"

#include "engine/platform/StartupLoader.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

using namespace engine;
using namespace rendertest;
using engine::platform::Graphics;
using engine::platform::StartupLoader;

namespace {

constexpr std::uint32_t kSquareRed = PixelImage::Rgba(255, 0, 0), kSquareBlue = PixelImage::Rgba(0, 0, 255);

// 100 x 100, a red square inside a 20-pixel transparent margin.
PixelImage Framed100() {
    PixelImage img(100, 100, PixelImage::Rgba(255, 255, 255, 0));
    for (int y = 20; y < 80; ++y)
        for (int x = 20; x < 80; ++x)
            img.at(x, y) = kSquareRed;
    return img;
}

// Draws "big" six times enlarged (a copy large enough to be made in bands) and "small" three times,
// and returns the frame.
PixelImage DrawBoth(Graphics& g) {
    g.Clear({0, 0, 0, 1});
    if (const auto* big = g.Sprite("big"))
        g.DrawTexture(*big, {0, 0, 100, 100}, {50, 50, 600, 600}, {1, 1, 1, 1});
    if (const auto* small = g.Sprite("small"))
        g.DrawTexture(*small, {0, 0, 16, 16}, {0, 0, 48, 48}, {1, 1, 1, 1});
    g.Present();
    return g.ReadPixels();
}

TEST(StartupLoad, AheadOfTimeDrawsAsOnDemand) {
    ArtFolder art;
    art.Sprite("big", Framed100());
    art.Sprite("small", Solid(16, 16, kSquareBlue));
    auto loader = std::make_shared<StartupLoader>();
    loader->Decode({"big", "small", "missing", "big"}); // a name twice is read once
    std::string error;
    auto ahead = Graphics::CreateOffscreen(700, 700, error, loader);
    ASSERT_TRUE(ahead) << error;
    auto onDemand = Graphics::CreateOffscreen(700, 700, error);
    ASSERT_TRUE(onDemand) << error;

    PixelImage a = DrawBoth(*ahead), b = DrawBoth(*onDemand);
    ASSERT_EQ(a.pixels, b.pixels);
    // The margins stay clear and the square fills its share: the bands' boxes were joined right.
    Box red = BoundsOf(a, IsRed);
    EXPECT_NEAR(red.x0, 50 + 20 * 6, 3); // the filter softens the edge by a pixel or two
    EXPECT_NEAR(red.x1, 50 + 80 * 6 - 1, 3);
    EXPECT_NEAR(red.y0, 50 + 20 * 6, 3);
    EXPECT_NEAR(red.y1, 50 + 80 * 6 - 1, 3);
    EXPECT_EQ(Count(a, IsBlue), 48 * 48);
    EXPECT_EQ(Count(a, IsRed, 0, 60, 699, 60), 0);
    EXPECT_EQ(ahead->Sprite("missing"), nullptr);
    EXPECT_TRUE(loader->Drained());

    // The faces opened ahead measure and draw as faces opened on demand, in both weights.
    const std::string line = "Cityloom 시티룸";
    for (bool bold : {false, true}) {
        EXPECT_EQ(ahead->TextWidth(line, 40, bold), onDemand->TextWidth(line, 40, bold)) << bold;
        EXPECT_EQ(ahead->LineHeight(92, bold), onDemand->LineHeight(92, bold)) << bold;
        const auto* ta = ahead->Text(line, 30, bold, true);
        const auto* tb = onDemand->Text(line, 30, bold, true);
        ASSERT_TRUE(ta && tb && ta->fill && tb->fill);
        EXPECT_EQ(ta->width, tb->width);
        EXPECT_EQ(ta->height, tb->height);
    }
    EXPECT_TRUE(ahead->CanShow("배치가 불가능한 위치 입니다."));
}

TEST(StartupLoad, DroppedWhileLoadingStopsAndFreesWhatWasLeft) {
    ArtFolder art;
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        names.push_back("p" + std::to_string(i));
        art.Sprite(names.back(), Framed(64, 8, kSquareRed, kSquareBlue));
    }
    // Dropped before anything was taken, fonts included.
    {
        auto loader = std::make_shared<StartupLoader>();
        loader->Decode(names);
    }
    // Dropped with the window's graphics after a few pictures and the fonts were taken, the workers
    // still busy or waiting for room.
    auto loader = std::make_shared<StartupLoader>();
    loader->Decode(names);
    std::string error;
    auto g = Graphics::CreateOffscreen(200, 200, error, loader);
    ASSERT_TRUE(g) << error;
    EXPECT_NE(g->Sprite("p39"), nullptr); // not begun yet: read at once instead of waited for
    EXPECT_NE(g->Sprite("p0"), nullptr);
    EXPECT_FALSE(loader->Drained());
    loader.reset();
    g.reset();
}

TEST(StartupLoad, FirstFramePicturesComeFirstThenTheHiddenOnes) {
    ArtFolder art;
    World world;
    auto& canvas = world.Canvas();
    auto widget = [&](const char* name, const char* sprite, Vec2 size) -> Image& {
        auto& o = world.scene().CreateObject(name, &canvas);
        o.transform().size = size;
        auto* img = o.AddComponent<Image>();
        if (sprite) img->sprite = sprite;
        return *img;
    };
    widget("under", "ui/hidden", {100, 100});
    widget("cover", nullptr, {engine::Canvas::kWidth, engine::Canvas::kHeight}).color = Color::Rgb(0x2b6fa8);
    widget("sky", "ui/sky", {engine::Canvas::kWidth, engine::Canvas::kHeight});
    widget("logo", "ui/logo", {300, 300});
    widget("again", "ui/sky", {10, 10});
    world.IsoSprite("house", "Tree/Tree_1", {0, 0, 0});
    world.Tick();
    Scene* scenes[] = {&world.scene()};
    EXPECT_EQ(render::SceneRenderer::PicturesInDrawOrder(scenes),
              (std::vector<std::string>{"ui/sky", "ui/logo", "Tree/Tree_1", "ui/hidden"}));
}

TEST(Bands, EveryRowOnceWhateverTheWork) {
    for (std::size_t work : {std::size_t{10}, std::size_t{1} << 22}) {
        std::vector<std::atomic<int>> seen(997);
        std::atomic<int> bands{0};
        PixelImage::InBands(997, work, [&](int first, int end) {
            ++bands;
            for (int r = first; r < end; ++r)
                ++seen[std::size_t(r)];
        });
        for (std::size_t r = 0; r < seen.size(); ++r)
            ASSERT_EQ(seen[r].load(), 1) << "row " << r << " work " << work;
        if (work < 100) {
            EXPECT_EQ(bands.load(), 1);
        }
    }
}

} // namespace
