#include "engine/platform/ScaledCache.h"

#include "engine/platform/TextureCache.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine::platform {

namespace {
// The same picture's same region, whatever the size.
template <class Key> bool SameRegion(const Key& a, const Key& b) {
    return std::get<0>(a) == std::get<0>(b) && std::get<1>(a) == std::get<1>(b) &&
           std::get<2>(a) == std::get<2>(b) && std::get<3>(a) == std::get<3>(b) &&
           std::get<4>(a) == std::get<4>(b);
}
bool Near(int big, int small) {
    return big >= small && float(big) <= float(small) * ScaledCache::kShareSlack;
}
} // namespace

const ScaledCache::Copy* ScaledCache::Get(const Texture& t, const SDL_Rect& src, int w, int h) {
    if ((!t.pixels && !t.reload) || w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    Key key{t.id, src.x, src.y, src.w, src.h, w, h};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        if (it->second.of)
            if (auto big = entries_.find(*it->second.of); big != entries_.end())
                big->second.lastUsed = frame_;
        return &it->second.copy;
    }
    const bool large = std::size_t(w) * std::size_t(h) * 4 >= kLargeBytes;
    if (large)
        for (const Key& k : large_)
            if (SameRegion(k, key) && Near(std::get<5>(k), w) && Near(std::get<6>(k), h))
                if (auto big = entries_.find(k); big != entries_.end()) {
                    big->second.lastUsed = frame_;
                    auto& slot = entries_[key];
                    slot = Share(k, big->second, w, h);
                    return &slot.copy;
                }
    if (!t.pixels) {
        t.pixels = t.reload();
        t.reread = true;
    }
    if (!t.pixels) return nullptr;
    t.pixelsUsed = frame_;
    // Most pictures are shown at one size: their pixels go as soon as that copy is made. One that
    // is asked for another size (a zoom) keeps them until it has settled.
    if (t.reload && t.reread) Hold(t);
    struct DropAfter {
        const Texture& t;
        ~DropAfter() {
            if (t.reload && !t.reread) t.pixels.reset();
        }
    } dropAfter{t};
    PixelImage scaled = t.pixels->Resized(src.x, src.y, src.w, src.h, w, h);
    // Transparent margins cost the blend as much as visible pixels: keep only what shows. Each band of
    // rows finds its own box, and the boxes are joined.
    struct Box {
        int x0, y0, x1 = -1, y1 = -1;
    };
    const std::size_t work = std::size_t(w) * std::size_t(h);
    std::vector<Box> boxes;
    std::mutex boxesLock;
    PixelImage::InBands(h, work, [&](int first, int end) {
        Box b{w, h};
        for (int y = first; y < end; ++y) {
            const std::uint32_t* row = &scaled.pixels[std::size_t(y) * std::size_t(w)];
            int lo = 0, hi = w - 1;
            while (lo <= hi && PixelImage::A(row[lo]) == 0)
                ++lo;
            if (lo > hi) continue;
            while (PixelImage::A(row[hi]) == 0)
                --hi;
            b.x0 = std::min(b.x0, lo);
            b.x1 = std::max(b.x1, hi);
            b.y0 = std::min(b.y0, y);
            b.y1 = std::max(b.y1, y);
        }
        std::lock_guard<std::mutex> hold(boxesLock);
        boxes.push_back(b);
    });
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (const Box& b : boxes) {
        if (b.x1 < 0) continue;
        x0 = std::min(x0, b.x0);
        y0 = std::min(y0, b.y0);
        x1 = std::max(x1, b.x1);
        y1 = std::max(y1, b.y1);
    }
    Entry e;
    e.lastUsed = frame_;
    if (x1 >= x0) {
        SDL_Rect inner{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        // Turned into the renderer's pixel order (ARGB) where it lies, which also tells whether it is
        // opaque; the texture is made from the box within the scaled picture.
        std::atomic<bool> opaque{true};
        PixelImage::InBands(inner.h, work, [&](int first, int end) {
            bool solid = true;
            for (int y = first; y < end; ++y) {
                std::uint32_t* row = &scaled.at(x0, y0 + y);
                for (int x = 0; x < inner.w; ++x) {
                    std::uint32_t p = row[x];
                    solid = solid && (p & 0xff) == 0xff;
                    row[x] = p >> 8 | p << 24;
                }
            }
            if (!solid) opaque = false;
        });
        // An opaque copy carries no alpha channel: drawn faded (a backdrop under a panel), SDL blends
        // it on its fast constant-alpha path instead of the per-pixel one with modulation.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
            &scaled.at(x0, y0), inner.w, inner.h, 32, scaled.width * 4,
            opaque.load() ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888);
        if (!s) return nullptr;
        e.texture = TextureCache::FromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (!e.texture) return nullptr;
        e.copy = {e.texture.get(), inner, opaque.load()};
        e.bytes = std::size_t(inner.w) * std::size_t(inner.h) * 4;
    }
    if (bytes_ + e.bytes > kBudgetBytes) Evict(kBudgetBytes - std::min(kBudgetBytes, e.bytes));
    bytes_ += e.bytes;
    auto& slot = entries_[key];
    slot = std::move(e);
    if (slot.bytes >= kLargeBytes) {
        // Slightly smaller copies of the same picture let theirs go and show the middle of this one.
        std::erase_if(large_, [&](const Key& k) {
            auto small = entries_.find(k);
            if (k == key || small == entries_.end()) return true;
            if (!SameRegion(k, key) || !Near(w, std::get<5>(k)) || !Near(h, std::get<6>(k))) return false;
            bytes_ -= small->second.bytes;
            small->second = Share(key, slot, std::get<5>(k), std::get<6>(k));
            return true;
        });
        large_.push_back(key);
    }
    return &slot.copy;
}

