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
// Rectangles nearer than this are drawn as one; more than kMaxRects, or more than this share of the
// target, and the whole frame is drawn.
constexpr int kMergeGap = 16;
constexpr std::size_t kMaxRects = 8;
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

bool Near(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w + kMergeGap && b.x <= a.x + a.w + kMergeGap && a.y <= b.y + b.h + kMergeGap &&
           b.y <= a.y + a.h + kMergeGap;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

} // namespace

FrameChange ChangedBetween(const DrawRecording& older, const DrawRecording& newer,
                           std::span<SDL_Texture* const> fresh, int width, int height) {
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
        return c.texture && std::find(fresh.begin(), fresh.end(), c.texture) != fresh.end();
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
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t p = 0; p < rects.size() && !merged; ++p)
            for (std::size_t q = p + 1; q < rects.size() && !merged; ++q)
                if (Near(rects[p], rects[q])) {
                    rects[p] = Union(rects[p], rects[q]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(q));
                    merged = true;
                }
    }
    double area = 0;
    for (const SDL_Rect& r : rects)
        area += double(r.w) * r.h;
    if (rects.size() > kMaxRects || area > kMaxShare * width * height) {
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

void ReplayInside(SDL_Renderer* r, const DrawRecording& frame, const SDL_Rect& area, SDL_Surface* pixels) {
    // The clip in force is the frame's own cut to `area`; nothing is drawn while that is empty.
    SDL_Rect clip = area;
    bool open = true;
    auto setClip = [&](const SDL_Rect* own) {
        open = own ? SDL_IntersectRect(own, &area, &clip) == SDL_TRUE : (clip = area, true);
        if (open) SDL_RenderSetClipRect(r, &clip);
    };
    setClip(nullptr);
    for (const Call& c : frame.calls) {
        switch (c.kind) {
        case Kind::Clear: // clearing ignores the clip: inside `area` it is an opaque fill
            setClip(nullptr);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRect(r, &area);
            break;
        case Kind::Clip:
            setClip(&c.rect);
            break;
        case Kind::NoClip:
            setClip(nullptr);
            break;
        default:
            if (!open) break;
            if (std::optional<SDL_Rect> b = Bounds(c); b && SDL_HasIntersection(&*b, &clip))
                RunCall(r, c, pixels);
            break;
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
}

} // namespace engine::platform
