/*
 * Paints lit solids, roofs, windows and small props in an isometric view straight onto a 2D image.
 * Points in ground units plus a pixel height are projected by P, filled as polygons and shaded by
 * a fixed light that depends on the surface normal. Flat shapes go through Poly, Wall or FlatPoly,
 * while round ones go through Lathe, which works out a normal for each pixel. Nothing is sorted by
 * depth, so callers must paint far shapes before near ones. Solid paint lands in img_, while
 * glows, halos and smoke land in fx_, a separate layer.
 */
#include "Iso.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// One ground unit is 45.25 true pixels; screen heights are true heights times cos 30°.
constexpr float kUnit = 45.2548f;
constexpr float kRise = 0.8660254f;

// Brings ground and height to one scale; without it normals would lean wrongly, since u and v are
// in tiles and z in screen pixels.
Vec3 True(Vec3 p) {
    return {p.u * kUnit, p.v * kUnit, p.z / kRise};
}

// An outline is the shape's own colour at 45% brightness, with strength used as its alpha.
Rgba EdgeOf(Rgba c, float strength) {
    return WithAlpha(Shade(c, 0.45f), strength);
}

} // namespace

Box Square(float uc, float vc, float half, float z0, float z1) {
    return {uc - half, uc + half, vc - half, vc + half, z0, z1};
}

// Coordinates run from 0 to 1 across the face. Values outside that range extend its plane.
Vec3 Face::At(float ss, float tt) const {
    return o + s * ss + t * tt;
}

// The left face ends at s = 1 on the near corner (u1, v1), and the right face begins there at s =
// 0, so details can continue around the corner. In both, t = 0 is the foot.
Face LeftFace(const Box& b) {
    return {{b.u0, b.v1, b.z0}, {b.u1 - b.u0, 0, 0}, {0, 0, b.z1 - b.z0}, {0, 1, 0}};
}
Face RightFace(const Box& b) {
    return {{b.u1, b.v1, b.z0}, {0, b.v0 - b.v1, 0}, {0, 0, b.z1 - b.z0}, {1, 0, 0}};
}
Face TopFace(const Box& b) {
    return {{b.u0, b.v0, b.z1}, {b.u1 - b.u0, 0, 0}, {0, b.v1 - b.v0, 0}, {0, 0, 1}};
}

// A level top gets 1.05, the left face 0.93 and the right face 0.68. The normal may have any
// length; a zero one, from a polygon without area, gives neutral light.
float Iso::Light(Vec3 n) {
    float len = std::sqrt(n.u * n.u + n.v * n.v + n.z * n.z);
    if (len < 1e-6f) return 1.0f;
    return 0.80f + (0.25f * n.z + 0.13f * n.v - 0.12f * n.u) / len;
}

Vec3 Iso::Normal(const std::vector<Vec3>& pts) {
    // Newell's method in true proportions, turned toward the viewer.
    Vec3 n{};
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec3 a = True(pts[i]), b = True(pts[(i + 1) % pts.size()]);
        n.u += (a.v - b.v) * (a.z + b.z);
        n.v += (a.z - b.z) * (a.u + b.u);
        n.z += (a.u - b.u) * (a.v + b.v);
    }
    // The sign of the dot product with the direction (1, 1, 0.81) decides the flip, so callers may
    // list corners in either winding. The length is left as it is, because Light divides by it.
    if (n.u + n.v + n.z * 0.81f < 0) n = n * -1.0f;
    return n;
}

// Paints the colour as given, so callers light it first. An edge of 0 draws no outline, which
// suits pieces that must join without a seam.
void Iso::FlatPoly(const std::vector<Vec3>& pts, Rgba c, float edge) {
    Contour ct;
    for (const Vec3& p : pts)
        ct.push_back(P(p));
    FillPath(img_, {ct}, c);
    if (edge > 0) StrokeLine(img_, ct, 0.9f, EdgeOf(c, edge), true);
}

// Lights the colour by the polygon's own orientation; one that is already lit would be lit again.
void Iso::Poly(const std::vector<Vec3>& pts, Rgba c, float edge) {
    FlatPoly(pts, Lit(c, Normal(pts)), edge);
}