ScaledCache::Entry ScaledCache::Share(const Key& bigKey, const Entry& big, int w, int h) const {
    Entry e;
    e.lastUsed = frame_;
    e.texture = big.texture;
    e.of = bigKey;
    const int ox = (std::get<5>(bigKey) - w) / 2, oy = (std::get<6>(bigKey) - h) / 2;
    const SDL_Rect& in = big.copy.inner;
    const int x0 = std::max(in.x, ox), y0 = std::max(in.y, oy);
    const int x1 = std::min(in.x + in.w, ox + w), y1 = std::min(in.y + in.h, oy + h);
    if (!big.copy.texture || x1 <= x0 || y1 <= y0) return e; // nothing of it shows in the smaller box
    e.copy = {big.copy.texture,
              {x0 - ox, y0 - oy, x1 - x0, y1 - y0},
              big.copy.opaque,
              {x0 - in.x, y0 - in.y, x1 - x0, y1 - y0}};
    return e;
}

void ScaledCache::EndFrame() {
    ++frame_;
    std::erase_if(large_, [&](const Key& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return true;
        if (it->second.lastUsed + kLargeKeepFrames >= frame_) return false;
        bytes_ -= it->second.bytes;
        entries_.erase(it);
        return true;
    });
    if (frame_ % 30 != 0) return;
    // Pictures that made no new copy for a while let their pixels go (they can read them again).
    for (auto it = holders_.begin(); it != holders_.end();) {
        if ((*it)->pixelsUsed + kKeepFrames < frame_)
            LetGo(it++);
        else
            ++it;
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed + kKeepFrames < frame_) {
            bytes_ -= it->second.bytes;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {
std::size_t BytesOf(const Texture& t) {
    return t.pixels ? t.pixels->pixels.size() * sizeof(std::uint32_t) : 0;
}
} // namespace

void ScaledCache::Hold(const Texture& t) {
    if (!holders_.insert(&t).second) return;
    heldBytes_ += BytesOf(t);
    while (heldBytes_ > kHeldBudgetBytes && holders_.size() > 1) {
        auto oldest = holders_.end();
        for (auto it = holders_.begin(); it != holders_.end(); ++it)
            if (*it != &t && (oldest == holders_.end() || (*it)->pixelsUsed < (*oldest)->pixelsUsed))
                oldest = it;
        LetGo(oldest);
    }
}

void ScaledCache::LetGo(std::set<const Texture*>::iterator it) {
    heldBytes_ -= std::min(heldBytes_, BytesOf(**it));
    (*it)->pixels.reset();
    holders_.erase(it);
}

// Oldest first, until the copies fit in `target` bytes.
void ScaledCache::Evict(std::size_t target) {
    // Erasing from a map leaves its other iterators valid, so they can be sorted by age and
    // removed one by one.
    std::vector<std::map<Key, Entry>::iterator> order;
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        order.push_back(it);
    std::sort(order.begin(), order.end(),
              [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : order) {
        if (bytes_ <= target) break;
        bytes_ -= it->second.bytes;
        entries_.erase(it);
    }
}

} // namespace engine::platform
