#include "engine/platform/Atlas.h"

#include "engine/Log.h"
#include "engine/platform/TextureCache.h"

#include <algorithm>
#include <cstdint>

namespace engine::platform {

namespace {

constexpr int kSolidSide = 8; // the white square in every page's top-left corner

} // namespace

Atlas::Atlas(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        side_ = std::min({side_, info.max_texture_width, info.max_texture_height});
}

Atlas::~Atlas() {
    for (Page& p : pages_)
        SDL_DestroyTexture(p.texture);
}

bool Atlas::NewPage() {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side_, side_);
    if (!t) {
        log::Warn("no picture page of {} x {}: {}", side_, side_, SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    std::vector<std::uint32_t> white(kSolidSide * kSolidSide, 0xffffffffu);
    SDL_Rect at{0, 0, kSolidSide, kSolidSide};
    SDL_UpdateTexture(t, &at, white.data(), kSolidSide * 4);
    TextureCache::NoteMade(t);
    Page p;
    p.texture = t;
    p.x = kSolidSide;
    p.shelfH = kSolidSide;
    pages_.push_back(p);
    return true;
}

std::optional<Atlas::Place> Atlas::Add(SDL_Surface* argb) {
    const int w = argb->w, h = argb->h;
    if (w <= 0 || h <= 0 || w > kLargest || h > kLargest || argb->format->format != SDL_PIXELFORMAT_ARGB8888)
        return std::nullopt;
    const int pw = w + 2 * kPad, ph = h + 2 * kPad;
    if (pw > side_ || ph > side_) return std::nullopt;
    if (pages_.empty() && !NewPage()) return std::nullopt;
    Page* page = &pages_.back();
    if (page->x + pw > side_) { // the next shelf
        page->shelfY += page->shelfH;
        page->x = 0;
        page->shelfH = 0;
    }
    if (page->shelfY + ph > side_) {
        if (!NewPage()) return std::nullopt;
        page = &pages_.back();
    }

    // The picture framed by its own edge pixels.
    std::vector<std::uint32_t> framed(std::size_t(pw) * std::size_t(ph));
    if (SDL_LockSurface(argb) != 0) return std::nullopt;
    for (int y = 0; y < ph; ++y) {
        const int sy = std::clamp(y - kPad, 0, h - 1);
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + std::ptrdiff_t(sy) * argb->pitch);
        std::uint32_t* out = framed.data() + std::ptrdiff_t(y) * pw;
        for (int x = 0; x < pw; ++x)
            out[x] = row[std::clamp(x - kPad, 0, w - 1)];
    }
    SDL_UnlockSurface(argb);
    SDL_Rect at{page->x, page->shelfY, pw, ph};
    if (SDL_UpdateTexture(page->texture, &at, framed.data(), pw * 4) != 0) return std::nullopt;
    // The page's address is old but what it shows is new: the frame that draws it differs.
    TextureCache::NoteMade(page->texture);

    Place place{page->texture, page->x + kPad, page->shelfY + kPad, side_, side_};
    page->x += pw;
    page->shelfH = std::max(page->shelfH, ph);
    return place;
}

std::optional<Atlas::Solid> Atlas::SolidOn(SDL_Texture* preferred) const {
    if (pages_.empty()) return std::nullopt;
    SDL_Texture* page = IsPage(preferred) ? preferred : pages_.front().texture;
    const float mid = float(kSolidSide / 2) / float(side_);
    return Solid{page, mid, mid};
}

bool Atlas::IsPage(SDL_Texture* t) const {
    return t && std::any_of(pages_.begin(), pages_.end(), [t](const Page& p) { return p.texture == t; });
}

} // namespace engine::platform