void Iso::Wall(const Face& f, Rgba wall, float edge) {
    Vec2 o = P(f.o), sEnd = P(f.o + f.s);
    float sx = sEnd.x - o.x, sy = sEnd.y - o.y;
    float h = f.t.z;
    Rgba base = Lit(wall, f.normal);
    // Darker toward the foot of the wall: reads as contact shadow.
    Paint paint = [=](float x, float y) {
        // Finds how far along the wall this column lies, then the height of the sloping base line
        // there, so the shade follows the foot of the wall and not the screen's horizontal.
        float s = sx != 0 ? (x - o.x) / sx : 0.0f;
        float up = (o.y + s * sy) - y;
        // Brightness climbs from 0.88 at the foot to 1 over 18 px, or over the whole height of a
        // lower wall. On a 40 px wall, 9 px up gives 0.94.
        float k = 0.88f + 0.12f * std::clamp(up / std::min(18.0f, std::max(h, 1.0f)), 0.0f, 1.0f);
        return Shade(base, k);
    };
    Contour ct = {P(f.At(0, 0)), P(f.At(1, 0)), P(f.At(1, 1)), P(f.At(0, 1))};
    FillPath(img_, {ct}, paint);
    if (edge > 0) StrokeLine(img_, ct, 0.9f, EdgeOf(base, edge), true);
}

void Iso::BoxShape(const Box& b, Rgba wall, Rgba top, float edge) {
    Wall(LeftFace(b), wall, edge);
    Wall(RightFace(b), wall, edge);
    Poly({{b.u0, b.v0, b.z1}, {b.u1, b.v0, b.z1}, {b.u1, b.v1, b.z1}, {b.u0, b.v1, b.z1}}, top, edge);
}

// Wraps a strip around the two near sides between heights z0 and z1, which are absolute and not
// relative to the box.
void Iso::Band(const Box& b, float z0, float z1, float grow, Rgba c) {
    Box o{b.u0 - grow, b.u1 + grow, b.v0 - grow, b.v1 + grow, z0, z1};
    Wall(LeftFace(o), c, 0.35f);
    Wall(RightFace(o), c, 0.35f);
    // The L-shaped ledge between the widened outline and the box. With no growth it would have no
    // area.
    if (grow > 0)
        Poly({{o.u0, o.v1, z1},
              {o.u1, o.v1, z1},
              {o.u1, o.v0, z1},
              {b.u1, b.v0, z1},
              {b.u1, b.v1, z1},
              {b.u0, b.v1, z1}},
             c, 0.3f);
}

void Iso::FaceQuad(const Face& f, float s0, float s1, float t0, float t1, Rgba c, float edge) {
    FlatPoly({f.At(s0, t0), f.At(s1, t0), f.At(s1, t1), f.At(s0, t1)}, c, edge);
}

void Iso::FaceLine(const Face& f, float s0, float t0, float s1, float t1, float width, Rgba c) {
    StrokeLine(img_, {P(f.At(s0, t0)), P(f.At(s1, t1))}, width, c);
}

