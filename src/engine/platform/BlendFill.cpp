#include "engine/platform/BlendFill.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::platform {

namespace {

// a * b / 255 rounded down, as SDL's software drawing computes every product.
constexpr unsigned Mul(unsigned a, unsigned b) {
    return a * b / 255;
}

// The rectangle SDL's software renderer fills: the float one truncated, at least a pixel each way,
// moved by the viewport, inside the clip (itself inside the viewport) and the surface.
bool FilledRect(SDL_Renderer* r, const SDL_Surface* pixels, const SDL_FRect& dst, SDL_Rect& out) {
    SDL_Rect viewport;
    SDL_RenderGetViewport(r, &viewport);
    SDL_Rect rect{static_cast<int>(dst.x) + viewport.x, static_cast<int>(dst.y) + viewport.y,
                  std::max(static_cast<int>(dst.w), 1), std::max(static_cast<int>(dst.h), 1)};
    SDL_Rect area = viewport;
    if (SDL_RenderIsClipEnabled(r)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(r, &clip);
        clip.x += viewport.x;
        clip.y += viewport.y;
        if (!SDL_IntersectRect(&viewport, &clip, &area)) return false;
    }
    const SDL_Rect surface{0, 0, pixels->w, pixels->h};
    SDL_Rect inside;
    return SDL_IntersectRect(&area, &surface, &inside) && SDL_IntersectRect(&rect, &inside, &out);
}

// One row: each channel s becomes s * inva / 255 + add, the alpha byte kept to `keep`.
void BlendRow(std::uint32_t* p, int n, unsigned inva, const unsigned add[4], std::uint32_t keep) {
    int i = 0;
#if defined(__SSE2__)
    // s * inva fits 16 bits (at most 255 * 255), and for every such x, x / 255 == (x * 0x8081) >> 23.
    const __m128i zero = _mm_setzero_si128();
    const __m128i factor = _mm_set1_epi16(static_cast<short>(inva));
    const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i plus = _mm_setr_epi16(short(add[0]), short(add[1]), short(add[2]), short(add[3]),
                                        short(add[0]), short(add[1]), short(add[2]), short(add[3]));
    const __m128i mask = _mm_set1_epi32(static_cast<int>(keep));
    auto half = [&](__m128i s) {
        const __m128i x = _mm_mullo_epi16(s, factor);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(x, magic), 7), plus);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero)), hi = half(_mm_unpackhi_epi8(s, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_and_si128(_mm_packus_epi16(lo, hi), mask));
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t s = p[i];
        std::uint32_t d = 0;
        for (int k = 0; k < 4; ++k)
            d |= (Mul(inva, (s >> (8 * k)) & 0xFF) + add[k]) << (8 * k);
        p[i] = d & keep;
    }
}

} // namespace

bool BlendFill(SDL_Renderer* r, SDL_Surface* pixels, const SDL_FRect& dst, SDL_Color c) {
    if (!r || !pixels || SDL_GetRenderTarget(r)) return false;
    const SDL_PixelFormat* f = pixels->format;
    if (f->BitsPerPixel != 32 || f->Rmask != 0x00FF0000 || f->Gmask != 0x0000FF00 || f->Bmask != 0x000000FF ||
        (f->Amask != 0 && f->Amask != 0xFF000000))
        return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r, &sx, &sy);
    if (sx != 1 || sy != 1) return false;
    // Whatever SDL still holds queued lands first.
    SDL_RenderFlush(r);
    SDL_Rect rect;
    if (!FilledRect(r, pixels, dst, rect)) return true; // nothing of it is inside
    if (SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) != 0) return false;
    // The colour premultiplied, blue, green, red, alpha as the bytes lie; without an alpha channel SDL
    // writes that byte as zero.
    const unsigned add[4] = {Mul(c.b, c.a), Mul(c.g, c.a), Mul(c.r, c.a), c.a};
    const std::uint32_t keep = f->Amask ? 0xFFFFFFFFu : 0x00FFFFFFu;
    auto* row = static_cast<std::uint8_t*>(pixels->pixels) + std::ptrdiff_t(rect.y) * pixels->pitch +
                std::ptrdiff_t(rect.x) * 4;
    for (int y = 0; y < rect.h; ++y, row += pixels->pitch)
        BlendRow(reinterpret_cast<std::uint32_t*>(row), rect.w, 255u - c.a, add, keep);
    if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
    return true;
}

} // namespace engine::platform
