// The platform pieces that need no display: pointer translation, late sound, the SDL_mixer backend on
// SDL's dummy driver, the web-address check, the font search and the own face's glyphs, translucent
// fills and picture resampling.
#include "RenderFixture.h"

#include "engine/Audio.h"
#include "engine/HeadlessServices.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/platform/BlendFill.h"
#include "engine/platform/FontFiles.h"
#include "engine/platform/Graphics.h"
#include "engine/platform/Heap.h"
#include "engine/platform/LateAudio.h"
#include "engine/platform/MixerAudio.h"
#include "engine/platform/PixelImage.h"
#include "engine/platform/PointerTracker.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace engine;
using engine::platform::PixelImage;

namespace {

class Pointer : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // A high-density window: 540x960 points drawn at 1080x1920 pixels.
        tracker.SetSizes(540, 960, 1080, 1920);
    }
    void TearDown() override { Input::Reset(); }
    platform::PointerTracker tracker;
};

TEST_F(Pointer, MouseIsInPixelsFromTheBottomLeft) {
    tracker.Begin();
    tracker.MouseDown(100, 900);
    tracker.End();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::mousePosition(), (Vec2{200, 120}));
    ASSERT_EQ(Input::touchCount(), 1); // the held button is the desktop's finger
    EXPECT_EQ(Input::GetTouch(0), (Vec2{200, 120}));
}

TEST_F(Pointer, QuickClickIsSeenAsAPressThenARelease) {
    tracker.Begin();
    tracker.MouseDown(10, 10);
    tracker.MouseUp(10, 10);
    tracker.End();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_FALSE(Input::GetMouseButtonUp()); // not in the same frame
    Input::EndFrame();
    tracker.Begin();
    tracker.End();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Pointer, FirstFingerIsThePointerOthersAreTouches) {
    tracker.Begin();
    tracker.FingerDown(7, 0.25f, 0.75f);
    tracker.FingerDown(9, 0.5f, 0.5f);
    tracker.FingerMove(9, 0.6f, 0.5f); // the second finger does not move the pointer
    tracker.End();
    EXPECT_EQ(Input::mousePosition(), (Vec2{270, 480}));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0), (Vec2{270, 480}));
    Input::EndFrame();
    tracker.Begin();
    tracker.FingerUp(9, 0.6f, 0.5f);
    tracker.End();
    EXPECT_FALSE(Input::GetMouseButtonUp()); // only the first finger releases the pointer
    Input::EndFrame();
    tracker.Begin();
    tracker.FingerUp(7, 0.25f, 0.75f);
    tracker.End();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(LateSound, MusicStartedBeforeTheDeviceBeginsOnAttach) {
    platform::LateAudio late;
    int music = 0, effect = 0, stopped = 0;
    late.Play(&music, "bgm_loop", true, 0.5f);
    late.PlayOneShot(&effect, "click", 1);
    late.Play(&stopped, "mg_start", true, 1);
    late.Stop(&stopped);
    EXPECT_TRUE(late.IsPlaying(&music));
    EXPECT_FALSE(late.IsPlaying(&stopped));
    late.SetMasterVolume(0.25f);

    auto device = std::make_unique<NullAudio>();
    NullAudio* seen = device.get();
    late.Attach(std::move(device));
    ASSERT_EQ(seen->played.size(), 1u); // the click is long gone; the stopped loop stays silent
    EXPECT_EQ(seen->played[0], "bgm_loop");
    EXPECT_TRUE(late.IsPlaying(&music));
    late.PlayOneShot(&effect, "merge", 1);
    EXPECT_EQ(seen->played.back(), "merge");
}