float Iso::FaceWidthPx(const Face& f) const {
    Vec2 a = P(f.o), b = P(f.o + f.s);
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The z of a face is already in screen pixels. For a top face this is 0, which is why users of the
// value put a floor of 1 under it.
float Iso::FaceHeightPx(const Face& f) const {
    return f.t.z;
}

// Splits the given area into equal cells and centres one window in each across s. Rows fill from
// the bottom up; cols and rows must be above zero to draw anything.
void Iso::Windows(const Face& f, int cols, int rows, float t0, float t1, const WindowStyle& st, float s0,
                  float s1) {
    const float light = Light(f.normal);
    const float cw = (s1 - s0) / static_cast<float>(cols), ch = (t1 - t0) / static_cast<float>(rows);
    const float px = 1.0f / std::max(1.0f, FaceWidthPx(f));  // one pixel in s
    const float pt = 1.0f / std::max(1.0f, FaceHeightPx(f)); // one pixel in t
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            float cs0 = s0 + cw * static_cast<float>(i), ct0 = t0 + ch * static_cast<float>(j);
            float ws = cw * st.fillS, wt = ch * st.fillT;
            float a0 = cs0 + (cw - ws) * 0.5f, a1 = a0 + ws;
            // Leaves 45% of the spare height below and 55% above, so windows sit slightly low:
            // with a cell of 0.5 and fillT 0.6, that is 0.09 below and 0.11 above.
            float b0 = ct0 + (ch - wt) * 0.45f, b1 = b0 + wt;
            bool lit =
                Hash01(st.seed, static_cast<uint32_t>(i), static_cast<uint32_t>(j + rows * 31)) < st.litShare;
            Rgba glass = lit ? st.lit : st.glass;
            // A lit pane shines by itself and ignores the side it faces; frames and dark glass
            // take the wall's light.
            Rgba glassLit = Shade(glass, lit ? 1.0f : light);
            Rgba frame = Shade(st.frame, light);
            switch (st.kind) {
            case Window::Glass: {
                FaceQuad(f, a0, a1, b0, b1, glassLit);
                // A diagonal sheen across the pane.
                FlatPoly({f.At(a0, b1 - (b1 - b0) * 0.15f), f.At(a0 + (a1 - a0) * 0.35f, b1),
                          f.At(a0 + (a1 - a0) * 0.6f, b1), f.At(a0, b1 - (b1 - b0) * 0.55f)},
                         WithAlpha(Hex(0xffffff), lit ? 0.15f : 0.35f));
                FaceLine(f, a0, b0, a1, b0, 0.8f, WithAlpha(frame, 0.8f));
                break;
            }
            case Window::Neon: {
                FaceQuad(f, a0, a1, b0, b1, glassLit);
                FaceLine(f, a0, b0, a1, b0, 0.9f, st.frame);
                FaceLine(f, a0, b1, a1, b1, 0.9f, WithAlpha(st.frame, 0.6f));
                break;
            }
            case Window::Slit: {
                // The frame is a larger quad painted first, so 1 px of it remains around the
                // glass.
                FaceQuad(f, a0 - px, a1 + px, b0 - pt, b1 + pt, frame);
                FaceQuad(f, a0, a1, b0, b1, glassLit);
                break;
            }
            case Window::Arched: {
                // Rectangle plus a half ellipse in face space.
                std::vector<Vec3> pts;
                float rs = (a1 - a0) * 0.5f, mid = (a0 + a1) * 0.5f;
                // Turns the half width into face height so the arch is as tall as half its width:
                // on a face 40 px wide and 50 px high, 0.1 in s is 4 px, or 0.08 in t.
                float rt = rs * FaceWidthPx(f) / std::max(1.0f, FaceHeightPx(f));
                float top = b1 - rt;
                // Builds the outline from the two lower corners and an arc going from right to
                // left. Calling it with a growth of 1.2 px and then 0 leaves an even frame around
                // the glass.
                auto arch = [&](float grow, Rgba c) {
                    pts.clear();
                    pts.push_back(f.At(a0 - grow * px, b0 - grow * pt));
                    pts.push_back(f.At(a1 + grow * px, b0 - grow * pt));
                    for (int k = 0; k <= 10; ++k) {
                        float ang = kPi * static_cast<float>(k) / 10.0f;
                        pts.push_back(f.At(mid + std::cos(ang) * (rs + grow * px),
                                           top + std::sin(ang) * (rt + grow * pt)));
                    }
                    FlatPoly(pts, c);
                };
                arch(1.2f, frame);
                arch(0.0f, glassLit);
                FaceLine(f, mid, b0, mid, top, 0.8f, WithAlpha(frame, 0.9f));
                if (st.sill)
                    FaceQuad(f, a0 - 1.5f * px, a1 + 1.5f * px, b0 - 2.0f * pt, b0 - 0.5f * pt, frame);
                break;
            }
            // Handles the remaining kinds with a framed pane and a centre bar; Cottage adds the
            // crossbar.
            default: {
                FaceQuad(f, a0 - 1.2f * px, a1 + 1.2f * px, b0 - 1.2f * pt, b1 + 1.2f * pt, frame);
                FaceQuad(f, a0, a1, b0, b1, glassLit);
                if (!lit)
                    FlatPoly(
                        {f.At(a0, b1), f.At(a0 + (a1 - a0) * 0.45f, b1), f.At(a0, b1 - (b1 - b0) * 0.5f)},
                        WithAlpha(Hex(0xffffff), 0.3f));
                FaceLine(f, (a0 + a1) * 0.5f, b0, (a0 + a1) * 0.5f, b1, 0.8f, frame);
                if (st.kind == Window::Cottage)
                    FaceLine(f, a0, (b0 + b1) * 0.5f, a1, (b0 + b1) * 0.5f, 0.8f, frame);
                if (st.shutters) {
                    Rgba sh = Shade(st.shutter, light);
                    // Each shutter is 42% of the pane and lies outside the frame, so fillS must
                    // leave room: at 0.5 a shutter takes 0.21 of the cell and 0.25 is free on each
                    // side.
                    float sw = (a1 - a0) * 0.42f;
                    FaceQuad(f, a0 - 1.2f * px - sw, a0 - 1.2f * px, b0, b1, sh, 0.3f);
                    FaceQuad(f, a1 + 1.2f * px, a1 + 1.2f * px + sw, b0, b1, sh, 0.3f);
                }
                if (st.sill)
                    FaceQuad(f, a0 - 2.0f * px, a1 + 2.0f * px, b0 - 2.4f * pt, b0 - 0.8f * pt,
                             Shade(frame, 0.9f));
                break;
            }
            }
            // The glow goes to fx_, which Finish lays over the body, so shapes painted later do
            // not cover it.
            if (lit && st.kind != Window::Neon) {
                Vec2 c = P(f.At((a0 + a1) * 0.5f, (b0 + b1) * 0.5f));
                Glow(c, std::max(3.0f, (b1 - b0) * FaceHeightPx(f) * 0.7f), WithAlpha(st.lit, 0.35f), 0.35f);
            }
        }
}

