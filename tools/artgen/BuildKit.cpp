/*
 * Sets up the drawing context of a building picture, merges its layers at the end, and supplies
 * the architectural parts drawn in between. Solid shapes collect in the body image and glows or
 * smoke in the fx image, both reached through the Iso painter held by the context. Parts are
 * painted back to front with no depth test, so the order of calls decides what hides what. Finish
 * runs last, because shadow, halo and outline need the complete body.
 */
#include "BuildKit.h"

#include "Art.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {
// Largest half footprint per class: the picture's bottom edge limits how far the front corner may reach.
float FootFor(int cls) {
    switch (cls) {
    case 1:
        return 0.92f;
    case 2:
    case 3:
        return 0.72f;
    default:
        return 0.56f;
    }
}
} // namespace

// Members initialise in declaration order, so body and fx have to stay declared before p, which is
// built from them. The shadow is 85% of the foot: class 1 gives 0.92 and 0.782.
Ctx::Ctx(int lvl, int klass, int w, int h, float groundY)
    : level(lvl), cls(klass), body(w, h), fx(w, h), p(body, fx, {static_cast<float>(w) * 0.5f, groundY}),
      foot(FootFor(klass)), shadow(FootFor(klass) * 0.85f) {}

// Stacks the layers from the bottom up: shadow, halo for specials, outline, body, fx. The result
// goes into a new image, so the context's own layers are left as drawn.
Image Finish(Ctx& c) {
    const int w = c.body.Width(), h = c.body.Height();
    Image out(w, h);
    // Soft contact shadow, pushed a little to the lower right (the light is upper left).
    Image shadow(w, h);
    // Shares the origin of the main painter, so the shadow lands under the building's own ground
    // point.
    Iso sp(shadow, shadow, c.p.Origin());
    float s = c.shadow;
    sp.FlatPoly({{-s + 0.08f, -s, 0}, {s + 0.08f, -s, 0}, {s + 0.08f, s, 0}, {-s + 0.08f, s, 0}},
                Hex(0x13210e, 0.32f));
    BoxBlur(shadow, 2);
    BoxBlur(shadow, 2);
    out.Draw(shadow, 0, 0);
    // Lies below the outline and body, so an opaque building covers all but the part that spreads
    // past its silhouette.
    if (c.special) out.Draw(BlurAlpha(c.body, 7.0f, Hex(0xffd75e, 0.85f)), 0, 0);
    out.Draw(Outline(c.body, 1.25f, Hex(0x2a1d2b, 0.92f)), 0, 0);
    out.Draw(c.body, 0, 0);
    // Comes last so glows and smoke lie over the building; the outline is taken from body alone,
    // so they get no dark rim.
    out.Draw(c.fx, 0, 0);
    return out;
}

// Lights the colour by the face normal instead of the polygon's own, so a patch gets the same
// light as the wall it sits on. Pass an unlit colour.
void FacePoly(Iso& p, const Face& f, const std::vector<Vec2>& st, Rgba c, float edge) {
    std::vector<Vec3> pts;
    for (const Vec2& q : st)
        pts.push_back(f.At(q.x, q.y));
    p.FlatPoly(pts, Shade(c, Iso::Light(f.normal)), edge);
}

// The pixel radius becomes a separate fraction for each axis, which keeps the disc from stretching
// with the face: on a face 40 px wide and 20 px high, 4 px is 0.1 in s and 0.2 in t. The floor of
// 1 px prevents division by zero.
void FaceDisc(Iso& p, const Face& f, float s, float t, float rPx, Rgba c) {
    float rs = rPx / std::max(1.0f, p.FaceWidthPx(f)), rt = rPx / std::max(1.0f, p.FaceHeightPx(f));
    std::vector<Vec2> st;
    for (int i = 0; i < 28; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / 28.0f;
        st.push_back({s + std::cos(a) * rs, t + std::sin(a) * rt});
    }
    FacePoly(p, f, st, c);
}