TEST(MixerSound, SourcesOwnTheirChannelOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto mixer = platform::MixerAudio::Open(error);
    ASSERT_TRUE(mixer) << error;
    int a = 0, b = 0;
    mixer->Play(&a, "bgm_loop", true, 1);
    mixer->Play(&b, "merge", true, 0.5f);
    EXPECT_TRUE(mixer->IsPlaying(&a));
    EXPECT_TRUE(mixer->IsPlaying(&b));
    mixer->Play(&a, "click", true, 1); // a source plays one clip at a time
    mixer->Stop(&a);
    EXPECT_FALSE(mixer->IsPlaying(&a));
    EXPECT_TRUE(mixer->IsPlaying(&b));
    mixer->PlayOneShot(&a, "click", 1);
    EXPECT_FALSE(mixer->IsPlaying(&a)); // effects are not the source's music
    mixer->Play(&a, "no_such_sound", true, 1);
    EXPECT_FALSE(mixer->IsPlaying(&a));
    mixer->PauseAll(true);
    mixer->PauseAll(false);
    EXPECT_TRUE(mixer->IsPlaying(&b));
}

struct UrlCase {
    const char* url;
    bool opens;
};
class WebAddress : public ::testing::TestWithParam<UrlCase> {};
TEST_P(WebAddress, OnlyWebPagesAreOpened) {
    HeadlessServices services;
    EXPECT_EQ(services.OpenURL(GetParam().url), GetParam().opens);
    EXPECT_EQ(services.openedUrls.size(), GetParam().opens ? 1u : 0u);
}
INSTANTIATE_TEST_SUITE_P(
    Urls, WebAddress,
    ::testing::Values(UrlCase{"https://play.example.org/store/apps/details?id=com.Velnor.Cityloom", true},
                      UrlCase{"http://127.0.0.1:8080/", true}, UrlCase{"file:///etc/passwd", false},
                      UrlCase{"javascript:alert(1)", false}, UrlCase{"https://a.example/ --flag", false},
                      UrlCase{"https://a.example/\nnext", false}, UrlCase{"", false}),
    [](const auto& row) { return case_name::Named(row.index, row.param.url); });

TEST(Fonts, MissingFontNamesThePackage) {
    std::string error;
    EXPECT_FALSE(platform::FontFiles::FindIn({"/nonexistent-font-dir"}, error));
    EXPECT_NE(error.find("fonts-noto-cjk"), std::string::npos);
    auto found = platform::FontFiles::Find(error);
    ASSERT_TRUE(found) << error;
    EXPECT_FALSE(found->regular.empty());
}

// Every character of the texts the game ships (scene values, tables, the sources' strings), every
// Hangul syllable a player could type and printable ASCII must have a glyph in the game's own face.
TEST(Fonts, OwnFaceHasEveryCharacterTheGameShows) {
    std::string error;
    auto found = platform::FontFiles::Find(error);
    ASSERT_TRUE(found) << error;
    ASSERT_TRUE(found->own)
        << "texts come from " << found->regular
        << ", not the game's own face (build it with pyftsubset, Debian package fonttools)";
    EXPECT_FALSE(found->bold.empty());

    std::set<std::uint32_t> wanted;
    for (std::uint32_t c = 0x21; c < 0x7F; ++c)
        wanted.insert(c);
    for (std::uint32_t c = 0xAC00; c <= 0xD7A3; ++c)
        wanted.insert(c);
    const std::filesystem::path assets = Resources::Root();
    int files = 0;
    for (const auto& root : {assets, assets.parent_path() / "src"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".toml" && ext != ".csv" && ext != ".cpp" && ext != ".h"))
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            ++files;
            for (std::size_t i = 0; i < text.size();) {
                auto b = static_cast<unsigned char>(text[i]);
                int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
                std::uint32_t c = n == 1 ? b : b & (0x7Fu >> n);
                for (int k = 1; k < n && i + std::size_t(k) < text.size(); ++k)
                    c = (c << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3Fu);
                if (c > 0x7E) wanted.insert(c);
                i += std::size_t(n);
            }
        }
    }
    ASSERT_GT(files, 20) << "no texts found under " << assets;

    auto g = platform::Graphics::CreateOffscreen(16, 16, error);
    ASSERT_TRUE(g) << error;
    std::string missing;
    for (std::uint32_t c : wanted) {
        std::string utf8;
        if (c < 0x800) {
            utf8 = {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
        } else if (c < 0x10000) {
            utf8 = {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
        } else {
            utf8 = {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)), char(0x80 | ((c >> 6) & 0x3F)),
                    char(0x80 | (c & 0x3F))};
        }
        if (c < 0x80) utf8 = std::string(1, char(c));
        if (!g->CanShow(utf8)) missing += fmt::format(" U+{:04X}", c);
    }
    EXPECT_TRUE(missing.empty()) << "no glyph for" << missing;
}