// The centre sc is a share of the face width, while the sizes are in pixels. The door stands at t
// = 0, and its frame grows only sideways and upward.
void Iso::Door(const Face& f, float sc, float widthPx, float heightPx, Rgba c, bool arched) {
    float ws = widthPx / std::max(1.0f, FaceWidthPx(f)) * 0.5f;
    float ht = heightPx / std::max(1.0f, FaceHeightPx(f));
    float px = 1.0f / std::max(1.0f, FaceWidthPx(f)), pt = 1.0f / std::max(1.0f, FaceHeightPx(f));
    float light = Light(f.normal);
    Rgba frame = Shade(Hex(0x3a2a20), light);
    auto shape = [&](float grow, Rgba col) {
        std::vector<Vec3> pts = {f.At(sc - ws - grow * px, 0), f.At(sc + ws + grow * px, 0)};
        if (arched) {
            float rt = (ws + grow * px) * FaceWidthPx(f) / std::max(1.0f, FaceHeightPx(f));
            for (int k = 0; k <= 10; ++k) {
                float ang = kPi * static_cast<float>(k) / 10.0f;
                pts.push_back(
                    f.At(sc + std::cos(ang) * (ws + grow * px), ht - rt + std::sin(ang) * rt + grow * pt));
            }
        } else {
            pts.push_back(f.At(sc + ws + grow * px, ht + grow * pt));
            pts.push_back(f.At(sc - ws - grow * px, ht + grow * pt));
        }
        FlatPoly(pts, col);
    };
    shape(1.2f, frame);
    shape(0.0f, Shade(c, light));
    FaceLine(f, sc, 0.02f, sc, ht * 0.85f, 0.6f, WithAlpha(Shade(c, 0.6f), 0.7f));
    Vec2 knob = P(f.At(sc + ws * 0.6f, ht * 0.45f));
    FillPath(img_, {Circle(knob, 0.9f, 10)}, Hex(0xf2cf5b));
}

// Paints the far slope, the visible gable and the near slope in an order that suits the ridge
// direction. The behind callback runs just before the near slope, so whatever it draws is partly
// hidden by that slope, as something standing behind the ridge should be. An empty callback is
// skipped.
void Iso::GableRoof(const Box& b, float height, bool ridgeAlongU, Rgba roof, Rgba gableWall, float over,
                    const std::function<void()>& behind) {
    float zt = b.z1 + height, z = b.z1;
    Rgba under = Shade(roof, 0.55f);
    auto slab = [&](std::vector<Vec3> pts) {
        // The roof's thickness: a dark copy a little lower.
        std::vector<Vec3> low = pts;
        for (Vec3& p : low)
            p.z -= 2.2f;
        // The lower copy is painted first, so only the 2.2 px strip below the slope stays visible.
        FlatPoly(low, under);
        Poly(pts, roof, 0.5f);
    };
    if (ridgeAlongU) {
        float vm = b.Vm(), ua = b.u0 - over, ub = b.u1 + over;
        slab({{ua, b.v0 - over, z}, {ub, b.v0 - over, z}, {ub, vm, zt}, {ua, vm, zt}});
        Poly({{b.u1, b.v1, z}, {b.u1, b.v0, z}, {b.u1, vm, zt}}, gableWall, 0.4f);
        if (behind) behind();
        slab({{ua, b.v1 + over, z}, {ub, b.v1 + over, z}, {ub, vm, zt}, {ua, vm, zt}});
        StrokeLine(img_, {P(ua, vm, zt), P(ub, vm, zt)}, 1.2f, Shade(roof, 1.25f));
    } else {
        float um = b.Um(), va = b.v0 - over, vb = b.v1 + over;
        // The gable goes before both slopes here, so their overhang can cover its upper edges.
        Poly({{b.u0, b.v1, z}, {b.u1, b.v1, z}, {um, b.v1, zt}}, gableWall, 0.4f);
        slab({{b.u0 - over, va, z}, {b.u0 - over, vb, z}, {um, vb, zt}, {um, va, zt}});
        if (behind) behind();
        slab({{b.u1 + over, va, z}, {b.u1 + over, vb, z}, {um, vb, zt}, {um, va, zt}});
        StrokeLine(img_, {P(um, va, zt), P(um, vb, zt)}, 1.2f, Shade(roof, 1.25f));
    }
}