// The rim is a larger disc drawn first, so 1.3 px of it shows around the dial. Hand lengths are
// shares of the dial radius, so they scale with the clock.
void FaceClock(Iso& p, const Face& f, float s, float t, float rPx, Rgba rim) {
    FaceDisc(p, f, s, t, rPx + 1.3f, rim);
    FaceDisc(p, f, s, t, rPx, Hex(0xfbf6e6));
    float rs = rPx / std::max(1.0f, p.FaceWidthPx(f)), rt = rPx / std::max(1.0f, p.FaceHeightPx(f));
    Rgba hand = Hex(0x2a2430);
    p.FaceLine(f, s, t, s, t + rt * 0.75f, 0.9f, hand);
    p.FaceLine(f, s, t, s + rs * 0.5f, t - rt * 0.1f, 0.9f, hand);
}

// Rows are measured up from the foot of the face, and everyPx must be above zero because the loop
// advances by it. The 0.5 px margin keeps a line off the top edge: at height 18 and spacing 6,
// lines fall at 6 and 12 only.
void Courses(Iso& p, const Face& f, float everyPx, Rgba c, float width, bool bricks) {
    float h = p.FaceHeightPx(f), w = p.FaceWidthPx(f);
    if (h < 1 || w < 1) return;
    int row = 0;
    for (float z = everyPx; z < h - 0.5f; z += everyPx, ++row) {
        float t = z / h;
        p.FaceLine(f, 0, t, 1, t, width, c);
        if (!bricks) continue;
        // Joints sit 7 px apart and fill the row just below the line. Odd rows start half a step
        // in, so joints of neighbouring rows do not line up: on a 35 px face, even rows start at
        // 0.2 and odd rows at 0.1.
        float step = 7.0f / w, t0 = (z - everyPx) / h;
        for (float s = (row % 2 ? step * 0.5f : step); s < 1.0f; s += step)
            p.FaceLine(f, s, t0, s, t, width * 0.8f, WithAlpha(c, c.a * 0.7f));
    }
}

// Each column stands in the middle of one of n equal cells: from 0 to 1 with n = 4, the centres
// are 0.125, 0.375, 0.625 and 0.875. Base and capital take 2 px each, so z1 - z0 must exceed 4 to
// leave a shaft.
void Columns(Iso& p, bool leftFace, float fixed, float a, float b, int n, float z0, float z1, float r,
             Rgba c) {
    // Square wants ground units while r is in pixels; this converts, matching kUnit in Iso.cpp.
    // With r = 4 the block's half side is 6 px, about 0.133 units.
    const float unit = 1.0f / 45.25f;
    for (int i = 0; i < n; ++i) {
        float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        float along = a + (b - a) * t;
        float u = leftFace ? along : fixed, v = leftFace ? fixed : along;
        p.BoxShape(Square(u, v, r * 1.5f * unit, z0, z0 + 2.0f), c, 0.3f);
        p.Cylinder(u, v, z0 + 2.0f, z1 - 2.0f, r, c);
        p.BoxShape(Square(u, v, r * 1.5f * unit, z1 - 2.0f, z1), c, 0.3f);
    }
}

// Paints the back row, both sides, then the front row, so nearer merlons cover farther ones. The
// back row owns the two rear corners and the sides own the front ones, so the last loop skips its
// ends and no corner is drawn twice.
void Crenels(Iso& p, const Box& b, float h, float size, Rgba c) {
    auto merlon = [&](float u, float v) { p.BoxShape(Square(u, v, size * 0.5f, b.z1, b.z1 + h), c, 0.35f); };
    float hs = size * 0.5f;
    int nu = std::max(2, static_cast<int>((b.u1 - b.u0) / (size * 2.0f))),
        nv = std::max(2, static_cast<int>((b.v1 - b.v0) / (size * 2.0f)));
    auto along = [&](float a0, float a1, int n, int k) {
        // Insets both ends by half a merlon, so the first and last sit flush with the box: over a
        // side of 1 with size 0.125 and n = 4, centres run from 0.0625 to 0.9375.
        return a0 + hs + (a1 - a0 - size) * static_cast<float>(k) / static_cast<float>(n);
    };
    for (int k = 0; k <= nu; ++k)
        merlon(along(b.u0, b.u1, nu, k), b.v0 + hs);
    for (int k = 1; k <= nv; ++k)
        merlon(b.u0 + hs, along(b.v0, b.v1, nv, k));
    for (int k = 1; k <= nv; ++k)
        merlon(b.u1 - hs, along(b.v0, b.v1, nv, k));
    for (int k = 1; k < nu; ++k)
        merlon(along(b.u0, b.u1, nu, k), b.v1 - hs);
}