// A backdrop over the screen and the same picture a sliver larger share one scaled copy: the smaller
// box shows the middle of the larger copy, inside its own box only, and looks as its own copy did.
TEST(ScaledCopies, NearSizesOfALargePictureShareOneCopy) {
    std::string error;
    auto g = platform::Graphics::CreateOffscreen(560, 990, error);
    ASSERT_TRUE(g) << error;
    const platform::Texture* sky = g->Generated("sky", [] {
        PixelImage p(90, 160);
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 90; ++x)
                p.at(x, y) = PixelImage::Rgba(2 * x, y, 200);
        return p;
    });
    ASSERT_TRUE(sky);
    auto draw = [&](int w, int h) {
        g->Clear(Color{0, 0, 0, 1});
        g->DrawTexture(*sky, {0, 0, 90, 160}, {0, 0, float(w), float(h)}, Color{1, 1, 1, 1});
        g->Present();
        return g->ReadPixels();
    };
    const PixelImage own = draw(540, 960);
    const PixelImage big = draw(550, 980);
    const PixelImage shared = draw(540, 960);
    int worst = 0, spilled = 0, notTheMiddle = 0;
    for (int y = 0; y < 990; ++y)
        for (int x = 0; x < 560; ++x) {
            std::uint32_t a = own.at(x, y), b = shared.at(x, y);
            if (x >= 540 || y >= 960) {
                spilled += PixelImage::R(b) + PixelImage::G(b) + PixelImage::B(b) > 0;
                continue;
            }
            notTheMiddle += b != big.at(x + 5, y + 10);
            worst = std::max({worst, std::abs(PixelImage::R(a) - PixelImage::R(b)),
                              std::abs(PixelImage::G(a) - PixelImage::G(b)),
                              std::abs(PixelImage::B(a) - PixelImage::B(b))});
        }
    EXPECT_EQ(spilled, 0);
    EXPECT_EQ(notTheMiddle, 0);
    EXPECT_LE(worst, 6);
}

// The window's deferred frames: a frame whose calls match the last one drawn is not drawn again, and
// one that differs is drawn again only where it differs, unless a texture was made since (it may
// reuse a freed one's address), the clip changed or the caller forces it; whatever was drawn, the
// target then holds exactly the pixels of drawing that frame at once. Both as the software window
// draws and as the page's canvas does (pictures on shared pages, calls in batches).
class DeferredFrames : public ::testing::TestWithParam<bool> {};