// Insets are shares of the half width, measured after the overhang is added. Both at 1 make a
// pyramid, one at 1 makes a ridge, and 0 keeps that pair of sides upright. A roof 2 wide with
// insetU 0.5 has a top 1 wide.
void Iso::FrustumRoof(const Box& b, float height, float insetU, float insetV, Rgba roof, float over) {
    float u0 = b.u0 - over, u1 = b.u1 + over, v0 = b.v0 - over, v1 = b.v1 + over, z = b.z1,
          zt = b.z1 + height;
    // Clamping to 1 stops opposite top edges from crossing over.
    float hu = (u1 - u0) * 0.5f * std::clamp(insetU, 0.0f, 1.0f),
          hv = (v1 - v0) * 0.5f * std::clamp(insetV, 0.0f, 1.0f);
    float iu0 = u0 + hu, iu1 = u1 - hu, iv0 = v0 + hv, iv1 = v1 - hv;
    Rgba under = Shade(roof, 0.55f);
    auto slab = [&](std::vector<Vec3> pts) {
        std::vector<Vec3> low = pts;
        for (Vec3& p : low)
            p.z -= 2.2f;
        FlatPoly(low, under);
        Poly(pts, roof, 0.5f);
    };
    // Back slopes first, then the two facing the viewer.
    slab({{u0, v0, z}, {u1, v0, z}, {iu1, iv0, zt}, {iu0, iv0, zt}});
    slab({{u0, v0, z}, {u0, v1, z}, {iu0, iv1, zt}, {iu0, iv0, zt}});
    slab({{u1, v0, z}, {u1, v1, z}, {iu1, iv1, zt}, {iu1, iv0, zt}});
    slab({{u0, v1, z}, {u1, v1, z}, {iu1, iv1, zt}, {iu0, iv1, zt}});
    // A pyramid or ridge has no flat top, so the lid is drawn only when it has area both ways.
    if (iu1 - iu0 > 0.01f && iv1 - iv0 > 0.01f)
        Poly({{iu0, iv0, zt}, {iu1, iv0, zt}, {iu1, iv1, zt}, {iu0, iv1, zt}}, roof, 0.5f);
}

void Iso::Parapet(const Box& b, float height, float thick, Rgba c) {
    float z0 = b.z1, z1 = b.z1 + height;
    // Back walls show their inner faces, front walls their outer faces.
    BoxShape({b.u0, b.u1, b.v0, b.v0 + thick, z0, z1}, c, 0.35f);
    BoxShape({b.u0, b.u0 + thick, b.v0, b.v1, z0, z1}, c, 0.35f);
    BoxShape({b.u1 - thick, b.u1, b.v0, b.v1, z0, z1}, c, 0.35f);
    BoxShape({b.u0, b.u1, b.v1 - thick, b.v1, z0, z1}, c, 0.35f);
}

