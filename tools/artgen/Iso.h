#pragma once
// Isometric painting: 2:1 projection, light from the upper left (left faces lit, right faces dark).
// Ground units: u and v run -1..1 across a whole tile (u to the lower right, v to the lower left);
// z is screen pixels upward.
#include "Raster.h"

#include <vector>

namespace artgen {

struct Vec3 {
    float u = 0, v = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.u + b.u, a.v + b.v, a.z + b.z};
}
inline Vec3 operator*(Vec3 a, float k) {
    return {a.u * k, a.v * k, a.z * k};
}

struct Box {
    float u0, u1, v0, v1, z0, z1;
    float Um() const { return (u0 + u1) * 0.5f; }
    float Vm() const { return (v0 + v1) * 0.5f; }
};
// A square box centred on (uc, vc) with half size `half`.
Box Square(float uc, float vc, float half, float z0, float z1);

// A vertical wall parallelogram: point(s, t) = o + s * S + t * T, s and t in 0..1.
struct Face {
    Vec3 o, s, t;
    Vec3 normal;
    Vec3 At(float s, float t) const;
};
Face LeftFace(const Box& b);  // the v = v1 side, faces the lower left, lit
Face RightFace(const Box& b); // the u = u1 side, faces the lower right, shaded
Face TopFace(const Box& b);   // s along u, t along v

enum class Window { Cottage, Classic, Arched, Glass, Neon, Slit };

struct WindowStyle {
    Window kind = Window::Classic;
    Rgba frame = Hex(0xffffff);
    Rgba glass = Hex(0x5c7fa8);
    Rgba lit = Hex(0xffd36b);
    float litShare = 0.3f; // how many windows glow
    uint32_t seed = 1;
    float fillS = 0.55f, fillT = 0.6f; // window size within its cell
    bool shutters = false;
    Rgba shutter = Hex(0x3f7a3a);
    bool sill = true;
};

class Iso {
public:
    // Glows and smoke go to `fx`, which is laid over the outlined body.
    Iso(Image& img, Image& fx, Vec2 origin) : img_(img), fx_(fx), origin_(origin) {}
    Image& Img() { return img_; }
    Image& Fx() { return fx_; }
    Vec2 Origin() const { return origin_; }

    Vec2 P(Vec3 p) const { return {origin_.x + (p.u - p.v) * 32.0f, origin_.y + (p.u + p.v) * 16.0f - p.z}; }
    Vec2 P(float u, float v, float z) const { return P(Vec3{u, v, z}); }

    // Brightness for a surface normal under the fixed light.
    static float Light(Vec3 n);
    static Rgba Lit(Rgba base, Vec3 n) { return Shade(base, Light(n)); }

    // Polygons are shaded by their own normal; `edge` is the strength of the dark edge line.
    void Poly(const std::vector<Vec3>& pts, Rgba c, float edge = 0.45f);
    void FlatPoly(const std::vector<Vec3>& pts, Rgba c, float edge = 0.0f); // unshaded
    static Vec3 Normal(const std::vector<Vec3>& pts);

    // Walls darken a little toward the ground; `edge` is the strength of the dark edge lines.
    void BoxShape(const Box& b, Rgba wall, Rgba top, float edge = 0.45f);
    void BoxShape(const Box& b, Rgba c, float edge = 0.45f) { BoxShape(b, c, c, edge); }
    // A trim band around a wall that goes on above it: only the band's sides and front rim show.
    void Band(const Box& b, float z0, float z1, float grow, Rgba c);
    void Wall(const Face& f, Rgba c, float edge);
    void FaceQuad(const Face& f, float s0, float s1, float t0, float t1, Rgba c, float edge = 0.0f);
    void FaceLine(const Face& f, float s0, float t0, float s1, float t1, float width, Rgba c);
    float FaceWidthPx(const Face& f) const;  // screen length along s
    float FaceHeightPx(const Face& f) const; // pixels along t

    // Windows in a grid of cells over the face region t0..t1.
    void Windows(const Face& f, int cols, int rows, float t0, float t1, const WindowStyle& st,
                 float s0 = 0.0f, float s1 = 1.0f);
    void Door(const Face& f, float sc, float widthPx, float heightPx, Rgba c, bool arched = false);

    // Roofs sit on z = box.z1 and reach out by `over` ground units.
    // `behind` runs after the far slope and before the near one (chimneys poking through).
    void GableRoof(const Box& b, float height, bool ridgeAlongU, Rgba roof, Rgba gableWall,
                   float over = 0.08f, const std::function<void()>& behind = {});
    // A four-sided roof from the box's top outline (grown by `over`) to an inner rectangle at `height`;
    // inset 1 on both axes makes a pyramid, inset 1 on one axis a hip roof.
    void FrustumRoof(const Box& b, float height, float insetU, float insetV, Rgba roof, float over = 0.06f);
    void Parapet(const Box& b, float height, float thick, Rgba c);

    // A solid of revolution around (uc, vc): profile is (radius px, height px) from the bottom up.
    // `stripes` > 0 paints that many vertical stripes in `stripe` over the visible half.
    void Lathe(float uc, float vc, float z0, const std::vector<Vec2>& profile, Rgba c, float shine = 0.0f,
               int stripes = 0, Rgba stripe = {});
    void Cylinder(float uc, float vc, float z0, float z1, float r, Rgba c, float shine = 0.0f);
    void Cone(float uc, float vc, float z0, float r, float h, Rgba c);
    void Dome(float uc, float vc, float z0, float r, Rgba c, float shine = 0.3f);
    void Onion(float uc, float vc, float z0, float r, float h, Rgba c);
    // A flat horizontal band; half 0 draws all of it, 1 only the back half, 2 only the front half.
    void Ring(float uc, float vc, float z, float r, float thick, Rgba c, int half = 0);

    void Pole(Vec3 base, float h, Rgba c, float width = 1.2f);
    void Flag(Vec3 base, float h, Rgba c, bool right = true);
    void Antenna(Vec3 base, float h, Rgba light);
    void TreeAt(float u, float v, float size, Rgba leaves, float z = 0.0f);
    void BushAt(float u, float v, float size, Rgba leaves, float z = 0.0f);
    void Smoke(Vec3 base, float size);
    void Glow(Vec2 at, float radius, Rgba c, float strength = 0.8f);
    void NeonLine(const std::vector<Vec3>& pts, Rgba c, float width = 1.4f);
    void Sparkle(Vec2 at, float size, Rgba c);

private:
    Image& img_;
    Image& fx_;
    Vec2 origin_;
};

} // namespace artgen