TEST_P(DeferredFrames, HoldThePixelsOfDrawingEachFrameAtOnce) {
    std::string error;
    const bool batched = GetParam();
    auto deferred = platform::Graphics::CreateOffscreen(160, 120, error, nullptr, batched);
    auto direct = platform::Graphics::CreateOffscreen(160, 120, error, nullptr, batched);
    ASSERT_TRUE(deferred && direct) << error;
    auto picture = [](platform::Graphics& g, const char* key, std::uint8_t blue) {
        return g.Generated(key, [blue] {
            PixelImage p(16, 16);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    p.at(x, y) = PixelImage::Rgba(16 * x, 16 * y, blue, x < 8 ? 255 : 128);
            return p;
        });
    };
    struct Look {
        float spriteX = 40;
        float fillAlpha = 0.5f;
        bool badge = true; // a call that comes and goes
        float angle = 0;   // of the badge
        float clipW = 140;
        const char* sprite = "tile";
    };
    auto draw = [&](platform::Graphics& g, const Look& l) {
        const platform::Texture* tile = picture(g, l.sprite, 90);
        const platform::Texture* badge = picture(g, "badge", 200);
        g.Clear(Color{0.2f, 0.3f, 0.4f, 1});
        Rect clip{5, 5, l.clipW, 100};
        g.SetClip(&clip);
        g.FillRect({10, 10, 30, 20}, Color{1, 0, 0, l.fillAlpha});
        g.DrawTexture(*tile, {0, 0, 16, 16}, {l.spriteX, 20, 45, 37}, Color{1, 1, 1, 0.8f});
        if (l.badge) g.DrawTexture(*badge, {0, 0, 16, 16}, {100, 60, 20, 20}, Color{1, 1, 1, 1}, l.angle);
        g.SetClip(nullptr);
        const platform::Vertex tri[] = {{{0, 119}, Color{0, 1, 0, 1}, {0, 0}},
                                        {{80, 70}, Color{0, 0, 1, 1}, {1, 0}},
                                        {{159, 119}, Color{1, 1, 0, 0.7f}, {0, 1}}};
        g.DrawGeometry(tile, tri, {});
        g.FillRect({120, 8, 30, 30}, Color{0, 0, 0, 0.3f});
    };
    struct Step {
        const char* what;
        Look look;
        bool force;
        bool drawn;
    };
    const Step steps[] = {
        {"the first frame", {}, false, true},
        {"the same again", {}, false, false},
        {"forced", {}, true, true},
        {"a sprite moved", {.spriteX = 52}, false, true},
        {"a fill's alpha", {.spriteX = 52, .fillAlpha = 0.7f}, false, true},
        {"a call gone", {.spriteX = 52, .fillAlpha = 0.7f, .badge = false}, false, true},
        {"a call back, turned", {.spriteX = 52, .fillAlpha = 0.7f, .angle = 30}, false, true},
        {"the clip", {.spriteX = 52, .fillAlpha = 0.7f, .angle = 30, .clipW = 90}, false, true},
        {"a new picture",
         {.spriteX = 52, .fillAlpha = 0.7f, .angle = 30, .clipW = 90, .sprite = "other"},
         false,
         true},
        {"the same again",
         {.spriteX = 52, .fillAlpha = 0.7f, .angle = 30, .clipW = 90, .sprite = "other"},
         false,
         false},
        {"after a frame drawn at once",
         {.spriteX = 52, .fillAlpha = 0.7f, .angle = 30, .clipW = 90, .sprite = "other"},
         false,
         true},
    };
    for (const Step& step : steps) {
        if (std::string_view(step.what) == "after a frame drawn at once") {
            draw(*deferred, {.spriteX = 70}); // as the paused window redraws when uncovered
            deferred->Present();
        }
        deferred->BeginDeferredFrame();
        draw(*deferred, step.look);
        EXPECT_EQ(deferred->EndDeferredFrame(step.force), step.drawn) << step.what;
        draw(*direct, step.look);
        direct->Present();
        deferred->Present();
        EXPECT_EQ(deferred->ReadPixels().pixels, direct->ReadPixels().pixels) << step.what;
    }
    // The small changes were drawn again in their rectangles only.
    EXPECT_GE(deferred->redraws().inRects, 4u);
    EXPECT_EQ(deferred->PixelsUnlikeWholeRedraw(), std::optional<std::size_t>(0));
}

