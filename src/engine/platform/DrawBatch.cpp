#include "engine/platform/DrawBatch.h"

#include "engine/Log.h"
#include "engine/platform/Atlas.h"
#include "engine/platform/FrameDiff.h"

#include <cmath>

namespace engine::platform {

namespace {

using Kind = DrawRecording::Kind;

bool Same(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

} // namespace

void DrawBatch::ApplyClip() {
    if (clipKnown_ && Same(clip_, applied_)) return;
    Flush();
    SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
    applied_ = clip_;
    clipKnown_ = true;
}

void DrawBatch::Join(SDL_Texture* t, SDL_BlendMode blend) {
    if (!clipKnown_ || !Same(clip_, applied_)) ApplyClip();
    if (!vertices_.empty() && (t != texture_ || blend != blend_)) Flush();
    texture_ = t;
    blend_ = blend;
}

void DrawBatch::Quad(const SDL_FPoint (&p)[4], SDL_Color color, float u0, float v0, float u1, float v1) {
    const int base = static_cast<int>(vertices_.size());
    // Corners in SDL's own order for a copy: top-left, top-right, bottom-left, bottom-right.
    vertices_.push_back({p[0], color, {u0, v0}});
    vertices_.push_back({p[1], color, {u1, v0}});
    vertices_.push_back({p[2], color, {u0, v1}});
    vertices_.push_back({p[3], color, {u1, v1}});
    for (int i : {0, 1, 2, 1, 3, 2})
        indices_.push_back(base + i);
}

void DrawBatch::Run(const DrawRecording::Call& c) {
    switch (c.kind) {
    case Kind::Clear:
        Flush();
        clip_.reset();
        ApplyClip();
        SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderClear(renderer_);
        ++draws_;
        return;
    case Kind::Clip:
        if (c.rect.x <= 0 && c.rect.y <= 0 && c.rect.x + c.rect.w >= width_ && c.rect.y + c.rect.h >= height_)
            clip_.reset(); // the whole target: the same as none
        else
            clip_ = c.rect;
        return;
    case Kind::NoClip:
        clip_.reset();
        return;
    case Kind::Fill: {
        // An opaque fill blended is the same fill: alpha 255 leaves nothing of what was under it.
        std::optional<Atlas::Solid> solid = atlas_ ? atlas_->SolidOn(texture_) : std::nullopt;
        if (!solid || (c.blend != SDL_BLENDMODE_BLEND && c.color.a != 255)) {
            Flush();
            ApplyClip();
            RunCall(renderer_, c);
            ++draws_;
            return;
        }
        Join(solid->page, SDL_BLENDMODE_BLEND);
        const SDL_FRect& d = c.dst;
        SDL_FPoint p[4] = {{d.x, d.y}, {d.x + d.w, d.y}, {d.x, d.y + d.h}, {d.x + d.w, d.y + d.h}};
        Quad(p, c.color, solid->u, solid->v, solid->u, solid->v);
        return;
    }
    case Kind::Copy: {
        int tw = 0, th = 0;
        if (!c.texture || SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0)
            return;
        SDL_Rect s = c.whole ? SDL_Rect{0, 0, tw, th} : c.rect;
        Join(c.texture, c.blend);
        float u0 = float(s.x) / float(tw), u1 = float(s.x + s.w) / float(tw);
        const float v0 = float(s.y) / float(th), v1 = float(s.y + s.h) / float(th);
        if (c.flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
        const SDL_FRect& d = c.dst;
        if (c.angle == 0) {
            SDL_FPoint p[4] = {{d.x, d.y}, {d.x + d.w, d.y}, {d.x, d.y + d.h}, {d.x + d.w, d.y + d.h}};
            Quad(p, c.color, u0, v0, u1, v1);
            return;
        }
        // Turned about the centre of `dst`, clockwise on screen, as SDL turns a copy.
        const float cx = d.w / 2, cy = d.h / 2;
        const float a = float(M_PI / 180.0 * c.angle);
        const float sn = std::sin(a), cs = std::cos(a);
        SDL_FPoint p[4];
        const float xs[2] = {-cx, d.w - cx}, ys[2] = {-cy, d.h - cy};
        for (int i = 0; i < 4; ++i) {
            const float x = xs[i & 1], y = ys[i >> 1];
            p[i] = {cs * x - sn * y + d.x + cx, sn * x + cs * y + d.y + cy};
        }
        Quad(p, c.color, u0, v0, u1, v1);
        return;
    }
    case Kind::Geometry: {
        Join(c.texture, SDL_BLENDMODE_BLEND);
        const int base = static_cast<int>(vertices_.size());
        vertices_.insert(vertices_.end(), c.vertices.begin(), c.vertices.end());
        if (c.indices.empty()) {
            for (int i = 0; i < static_cast<int>(c.vertices.size()); ++i)
                indices_.push_back(base + i);
        } else {
            for (int i : c.indices)
                indices_.push_back(base + i);
        }
        return;
    }
    }
}

void DrawBatch::Flush() {
    if (vertices_.empty()) return;
    if (texture_) {
        SDL_SetTextureColorMod(texture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture_, 255);
        SDL_SetTextureBlendMode(texture_, blend_);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, blend_);
    }
    if (SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size())) != 0)
        log::Warn("batch not drawn: {}", SDL_GetError());
    ++draws_;
    vertices_.clear();
    indices_.clear();
}

} // namespace engine::platform
