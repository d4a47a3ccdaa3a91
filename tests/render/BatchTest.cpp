// Batched drawing for accelerated targets, checked on SDL's software renderer: the shared pages of
// pictures keep every picture's pixels where it was put while others come and go, a frame's calls
// run as batches give the picture the same calls give one by one, and a picture put on a page changes
// only the draws that read where it went.
#include "engine/platform/Atlas.h"
#include "engine/platform/DrawBatch.h"
#include "engine/platform/FrameDiff.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

using engine::platform::Atlas;
using engine::platform::DrawBatch;
using engine::platform::DrawRecording;

namespace {

// A software renderer on a surface of its own.
struct Target {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    Target(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::uint32_t At(int x, int y) const {
        return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A picture whose every pixel tells the picture and the place in it.
Surface Picture(int w, int h, int n) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[y * s->pitch / 4 + x] = 0xff000000u | std::uint32_t(n & 0xff) << 16 |
                                       std::uint32_t(x & 0xff) << 8 | std::uint32_t(y & 0xff);
    return s;
}

} // namespace

TEST(PicturePages, EveryPictureKeepsItsPixelsWhileOthersComeAndGo) {
    Target t(600, 600);
    Atlas atlas(t.renderer, 512);
    struct Placed {
        int w, h, n;
        Atlas::Place at;
    };
    std::vector<Placed> live;
    int n = 0;
    auto add = [&](int w, int h) {
        Surface s = Picture(w, h, ++n);
        std::optional<Atlas::Place> at = atlas.Add(s.get());
        if (at) live.push_back({w, h, n, *at});
        return at.has_value();
    };
    // Strings of a few heights, then every other one let go and new ones in their room.
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(add(20 + (i * 37) % 90, 12 + (i % 3) * 9)) << i;
    for (std::size_t i = 0; i < live.size(); i += 2)
        atlas.Release(live[i].at);
    std::vector<Placed> kept;
    for (std::size_t i = 1; i < live.size(); i += 2)
        kept.push_back(live[i]);
    live = kept;
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(add(15 + (i * 53) % 70, 12 + (i % 4) * 8)) << i;
    EXPECT_TRUE(add(200, 200)); // a large one, on a new page if it must
    EXPECT_FALSE(add(300, 40)); // wider than half a page: a texture of its own

    for (const Placed& p : live) {
        SDL_SetRenderDrawColor(t.renderer, 0, 0, 0, 0);
        SDL_RenderClear(t.renderer);
        SDL_SetTextureBlendMode(p.at.page, SDL_BLENDMODE_NONE);
        // The picture with its frame: the frame repeats the picture's edge.
        const int pad = Atlas::kPad;
        SDL_Rect src{p.at.x - pad, p.at.y - pad, p.w + 2 * pad, p.h + 2 * pad};
        SDL_Rect dst{0, 0, src.w, src.h};
        SDL_RenderCopy(t.renderer, p.at.page, &src, &dst);
        Surface want = Picture(p.w, p.h, p.n);
        const auto* wp = static_cast<const std::uint32_t*>(want->pixels);
        int wrong = 0;
        for (int y = 0; y < src.h; ++y)
            for (int x = 0; x < src.w; ++x) {
                int sx = std::clamp(x - pad, 0, p.w - 1), sy = std::clamp(y - pad, 0, p.h - 1);
                wrong += t.At(x, y) != wp[sy * want->pitch / 4 + sx];
            }
        EXPECT_EQ(wrong, 0) << "picture " << p.n << " (" << p.w << " x " << p.h << ")";
    }
}

TEST(Batches, AFrameDrawnInBatchesLooksAsItsCallsOneByOne) {
    Target one(160, 120), batched(160, 120);
    Atlas pagesOne(one.renderer, 256), pagesBatched(batched.renderer, 256);
    auto frame = [](Atlas& atlas) {
        DrawRecording r;
        auto call = [&r](DrawRecording::Kind k) -> DrawRecording::Call& {
            r.calls.emplace_back();
            r.calls.back().kind = k;
            return r.calls.back();
        };
        call(DrawRecording::Kind::Clear).color = {30, 60, 90, 255};
        for (int i = 0; i < 6; ++i) {
            Surface s = Picture(16 + 4 * i, 12 + 2 * i, i + 1);
            Atlas::Place at = *atlas.Add(s.get());
            DrawRecording::Call& c = call(DrawRecording::Kind::Copy);
            c.texture = at.page;
            c.color = {255, Uint8(255 - 30 * i), 255, Uint8(i % 2 ? 128 : 255)};
            c.whole = false;
            c.rect = {at.x, at.y, s->w, s->h};
            c.dst = {float(10 + 22 * i), float(8 + 5 * i), float(s->w), float(s->h)};
            c.flip = i == 3 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
            if (i == 2) call(DrawRecording::Kind::Clip).rect = {0, 0, 70, 60}; // cuts the next ones
            if (i == 4) call(DrawRecording::Kind::NoClip);
        }
        DrawRecording::Call& opaque = call(DrawRecording::Kind::Fill);
        opaque.color = {200, 40, 40, 255};
        opaque.blend = SDL_BLENDMODE_NONE;
        opaque.dst = {5, 80, 60, 20};
        DrawRecording::Call& dim = call(DrawRecording::Kind::Fill);
        dim.color = {0, 0, 0, 100};
        dim.dst = {0, 0, 160, 120};
        return r;
    };
    const DrawRecording a = frame(pagesOne), b = frame(pagesBatched);
    for (const DrawRecording::Call& c : a.calls)
        engine::platform::RunCall(one.renderer, c);
    DrawBatch batch(batched.renderer, &pagesBatched);
    batch.SetSize(160, 120);
    for (const DrawRecording::Call& c : b.calls)
        batch.Run(c);
    batch.Flush();
    SDL_RenderFlush(one.renderer);
    SDL_RenderFlush(batched.renderer);

    EXPECT_LT(batch.draws(), 6u); // the clear, and a batch on each side of each clip change
    int worst = 0, differing = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            std::uint32_t p = one.At(x, y), q = batched.At(x, y);
            int d = 0;
            for (int shift : {0, 8, 16})
                d = std::max(d, std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)));
            worst = std::max(worst, d);
            differing += d > 0;
        }
    EXPECT_LE(worst, 1) << differing << " pixels differ";
}