// Translucent fills blended by the game itself on a software target give SDL's own pixels: the same
// rectangle (fractions, off the edges, a pixel at least), clip, viewport, colour and rounding, with
// and without an alpha channel, on a width that leaves pixels after the last four.
TEST(BlendedFills, GiveSdlsOwnPixels) {
    struct Case {
        const char* what;
        SDL_FRect dst;
        SDL_Color color;
        std::optional<SDL_Rect> clip;
        std::optional<SDL_Rect> viewport;
    };
    const Case cases[] = {
        {"the whole target dimmed", {0, 0, 67, 45}, {0, 0, 0, 128}, {}, {}},
        {"fractions", {3.7f, 2.2f, 20.9f, 10.5f}, {200, 100, 50, 77}, {}, {}},
        {"off the top left", {-5.5f, -3, 30, 20}, {255, 255, 255, 1}, {}, {}},
        {"off the bottom right", {50, 30, 40, 40}, {10, 250, 130, 254}, {}, {}},
        {"no size is a pixel", {10, 10, 0, 0.4f}, {90, 0, 255, 200}, {}, {}},
        {"inside a clip", {0, 0, 67, 45}, {0, 0, 0, 153}, SDL_Rect{5, 5, 30, 21}, {}},
        {"an empty clip", {0, 0, 67, 45}, {0, 0, 0, 153}, SDL_Rect{20, 20, 0, 0}, {}},
        {"a viewport and a clip",
         {-2, 1, 60, 60},
         {40, 80, 120, 99},
         SDL_Rect{3, 2, 33, 17},
         SDL_Rect{4, 3, 50, 30}},
    };
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (const Case& c : cases) {
            SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 67, 45, 32, format);
            SDL_Surface* own = SDL_CreateRGBSurfaceWithFormat(0, 67, 45, 32, format);
            ASSERT_TRUE(sdl && own) << SDL_GetError();
            std::uint32_t seed = 12345;
            for (SDL_Surface* s : {sdl, own}) {
                seed = 12345;
                for (int y = 0; y < s->h; ++y)
                    for (int x = 0; x < s->w; ++x) {
                        seed = seed * 1664525u + 1013904223u;
                        static_cast<std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = seed;
                    }
            }
            SDL_Renderer* a = SDL_CreateSoftwareRenderer(sdl);
            SDL_Renderer* b = SDL_CreateSoftwareRenderer(own);
            for (SDL_Renderer* r : {a, b}) {
                if (c.viewport) SDL_RenderSetViewport(r, &*c.viewport);
                if (c.clip) SDL_RenderSetClipRect(r, &*c.clip);
            }
            SDL_SetRenderDrawBlendMode(a, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(a, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(a, &c.dst);
            SDL_RenderFlush(a);
            EXPECT_TRUE(platform::BlendFill(b, own, c.dst, c.color)) << c.what;
            SDL_RenderFlush(b);
            int differing = 0;
            for (int y = 0; y < sdl->h; ++y)
                differing += std::memcmp(static_cast<char*>(sdl->pixels) + y * sdl->pitch,
                                         static_cast<char*>(own->pixels) + y * own->pitch, 67 * 4) != 0;
            EXPECT_EQ(differing, 0) << c.what << " in " << SDL_GetPixelFormatName(format) << ": rows differ";
            SDL_DestroyRenderer(a);
            SDL_DestroyRenderer(b);
            SDL_FreeSurface(sdl);
            SDL_FreeSurface(own);
        }
    }
    // Where the pixels could not be SDL's, nothing is drawn and SDL is left to it.
    SDL_Surface* narrow = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* onNarrow = SDL_CreateSoftwareRenderer(narrow);
    SDL_Renderer* scaled = SDL_CreateSoftwareRenderer(wide);
    SDL_RenderSetScale(scaled, 2, 2);
    EXPECT_FALSE(platform::BlendFill(onNarrow, narrow, {0, 0, 8, 8}, {0, 0, 0, 128}));
    EXPECT_FALSE(platform::BlendFill(scaled, wide, {0, 0, 8, 8}, {0, 0, 0, 128}));
    SDL_DestroyRenderer(onNarrow);
    SDL_DestroyRenderer(scaled);
    SDL_FreeSurface(narrow);
    SDL_FreeSurface(wide);
}
INSTANTIATE_TEST_SUITE_P(Targets, DeferredFrames, ::testing::Values(false, true),
                         [](const auto& row) { return row.param ? "Batched" : "Software"; });