// The angle runs from pi down to 0, so strips go from the far side over the crown to the near side
// and cover each other correctly. They have no edge lines, which would show as ribs; the
// viewer-facing end cap is drawn last.
void VaultRoof(Iso& p, const Box& b, float h, bool alongU, Rgba c) {
    constexpr int kSeg = 14;
    std::vector<Vec3> cap;
    for (int k = 0; k < kSeg; ++k) {
        float a0 = kPi * (1.0f - static_cast<float>(k) / kSeg),
              a1 = kPi * (1.0f - static_cast<float>(k + 1) / kSeg);
        float z0 = b.z1 + h * std::sin(a0), z1 = b.z1 + h * std::sin(a1);
        if (alongU) {
            float hv = (b.v1 - b.v0) * 0.5f, v0 = b.Vm() + hv * std::cos(a0), v1 = b.Vm() + hv * std::cos(a1);
            p.Poly({{b.u0, v0, z0}, {b.u1, v0, z0}, {b.u1, v1, z1}, {b.u0, v1, z1}}, c, 0.0f);
        } else {
            float hu = (b.u1 - b.u0) * 0.5f, u0 = b.Um() + hu * std::cos(a0), u1 = b.Um() + hu * std::cos(a1);
            p.Poly({{u0, b.v0, z0}, {u0, b.v1, z0}, {u1, b.v1, z1}, {u1, b.v0, z1}}, c, 0.0f);
        }
    }
    for (int k = 0; k <= kSeg; ++k) {
        float a = kPi * static_cast<float>(k) / kSeg;
        float z = b.z1 + h * std::sin(a);
        if (alongU)
            cap.push_back({b.u1, b.Vm() + (b.v1 - b.v0) * 0.5f * std::cos(a), z});
        else
            cap.push_back({b.Um() + (b.u1 - b.u0) * 0.5f * std::cos(a), b.v1, z});
    }
    p.Poly(cap, Shade(c, 0.92f), 0.45f);
}

// The cloth runs out along the face normal by depth, in ground units, and drops 5 px on the way.
// Each stripe then gets a 2.5 px flap hanging from its outer edge.
void Awning(Iso& p, const Face& f, float s0, float s1, float t, float depth, Rgba a, Rgba b, int stripes) {
    Vec3 out = f.normal * depth + Vec3{0, 0, -5.0f};
    for (int i = 0; i < stripes; ++i) {
        float sa = s0 + (s1 - s0) * static_cast<float>(i) / static_cast<float>(stripes);
        float sb = s0 + (s1 - s0) * static_cast<float>(i + 1) / static_cast<float>(stripes);
        Rgba c = i % 2 ? b : a;
        Vec3 w0 = f.At(sa, t), w1 = f.At(sb, t);
        p.Poly({w0, w1, w1 + out, w0 + out}, c, 0.3f);
        p.Poly({w0 + out, w1 + out, w1 + out + Vec3{0, 0, -2.5f}, w0 + out + Vec3{0, 0, -2.5f}},
               Shade(c, 0.9f), 0.0f);
    }
}