// A page that got a new picture: the frame is drawn again where a call reads the new texels (a string
// that took a released one's room, drawn by a call like the last frame's), not where calls read the
// rest of the page, and everywhere a call reads a texture that is new as a whole.
TEST(PictureChanges, MarkOnlyTheDrawsThatReadThem) {
    Target t(200, 100);
    Atlas atlas(t.renderer, 256);
    Surface s = Picture(20, 10, 1);
    const Atlas::Place first = *atlas.Add(s.get());
    const Atlas::Place second = *atlas.Add(s.get());
    auto copy = [](const Atlas::Place& at, float x) {
        DrawRecording::Call c;
        c.kind = DrawRecording::Kind::Copy;
        c.texture = at.page;
        c.color = {255, 255, 255, 255};
        c.whole = false;
        c.rect = {at.x, at.y, 20, 10};
        c.dst = {x, 40, 20, 10};
        return c;
    };
    DrawRecording frame;
    frame.calls = {copy(first, 10), copy(second, 150)};
    struct Case {
        const char* what;
        std::optional<SDL_Rect> texels;
        std::vector<int> marked; // the left edges of the rectangles drawn again
    };
    const SDL_Rect secondFramed{second.x - Atlas::kPad, second.y - Atlas::kPad, 20 + 2 * Atlas::kPad,
                                10 + 2 * Atlas::kPad};
    const Case cases[] = {
        {"the second picture's room", secondFramed, {149}},
        {"room no call reads", SDL_Rect{200, 200, 30, 30}, {}},
        {"the whole page", std::nullopt, {9, 149}},
    };
    for (const Case& c : cases) {
        const engine::platform::TextureChange fresh[] = {{first.page, c.texels}};
        const engine::platform::FrameChange change =
            engine::platform::ChangedBetween(frame, frame, fresh, 200, 100);
        EXPECT_FALSE(change.whole) << c.what;
        std::vector<int> left;
        for (const SDL_Rect& r : change.rects)
            left.push_back(r.x);
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.marked) << c.what;
    }
}