// Paints a solid of revolution from (radius, height) pairs in pixels, with heights measured from
// z0. They must not decrease, since the lookup stops at the first segment that reaches the wanted
// height. The shape is filled once as a silhouette, and the paint function then recovers the
// surface point behind each pixel.
void Iso::Lathe(float uc, float vc, float z0, const std::vector<Vec2>& profile, Rgba c, float shine,
                int stripes, Rgba stripe) {
    if (profile.size() < 2) return;
    Vec2 base = P(uc, vc, z0);
    Path path;
    // A level circle appears half as tall as it is wide in this view.
    auto ring = [&](const Vec2& pr) { return Ellipse({base.x, base.y - pr.y}, pr.x, pr.x * 0.5f, 40); };
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        Contour a = ring(profile[i]), b = ring(profile[i + 1]);
        a.insert(a.end(), b.begin(), b.end());
        // One hull per pair of rings keeps a waist or a hollow tip in the outline; a single hull
        // around all rings would fill it in.
        path.push_back(ConvexHull(a));
    }
    auto radiusAt = [&](float h, float* slope) {
        if (h <= profile.front().y) {
            *slope = 0;
            return profile.front().x;
        }
        for (size_t i = 0; i + 1 < profile.size(); ++i) {
            const Vec2 &p = profile[i], &q = profile[i + 1];
            if (h <= q.y) {
                // The floor guards against two rings at the same height.
                float dh = std::max(q.y - p.y, 1e-4f);
                *slope = (p.x - q.x) / dh; // shrinking upward faces the sky
                return p.x + (q.x - p.x) * (h - p.y) / dh;
            }
        }
        *slope = 0;
        return profile.back().x;
    };
    float widest = 1.0f;
    for (const Vec2& pr : profile)
        widest = std::max(widest, pr.x);
    const float topH = profile.back().y;
    // Copies its inputs, but radiusAt still refers to the caller's profile, so this function may
    // be used only while Lathe is running.
    Paint paint = [=](float x, float y) {
        float dx = x - base.x, slope = 0;
        float h = base.y - y;
        float r = std::max(radiusAt(h, &slope), 0.5f);
        float nx = std::clamp(dx / r, -1.0f, 1.0f);
        // The near side of a ring appears lower on screen than its centre, so the first height
        // guess is too small there. In the middle of a cylinder of radius 10, a pixel 5 px above
        // the base lies at height 10. Radius and slope are then looked up again at the corrected
        // height.
        h += 0.5f * r * std::sqrt(1.0f - nx * nx);
        r = std::max(radiusAt(h, &slope), 0.5f);
        nx = std::clamp(dx / r, -1.0f, 1.0f);
        // Scales the normal to length 1. The slope was measured in screen pixels, so it is
        // multiplied by 0.866 to get the true one, and 0.75 is that factor squared.
        float inv = 1.0f / std::sqrt(1.0f + slope * slope * 0.75f);
        float up = slope * 0.866f * inv, side = nx * inv;
        if (h >= topH) { // the part seen from above, past the last ring
            side = std::clamp(dx / widest, -1.0f, 1.0f) * 0.6f;
            up = 0.8f;
        }
        // The left side comes out brighter than the right and upward surfaces brighter still: on
        // an upright wall, k runs from 1.02 at the left edge to 0.58 at the right.
        float k = 0.80f + 0.24f * up - 0.22f * side;
        Rgba tone = c;
        if (stripes > 0) {
            // Divides the visible half turn into equal angles, so stripes narrow toward the edges
            // as they would on a round body. With 4 stripes, nx = 0.5 is 60 of 180 degrees, giving
            // 1.33 and thus band 1, a coloured one.
            int band = static_cast<int>(std::acos(nx) / kPi * static_cast<float>(stripes));
            if (band % 2 == 1) tone = stripe;
        }
        Rgba out = Shade(tone, k);
        if (shine > 0) {
            // Distance from a fixed highlight on the upper left of the surface; the exponential
            // makes it fade smoothly in all directions.
            float d2 = (side + 0.45f) * (side + 0.45f) + (up - 0.3f) * (up - 0.3f);
            out = Mix(out, Hex(0xffffff, c.a), shine * std::exp(-d2 / 0.025f));
        }
        return out;
    };
    FillPath(img_, path, paint);
    const Vec2& top = profile.back();
    // Shapes ending in a point, such as Cone and Onion, have no lid to draw.
    if (top.x > 0.6f) {
        Contour cap = ring(top);
        FillPath(img_, {cap}, Shade(c, 1.04f));
        StrokeLine(img_, cap, 0.8f, EdgeOf(c, 0.35f), true);
    }
}

void Iso::Cylinder(float uc, float vc, float z0, float z1, float r, Rgba c, float shine) {
    Lathe(uc, vc, z0, {{r, 0}, {r, z1 - z0}}, c, shine);
}

