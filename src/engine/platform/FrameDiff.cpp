#include "engine/platform/FrameDiff.h"

#include "engine/platform/BlendFill.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine::platform {

namespace {

using Call = DrawRecording::Call;
using Kind = DrawRecording::Kind;

// How far ahead a dropped or inserted run of calls is looked for before both calls count as changed.
constexpr int kLookAhead = 8;
// Each rectangle is a pass of its own over the frame's calls, so two are drawn as one when that draws
// at most kMergeSlack pixels that neither covers; past kMaxRects the two whose union adds the fewest
// such pixels go together. Rectangles over this share of the target, and the whole frame is drawn.
constexpr long long kMergeSlack = 32 * 32;
constexpr std::size_t kMaxRects = 24;
constexpr double kMaxShare = 0.5;

bool SameColor(SDL_Color x, SDL_Color y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

bool SameCall(const Call& a, const Call& b) {
    if (a.kind != b.kind || a.texture != b.texture || !SameColor(a.color, b.color) || a.blend != b.blend ||
        a.whole != b.whole || a.angle != b.angle || a.flip != b.flip)
        return false;
    if (a.dst.x != b.dst.x || a.dst.y != b.dst.y || a.dst.w != b.dst.w || a.dst.h != b.dst.h) return false;
    if (a.rect.x != b.rect.x || a.rect.y != b.rect.y || a.rect.w != b.rect.w || a.rect.h != b.rect.h)
        return false;
    if (a.indices != b.indices || a.vertices.size() != b.vertices.size()) return false;
    for (std::size_t i = 0; i < a.vertices.size(); ++i) {
        const SDL_Vertex &x = a.vertices[i], &y = b.vertices[i];
        if (x.position.x != y.position.x || x.position.y != y.position.y || !SameColor(x.color, y.color) ||
            x.tex_coord.x != y.tex_coord.x || x.tex_coord.y != y.tex_coord.y)
            return false;
    }
    return true;
}

// Whole pixels a drawing call may touch, with a pixel to spare on every side; none for state calls.
std::optional<SDL_Rect> Bounds(const Call& c) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    switch (c.kind) {
    case Kind::Clear:
    case Kind::Clip:
    case Kind::NoClip:
        return std::nullopt;
    case Kind::Fill:
    case Kind::Copy: {
        x0 = c.dst.x, y0 = c.dst.y, x1 = c.dst.x + c.dst.w, y1 = c.dst.y + c.dst.h;
        if (c.kind == Kind::Copy && c.angle != 0) { // turned about its middle: within the circle around it
            const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, r = std::hypot(c.dst.w, c.dst.h) / 2;
            x0 = cx - r, x1 = cx + r, y0 = cy - r, y1 = cy + r;
        }
        break;
    }
    case Kind::Geometry:
        if (c.vertices.empty()) return SDL_Rect{0, 0, 0, 0};
        x0 = x1 = c.vertices[0].position.x;
        y0 = y1 = c.vertices[0].position.y;
        for (const SDL_Vertex& v : c.vertices) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        break;
    }
    const int l = static_cast<int>(std::floor(x0)) - 1, t = static_cast<int>(std::floor(y0)) - 1;
    const int r = static_cast<int>(std::ceil(x1)) + 1, b = static_cast<int>(std::ceil(y1)) + 1;
    return SDL_Rect{l, t, r - l, b - t};
}

// The texels a call reads, with one to spare for filtering (all there may be when its texture cannot
// be asked its size); none: it reads no texture.
std::optional<SDL_Rect> TexelsRead(const Call& c) {
    if (!c.texture) return std::nullopt;
    int w = 0, h = 0;
    if (SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h) != 0)
        return SDL_Rect{-(1 << 24), -(1 << 24), 1 << 25, 1 << 25};
    if (c.kind == Kind::Copy) {
        if (c.whole) return SDL_Rect{0, 0, w, h};
        return SDL_Rect{c.rect.x - 1, c.rect.y - 1, c.rect.w + 2, c.rect.h + 2};
    }
    if (c.kind != Kind::Geometry || c.vertices.empty()) return std::nullopt;
    float u0 = c.vertices[0].tex_coord.x, u1 = u0, v0 = c.vertices[0].tex_coord.y, v1 = v0;
    for (const SDL_Vertex& v : c.vertices) {
        u0 = std::min(u0, v.tex_coord.x), u1 = std::max(u1, v.tex_coord.x);
        v0 = std::min(v0, v.tex_coord.y), v1 = std::max(v1, v.tex_coord.y);
    }
    const int x0 = static_cast<int>(std::floor(u0 * float(w))) - 1;
    const int y0 = static_cast<int>(std::floor(v0 * float(h))) - 1;
    const int x1 = static_cast<int>(std::ceil(u1 * float(w))) + 1;
    const int y1 = static_cast<int>(std::ceil(v1 * float(h))) + 1;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

bool Reads(const Call& c, const TextureChange& t) {
    if (c.texture != t.texture) return false;
    if (!t.texels) return true;
    const std::optional<SDL_Rect> read = TexelsRead(c);
    return read && SDL_HasIntersection(&*read, &*t.texels) == SDL_TRUE;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

long long Area(const SDL_Rect& r) {
    return (long long)r.w * r.h;
}

// The pixels that drawing the union of `a` and `b` draws and drawing both does not.
long long Extra(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    const long long shared = SDL_IntersectRect(&a, &b, &both) ? Area(both) : 0;
    return Area(Union(a, b)) - Area(a) - Area(b) + shared;
}

// Merges rectangles while that costs at most `slack` pixels; returns whether any merged.
bool MergeCheap(std::vector<SDL_Rect>& rects, long long slack) {
    bool any = false;
    for (std::size_t p = 0; p < rects.size(); ++p)
        for (std::size_t q = p + 1; q < rects.size();) {
            if (Extra(rects[p], rects[q]) > slack) {
                ++q;
                continue;
            }
            rects[p] = Union(rects[p], rects[q]);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(q));
            q = p + 1; // grown: the ones passed over may fit now
            any = true;
        }
    return any;
}

} // namespace

