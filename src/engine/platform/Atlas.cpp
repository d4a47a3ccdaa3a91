#include "engine/platform/Atlas.h"

#include "engine/Log.h"
#include "engine/platform/TextureCache.h"

#include <algorithm>
#include <cstdint>

namespace engine::platform {

namespace {

constexpr int kSolidSide = 8; // the white square in every page's top-left corner

} // namespace

Atlas::Atlas(SDL_Renderer* renderer, int side) : renderer_(renderer), side_(side) {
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
    if (pages_.size() >= kPages) return false;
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
    p.shelves.push_back({0, kSolidSide, {{0, kSolidSide, true}, {kSolidSide, side_ - kSolidSide, false}}});
    p.nextY = kSolidSide;
    pages_.push_back(std::move(p));
    return true;
}

bool Atlas::Take(Shelf& s, int w, int& x) {
    for (std::size_t i = 0; i < s.slots.size(); ++i) {
        Slot& slot = s.slots[i];
        if (slot.used || slot.w < w) continue;
        x = slot.x;
        if (slot.w > w)
            s.slots.insert(s.slots.begin() + std::ptrdiff_t(i) + 1, {slot.x + w, slot.w - w, false});
        s.slots[i] = {x, w, true};
        return true;
    }
    return false;
}

std::optional<Atlas::Place> Atlas::Room(int w, int h) {
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1 && !NewPage()) return std::nullopt;
        for (std::size_t pi = pass == 0 ? 0 : pages_.size() - 1; pi < pages_.size(); ++pi) {
            Page& page = pages_[pi];
            // A shelf not much taller than the picture, or a new one below the last.
            for (std::size_t si = 0; si < page.shelves.size(); ++si) {
                Shelf& s = page.shelves[si];
                int x = 0;
                if (s.h >= h && s.h <= h + h / 4 + 4 && Take(s, w, x))
                    return Place{page.texture, x, s.y, side_, side_, pi, si};
            }
            if (page.nextY + h <= side_) {
                page.shelves.push_back({page.nextY, h, {{0, side_, false}}});
                page.nextY += h;
                int x = 0;
                Take(page.shelves.back(), w, x);
                return Place{page.texture, x,  page.shelves.back().y,  side_,
                             side_,        pi, page.shelves.size() - 1};
            }
        }
    }
    return std::nullopt;
}

std::optional<Atlas::Place> Atlas::Add(SDL_Surface* argb) {
    const int w = argb->w, h = argb->h;
    if (w <= 0 || h <= 0 || h > kTallest || w > side_ / 2 || argb->format->format != SDL_PIXELFORMAT_ARGB8888)
        return std::nullopt;
    const int pw = w + 2 * kPad, ph = h + 2 * kPad;
    if (beforeUpload_) beforeUpload_();
    if (pages_.empty() && !NewPage()) return std::nullopt;
    std::optional<Place> room = Room(pw, ph);
    if (!room) return std::nullopt;

    // The picture framed by its own edge pixels.
    std::vector<std::uint32_t> framed(std::size_t(pw) * std::size_t(ph));
    bool ok = SDL_LockSurface(argb) == 0;
    if (ok) {
        for (int y = 0; y < ph; ++y) {
            const int sy = std::clamp(y - kPad, 0, h - 1);
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(argb->pixels) + std::ptrdiff_t(sy) * argb->pitch);
            std::uint32_t* out = framed.data() + std::ptrdiff_t(y) * pw;
            for (int x = 0; x < pw; ++x)
                out[x] = row[std::clamp(x - kPad, 0, w - 1)];
        }
        SDL_UnlockSurface(argb);
        SDL_Rect at{room->x, room->y, pw, ph};
        ok = SDL_UpdateTexture(room->page, &at, framed.data(), pw * 4) == 0;
    }
    room->x += kPad;
    room->y += kPad;
    if (!ok) {
        Release(*room);
        return std::nullopt;
    }
    // The page's address is old but what it shows there is new: a frame that draws from there differs.
    const SDL_Rect framedAt{room->x - kPad, room->y - kPad, pw, ph};
    TextureCache::NoteMade(room->page, &framedAt);
    return room;
}

void Atlas::Release(const Place& p) {
    if (p.pageIndex >= pages_.size() || p.shelf >= pages_[p.pageIndex].shelves.size()) return;
    std::vector<Slot>& slots = pages_[p.pageIndex].shelves[p.shelf].slots;
    const int x = p.x - kPad;
    auto it = std::find_if(slots.begin(), slots.end(), [x](const Slot& s) { return s.x == x && s.used; });
    if (it == slots.end()) return;
    it->used = false;
    // Free neighbours become one slot.
    if (auto next = it + 1; next != slots.end() && !next->used) {
        it->w += next->w;
        it = slots.erase(next) - 1;
    }
    if (it != slots.begin() && !(it - 1)->used) {
        (it - 1)->w += it->w;
        slots.erase(it);
    }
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