void Iso::Cone(float uc, float vc, float z0, float r, float h, Rgba c) {
    Lathe(uc, vc, z0, {{r, 0}, {0, h}}, c);
}

void Iso::Dome(float uc, float vc, float z0, float r, Rgba c, float shine) {
    std::vector<Vec2> prof;
    for (int i = 0; i <= 12; ++i) {
        float a = 0.5f * kPi * static_cast<float>(i) / 12.0f;
        // The 0.866 shortens a true hemisphere to its height on screen: radius 10 rises 8.66 px.
        prof.push_back({r * std::cos(a), r * 0.866f * std::sin(a)});
    }
    Lathe(uc, vc, z0, prof, c, shine);
}

// Swells from 0.75 r at the foot to full radius at 30% of the height, then narrows through ever
// thinner rings to a point.
void Iso::Onion(float uc, float vc, float z0, float r, float h, Rgba c) {
    Lathe(uc, vc, z0,
          {{0.75f * r, 0},
           {0.98f * r, 0.18f * h},
           {1.0f * r, 0.3f * h},
           {0.85f * r, 0.5f * h},
           {0.5f * r, 0.7f * h},
           {0.2f * r, 0.86f * h},
           {0.06f * r, 0.95f * h},
           {0, h}},
          c, 0.35f);
}

// Draws a flat hoop as the difference of two ellipses. A half of 0 paints it whole, 1 paints the
// back and other values the front, so a caller can paint the back, then a body, then the front to
// make the hoop circle it.
void Iso::Ring(float uc, float vc, float z, float r, float thick, Rgba c, int half) {
    Vec2 ctr = P(uc, vc, z);
    Mask outer = Rasterize({Ellipse(ctr, r, r * 0.5f, 64)}, img_.Width(), img_.Height());
    Mask inner = Rasterize({Ellipse(ctr, r - thick, (r - thick) * 0.5f, 64)}, img_.Width(), img_.Height());
    outer.Subtract(inner);
    if (half != 0) {
        for (int y = outer.Y0(); y < outer.Y1(); ++y) {
            // The row crossing the centre is shared between the halves in shares that add up to 1,
            // which avoids a gap: with the centre at 50.25, row 50 gives 0.75 to the front and
            // 0.25 to the back.
            float keep = std::clamp(static_cast<float>(y) + 0.5f - ctr.y + 0.5f, 0.0f, 1.0f); // front share
            if (half == 1) keep = 1.0f - keep;
            for (int x = outer.X0(); x < outer.X1(); ++x)
                outer.At(x, y) *= keep;
        }
    }
    PaintMask(img_, outer,
              LinearGradient({ctr.x - r, ctr.y}, Shade(c, 1.1f), {ctr.x + r, ctr.y}, Shade(c, 0.7f)));
}

void Iso::Pole(Vec3 base, float h, Rgba c, float width) {
    StrokeLine(img_, {P(base), P(base + Vec3{0, 0, h})}, width, c);
}

void Iso::Flag(Vec3 base, float h, Rgba c, bool right) {
    Pole(base, h, Hex(0x5a4a42), 1.1f);
    Vec2 top = P(base + Vec3{0, 0, h});
    // The cloth scales with the pole but never gets narrower than 6 px: a 20 px pole carries a
    // flag 11 px wide and about 6.8 px high.
    float dir = right ? 1.0f : -1.0f, w = std::max(6.0f, h * 0.55f), fh = w * 0.62f;
    Contour flag;
    for (int i = 0; i <= 8; ++i) {
        float t = static_cast<float>(i) / 8.0f;
        flag.push_back({top.x + dir * t * w, top.y + 0.5f + std::sin(t * 5.0f) * 1.2f});
    }
    // Returns along the lower edge with the same wave, so the contour closes and the cloth keeps
    // an even height.
    for (int i = 8; i >= 0; --i) {
        float t = static_cast<float>(i) / 8.0f;
        flag.push_back({top.x + dir * t * w, top.y + fh + std::sin(t * 5.0f) * 1.2f});
    }
    FillPath(img_, {flag}, LinearGradient({top.x, top.y}, c, {top.x + dir * w, top.y + fh}, Shade(c, 0.75f)));
    StrokeLine(img_, flag, 0.7f, EdgeOf(c, 0.5f), true);
    FillPath(img_, {Circle(top, 1.3f, 10)}, Hex(0xf2cf5b));
}