FrameChange ChangedBetween(const DrawRecording& older, const DrawRecording& newer,
                           std::span<const TextureChange> fresh, int width, int height) {
    FrameChange change;
    const std::vector<Call>& a = older.calls;
    const std::vector<Call>& b = newer.calls;
    std::vector<SDL_Rect> marked;
    // A clip that is in one frame only changes what the calls after it show, until the next clip both
    // frames share: those calls are marked too. A clear in one frame only changes everything.
    bool oldClipMoved = false, newClipMoved = false;
    auto mark = [&](const Call& c, bool& clipMoved) {
        if (std::optional<SDL_Rect> r = Bounds(c))
            marked.push_back(*r);
        else if (c.kind == Kind::Clear)
            change.whole = true;
        else
            clipMoved = true;
    };
    auto isFresh = [&](const Call& c) {
        return c.texture &&
               std::any_of(fresh.begin(), fresh.end(), [&](const TextureChange& t) { return Reads(c, t); });
    };
    auto same = [&](std::size_t i, std::size_t j) { return SameCall(a[i], b[j]) && !isFresh(b[j]); };
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size() && !change.whole) {
        if (same(i, j)) {
            if (std::optional<SDL_Rect> r = Bounds(b[j])) {
                if (oldClipMoved || newClipMoved) marked.push_back(*r);
            } else {
                oldClipMoved = newClipMoved = false; // the same clip again in both
            }
            ++i, ++j;
            continue;
        }
        bool resynced = false;
        for (std::size_t k = 1; k <= kLookAhead && !resynced; ++k) {
            if (i + k < a.size() && same(i + k, j)) {
                for (std::size_t t = i; t < i + k; ++t)
                    mark(a[t], oldClipMoved);
                i += k, resynced = true;
            } else if (j + k < b.size() && same(i, j + k)) {
                for (std::size_t t = j; t < j + k; ++t)
                    mark(b[t], newClipMoved);
                j += k, resynced = true;
            }
        }
        if (!resynced) {
            mark(a[i++], oldClipMoved);
            mark(b[j++], newClipMoved);
        }
    }
    for (; i < a.size(); ++i)
        mark(a[i], oldClipMoved);
    for (; j < b.size(); ++j)
        mark(b[j], newClipMoved);
    if (change.whole) return change;

    // Inside the target only, near ones drawn as one.
    const SDL_Rect target{0, 0, width, height};
    std::vector<SDL_Rect> rects;
    for (const SDL_Rect& m : marked) {
        SDL_Rect r;
        if (!SDL_IntersectRect(&m, &target, &r)) continue;
        rects.push_back(r);
    }
    while (MergeCheap(rects, kMergeSlack)) {
    }
    if (rects.size() > 4 * kMaxRects) { // changed nearly everywhere
        change.whole = true;
        return change;
    }
    while (rects.size() > kMaxRects) {
        std::size_t bestP = 0, bestQ = 1;
        long long best = -1;
        for (std::size_t p = 0; p < rects.size(); ++p)
            for (std::size_t q = p + 1; q < rects.size(); ++q)
                if (const long long e = Extra(rects[p], rects[q]); best < 0 || e < best)
                    best = e, bestP = p, bestQ = q;
        rects[bestP] = Union(rects[bestP], rects[bestQ]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestQ));
    }
    double area = 0;
    for (const SDL_Rect& r : rects)
        area += double(r.w) * r.h;
    if (area > kMaxShare * width * height) {
        change.whole = true;
        return change;
    }
    change.rects = std::move(rects);
    return change;
}