TEST(Resample, ShrinkingAveragesAndKeepsEdgesClean) {
    // A fine checkerboard halved is a flat grey, not a pattern that beats with the zoom.
    PixelImage check(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            check.at(x, y) = (x + y) % 2 ? PixelImage::Rgba(255, 255, 255) : PixelImage::Rgba(0, 0, 0);
    PixelImage half = check.Resized(0, 0, 64, 64, 27, 27);
    for (int y = 2; y < 25; ++y)
        for (int x = 2; x < 25; ++x)
            EXPECT_NEAR(PixelImage::R(half.at(x, y)), 128, 20) << x << "," << y;

    // Red beside transparent white (what painting programs leave): the edge fades out in red,
    // without a pale fringe.
    PixelImage edge(16, 16, PixelImage::Rgba(255, 255, 255, 0));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            edge.at(x, y) = PixelImage::Rgba(255, 0, 0);
    PixelImage small = edge.Resized(0, 0, 16, 16, 5, 5);
    int semi = 0;
    for (int x = 0; x < 5; ++x) {
        std::uint32_t p = small.at(x, 2);
        if (PixelImage::A(p) == 0) continue;
        semi += PixelImage::A(p) < 255;
        EXPECT_EQ(PixelImage::R(p), 255) << x;
        EXPECT_LE(PixelImage::G(p), 1) << "pale fringe at " << x;
    }
    EXPECT_GT(semi, 0);
    EXPECT_EQ(PixelImage::A(small.at(4, 2)), 0);
    EXPECT_EQ(PixelImage::A(small.at(0, 2)), 255);
}

TEST(PngHeader, AHugeClaimedSizeIsRefusedBeforeDecoding) {
    const auto dir = std::filesystem::temp_directory_path() / ("cityloom-png-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // A signature and an IHDR claiming 100000 x 100000 pixels, and nothing after it.
    const unsigned char huge[] = {0x89, 'P', 'N', 'G',  '\r', '\n', 0x1a, '\n', 0,    0, 0, 13, 'I', 'H', 'D',
                                  'R',  0,   1,   0x86, 0xa0, 0,    1,    0x86, 0xa0, 8, 6, 0,  0,   0};
    std::ofstream(dir / "huge.png", std::ios::binary).write(reinterpret_cast<const char*>(huge), sizeof huge);
    std::string error;
    EXPECT_FALSE(platform::PixelImage::LoadPng(dir / "huge.png", error));
    EXPECT_NE(error.find("100000 x 100000"), std::string::npos) << error;
    // A sane picture still round-trips.
    platform::PixelImage small(3, 2, platform::PixelImage::Rgba(10, 20, 30));
    ASSERT_TRUE(small.SavePng(dir / "small.png", error)) << error;
    EXPECT_EQ(platform::PixelImage::RefuseHugePng(dir / "small.png"), "");
    auto back = platform::PixelImage::LoadPng(dir / "small.png", error);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, small.pixels);
    std::filesystem::remove_all(dir);
}

// After a large block is freed, glibc on its own would put the next picture-sized block in the heap.
TEST(Heap, PictureSizedBlocksStayMappedAfterALargerOneIsFreed) {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    platform::KeepHeapCompact();
    // Written through, so the compiler keeps both blocks.
    auto* large = static_cast<volatile char*>(std::malloc(8 << 20));
    large[0] = 1;
    std::free(const_cast<char*>(large));
    const auto mappedBefore = mallinfo2().hblks;
    auto* picture = static_cast<volatile char*>(std::malloc(512 * 1024));
    picture[0] = 1;
    EXPECT_EQ(mallinfo2().hblks, mappedBefore + 1);
    std::free(const_cast<char*>(picture));
    EXPECT_EQ(mallinfo2().hblks, mappedBefore);
#else
    GTEST_SKIP() << "glibc's own allocator only (the sanitizers bring theirs)";
#endif
}

} // namespace