void Iso::Antenna(Vec3 base, float h, Rgba light) {
    Pole(base, h, Hex(0x6b7280), 1.2f);
    Vec2 top = P(base + Vec3{0, 0, h});
    FillPath(img_, {Circle(top, 1.6f, 12)}, light);
    Glow(top, 5.0f, light, 0.8f);
}

// The crown is centred 1.15 sizes above z and overlaps the top of the trunk, so the trunk has to
// be painted first.
void Iso::TreeAt(float u, float v, float size, Rgba leaves, float z) {
    Cylinder(u, v, z, z + size * 0.7f, size * 0.16f, Hex(0x7a5233));
    Vec2 c = P(u, v, z + size * 0.7f + size * 0.45f);
    // The gradient's centre is shifted up and to the left, in keeping with the light used for
    // walls.
    auto blob = [&](Vec2 p, float r, float k) {
        FillPath(img_, {Circle(p, r, 28)},
                 RadialGradient({p.x - r * 0.4f, p.y - r * 0.45f}, r * 1.5f, Shade(leaves, 1.25f * k),
                                Shade(leaves, 0.7f * k)));
    };
    blob({c.x - size * 0.25f, c.y + size * 0.1f}, size * 0.42f, 0.95f);
    blob({c.x + size * 0.28f, c.y + size * 0.12f}, size * 0.4f, 0.85f);
    // The highest and brightest clump goes last, to lie over the two lower ones.
    blob({c.x, c.y - size * 0.2f}, size * 0.45f, 1.0f);
}

void Iso::BushAt(float u, float v, float size, Rgba leaves, float z) {
    Vec2 c = P(u, v, z + size * 0.35f);
    for (int i = 0; i < 3; ++i) {
        // The middle clump is larger and sits higher, which gives the bush a rounded top.
        float dx = (static_cast<float>(i) - 1.0f) * size * 0.42f, dy = (i == 1 ? -size * 0.18f : 0.0f);
        Vec2 p{c.x + dx, c.y + dy};
        float r = size * (i == 1 ? 0.5f : 0.4f);
        FillPath(img_, {Circle(p, r, 24)},
                 RadialGradient({p.x - r * 0.4f, p.y - r * 0.5f}, r * 1.6f, Shade(leaves, 1.25f),
                                Shade(leaves, 0.7f)));
    }
}

// Puffs drift up and to the right while growing and fading: radii are 0.45, 0.60 and 0.75 of size,
// alphas 0.75, 0.57 and 0.39.
void Iso::Smoke(Vec3 base, float size) {
    Vec2 p = P(base);
    for (int i = 0; i < 3; ++i) {
        float k = static_cast<float>(i);
        Vec2 c{p.x + k * size * 0.5f, p.y - k * size * 0.9f - size * 0.5f};
        FillPath(fx_, {Circle(c, size * (0.45f + 0.15f * k), 24)}, Hex(0xe8e8ef, 0.75f - 0.18f * k));
    }
}

// Alpha falls to zero exactly at the radius, so the circle shows no edge. Being in fx_, it also
// stays out of the body's outline.
void Iso::Glow(Vec2 at, float radius, Rgba c, float strength) {
    FillPath(fx_, {Circle(at, radius, 32)},
             RadialGradient(at, radius, WithAlpha(c, strength), WithAlpha(c, 0.0f)));
}

// Two wide, faint strokes in fx_ form the halo around a pale core in img_. A shape painted later
// can hide the core but not the halo.
void Iso::NeonLine(const std::vector<Vec3>& pts, Rgba c, float width) {
    std::vector<Vec2> s;
    for (const Vec3& p : pts)
        s.push_back(P(p));
    StrokeLine(fx_, s, width * 4.0f, WithAlpha(c, 0.18f));
    StrokeLine(fx_, s, width * 2.2f, WithAlpha(c, 0.3f));
    StrokeLine(img_, s, width, Mix(c, Hex(0xffffff), 0.45f));
}

void Iso::Sparkle(Vec2 at, float size, Rgba c) {
    Glow(at, size * 1.3f, c, 0.45f);
    FillPath(fx_, {Star(at, size, size * 0.22f, 4)}, Mix(c, Hex(0xffffff), 0.5f));
    // A half-size white star turned by 45 degrees fills the gaps between the four main rays.
    FillPath(fx_, {Star(at, size * 0.5f, size * 0.12f, 4, kPi * 0.25f)}, Hex(0xffffff));
}

} // namespace artgen