void RunCall(SDL_Renderer* r, const Call& c, SDL_Surface* pixels) {
    switch (c.kind) {
    case Kind::Clear:
        SDL_RenderSetClipRect(r, nullptr); // as Graphics::Clear does
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderClear(r);
        break;
    case Kind::Clip:
        SDL_RenderSetClipRect(r, &c.rect);
        break;
    case Kind::NoClip:
        SDL_RenderSetClipRect(r, nullptr);
        break;
    case Kind::Fill:
        if (pixels && c.blend == SDL_BLENDMODE_BLEND && BlendFill(r, pixels, c.dst, c.color)) break;
        SDL_SetRenderDrawBlendMode(r, c.blend);
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(r, &c.dst);
        break;
    case Kind::Copy:
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        SDL_SetTextureBlendMode(c.texture, c.blend);
        // The same SDL call as the frame made (the plain copy has its own, faster path).
        if (c.angle == 0 && c.flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(r, c.texture, c.whole ? nullptr : &c.rect, &c.dst);
        else
            SDL_RenderCopyExF(r, c.texture, c.whole ? nullptr : &c.rect, &c.dst, c.angle, nullptr, c.flip);
        break;
    case Kind::Geometry:
        if (c.texture) {
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
        }
        SDL_RenderGeometry(r, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                           c.indices.empty() ? nullptr : c.indices.data(),
                           static_cast<int>(c.indices.size()));
        break;
    }
}

void ReplayInside(const DrawRecording& frame, const SDL_Rect& area,
                  const std::function<void(const Call&)>& run) {
    // The clip in force is the frame's own cut to `area`; nothing is drawn while that is empty.
    SDL_Rect clip = area;
    bool open = true;
    Call clipCall;
    clipCall.kind = Kind::Clip;
    auto setClip = [&](const SDL_Rect* own) {
        open = own ? SDL_IntersectRect(own, &area, &clip) == SDL_TRUE : (clip = area, true);
        if (!open) return;
        clipCall.rect = clip;
        run(clipCall);
    };
    setClip(nullptr);
    for (const Call& c : frame.calls) {
        switch (c.kind) {
        case Kind::Clear: { // clearing ignores the clip: inside `area` it is an opaque fill
            setClip(nullptr);
            Call fill;
            fill.kind = Kind::Fill;
            fill.blend = SDL_BLENDMODE_NONE;
            fill.color = c.color;
            fill.dst = {float(area.x), float(area.y), float(area.w), float(area.h)};
            run(fill);
            break;
        }
        case Kind::Clip:
            setClip(&c.rect);
            break;
        case Kind::NoClip:
            setClip(nullptr);
            break;
        default:
            if (!open) break;
            if (std::optional<SDL_Rect> b = Bounds(c); b && SDL_HasIntersection(&*b, &clip)) run(c);
            break;
        }
    }
    Call noClip;
    noClip.kind = Kind::NoClip;
    run(noClip);
}

} // namespace engine::platform