// Each step keeps its back edge and loses depth at the front: with n = 4 the depths are 1, 0.75,
// 0.5 and 0.25 of the box. Going from the bottom up lets the higher step cover the one below. The
// box's z1 is not used.
void Steps(Iso& p, const Box& front, int n, float rise, bool leftFace, Rgba c) {
    for (int i = 0; i < n; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(n);
        Box s = front;
        if (leftFace)
            s.v1 = front.v1 - (front.v1 - front.v0) * k;
        else
            s.u1 = front.u1 - (front.u1 - front.u0) * k;
        s.z0 = front.z0 + rise * static_cast<float>(i);
        s.z1 = s.z0 + rise;
        p.BoxShape(s, c, 0.3f);
    }
}

// The posts value counts the gaps, so one more upright than that is drawn, and it must not be zero
// because it divides s.
void Railing(Iso& p, const Face& f, float t, float hPx, Rgba c, int posts) {
    float ht = hPx / std::max(1.0f, p.FaceHeightPx(f));
    Rgba lit = Shade(c, Iso::Light(f.normal));
    for (int i = 0; i <= posts; ++i) {
        float s = static_cast<float>(i) / static_cast<float>(posts);
        p.FaceLine(f, s, t, s, t + ht, 0.7f, lit);
    }
    p.FaceLine(f, 0, t + ht, 1, t + ht, 1.0f, lit);
}

// Traces the full top outline but only the two near bottom edges and three uprights; the other
// three edges lie behind the box.
void NeonEdges(Iso& p, const Box& b, Rgba c, float width) {
    p.NeonLine(
        {{b.u0, b.v0, b.z1}, {b.u1, b.v0, b.z1}, {b.u1, b.v1, b.z1}, {b.u0, b.v1, b.z1}, {b.u0, b.v0, b.z1}},
        c, width);
    p.NeonLine({{b.u0, b.v1, b.z0}, {b.u1, b.v1, b.z0}, {b.u1, b.v0, b.z0}}, c, width);
    p.NeonLine({{b.u1, b.v1, b.z0}, {b.u1, b.v1, b.z1}}, c, width);
    p.NeonLine({{b.u0, b.v1, b.z0}, {b.u0, b.v1, b.z1}}, c, width);
    p.NeonLine({{b.u1, b.v0, b.z0}, {b.u1, b.v0, b.z1}}, c, width);
}

// Only the foot is projected; trunk and leaves are then built in screen pixels, where a smaller y
// is higher.
void Palm(Iso& p, float u, float v, float h) {
    Vec2 base = p.P(u, v, 0);
    std::vector<Vec2> trunk;
    for (int i = 0; i <= 6; ++i) {
        float t = static_cast<float>(i) / 6.0f;
        trunk.push_back({base.x + std::sin(t * 1.6f) * h * 0.12f, base.y - t * h});
    }
    StrokeLine(p.Img(), trunk, 2.4f, Hex(0x8a6239));
    Vec2 top = trunk.back();
    for (int i = 0; i < 6; ++i) {
        // Fans the six leaves evenly about straight up, from about -179 to -1 degrees. The 0.35 *
        // len added to the tip below makes them droop.
        float a = -kPi * 0.5f + (static_cast<float>(i) - 2.5f) * 0.62f;
        float len = h * 0.42f;
        Vec2 tip{top.x + std::cos(a) * len * 1.1f, top.y + std::sin(a) * len * 0.55f + len * 0.35f};
        Vec2 mid{top.x + std::cos(a) * len * 0.6f, top.y + std::sin(a) * len * 0.5f - 1.5f};
        Vec2 side{-(mid.y - top.y), mid.x - top.x};
        // The small addend keeps the division finite if the leaf has no length.
        float sl = std::hypot(side.x, side.y) + 1e-3f;
        side = side * (2.2f / sl);
        FillPath(p.Img(), {{top, mid + side, tip, mid - side}}, i % 2 ? Hex(0x3f9a45) : Hex(0x58b54f));
    }
}

void Lamp(Iso& p, float u, float v, float h, Rgba light) {
    p.Pole({u, v, 0}, h, Hex(0x3b3b46), 1.1f);
    Vec2 top = p.P(u, v, h);
    FillPath(p.Img(), {Circle(top, 1.6f, 12)}, light);
    p.Glow(top, 5.0f, light, 0.7f);
}

} // namespace artgen
