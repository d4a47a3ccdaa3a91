// Levels 1..60: six bands of ten, each band its own material and palette, growing grander level by level.
#include "BuildKit.h"

#include <cmath>

namespace artgen {

namespace {

// Village
const Rgba kWood = Hex(0xcf9150), kWoodDark = Hex(0xa8683a), kLog = Hex(0xb9773f), kBarn = Hex(0xb5533a);
const Rgba kGreenRoof = Hex(0x4f9e3a), kGreenRoof2 = Hex(0x3b8c5a), kMoss = Hex(0x74b43c);
const Rgba kStone = Hex(0xa39b8f), kCream = Hex(0xf6ead0), kDoor = Hex(0x7a4528), kLeaf = Hex(0x4fa83d);
// Town
const Rgba kBrick = Hex(0xb9553d), kBrick2 = Hex(0xc97a48), kBrickDark = Hex(0x8e3f31),
           kSlate = Hex(0x4d5b70);
// The second Hex argument is an alpha, so mortar at 0.45 lets the wall colour show through. That
// is why one constant can serve on kBrick, on the lighter kBrick2 and on the one-off wall colours
// of the row house and the fire station.
const Rgba kTerracotta = Hex(0xc45a34), kTrim = Hex(0xf1e6d2), kMortar = Hex(0x6b2e24, 0.45f);
// Civic
const Rgba kLime = Hex(0xe3d6b8), kGranite = Hex(0xc4c1b8), kCopper = Hex(0x5fae9c),
           kBlueRoof = Hex(0x4a6fb0);
const Rgba kGold = Hex(0xf0c23c);
// Modern
const Rgba kGlass = Hex(0x58a8dc), kGlassDeep = Hex(0x2f74b5), kWhite = Hex(0xeef2f5), kSteel = Hex(0x8b99a8);
const Rgba kOrange = Hex(0xff8a3d), kTeal = Hex(0x2fb5a8);
// Luxury
const Rgba kMarble = Hex(0xf4efe6), kGoldDeep = Hex(0xd99e1e), kRuby = Hex(0xa3173c), kOnyx = Hex(0x2c2733);
const Rgba kGoldGlass = Hex(0xe7b95a), kPurple = Hex(0x7442b0);
// Future
const Rgba kNight = Hex(0x2a2d4d), kNight2 = Hex(0x3b2f66), kCyan = Hex(0x3ff2ff), kMagenta = Hex(0xff4fd8);
const Rgba kLime2 = Hex(0xa6ff4f), kVioletGlass = Hex(0x7a5cff);

// Fills in the five fields that vary from building to building and leaves the rest of WindowStyle
// at its defaults. Callers that need shutters, a different lit colour or larger panes set
// shutters, lit, fillS or fillT on the returned value before they pass it to Windows.
WindowStyle Win(Window kind, Rgba frame, Rgba glass, float lit, uint32_t seed) {
    WindowStyle w;
    w.kind = kind;
    w.frame = frame;
    w.glass = glass;
    w.litShare = lit;
    w.seed = seed;
    return w;
}

// Height of a gable roof surface above (u, v).
float GableZ(const Box& b, float h, bool alongU, float u, float v) {
    // d is the distance from the ridge as a share of the half width: 0 on the ridge, 1 at the
    // eaves. With alongU the ridge runs along u, so the height depends on v alone and callers may
    // pass any u. The box must have some width across the ridge, because that width is the
    // divisor.
    float d = alongU ? std::abs(v - b.Vm()) / ((b.v1 - b.v0) * 0.5f)
                     : std::abs(u - b.Um()) / ((b.u1 - b.u0) * 0.5f);
    // Clamping d keeps points beyond the eaves at wall height b.z1 instead of below it. For the
    // level 2 cottage (z1 23, h 19, v from -0.36 to 0.36) the point v = -0.11 gives d = 0.31 and a
    // height of about 36.2.
    return b.z1 + h * (1.0f - std::min(d, 1.0f));
}

// Draws the shaft first and then a cap that sticks out 0.02 on every side and is 2.5 units tall,
// so the real top is z1 + 2.5. Smoke starts at z1 + 3, just clear of the cap. Callers choose z0,
// usually a little below the roof surface so that no gap shows at the foot.
void Chimney(Iso& p, float u, float v, float half, float z0, float z1, Rgba c, bool smoke = false) {
    p.BoxShape({u - half, u + half, v - half, v + half, z0, z1}, c);
    p.BoxShape({u - half - 0.02f, u + half + 0.02f, v - half - 0.02f, v + half + 0.02f, z1, z1 + 2.5f},
               Shade(c, 0.85f));
    if (smoke) p.Smoke({u, v, z1 + 3}, 4.0f);
}

// Places each flower in the middle of its own equal slot and nudges it by a hash of seed and
// index, so a given seed repeats the same bed. With n = 5 the slots sit at 0.1, 0.3, 0.5, 0.7 and
// 0.9 of the way from u0 to u1. With n = 0 nothing is drawn and the division is not reached.
void Flowers(Iso& p, float u0, float u1, float v, int n, uint32_t seed) {
    static const uint32_t kColours[] = {0xff6b8a, 0xffd34f, 0xffffff, 0xb06bff, 0xff8f3f};
    for (int i = 0; i < n; ++i) {
        float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        Vec2 at =
            p.P(u0 + (u1 - u0) * t, v + (Hash01(seed, i) - 0.5f) * 0.06f, 2.0f + Hash01(seed, i, 7) * 2.0f);
        // The seed also shifts the starting colour. Seed 2 begins at index 2 and runs 2, 3, 4, 0,
        // 1, so five neighbouring flowers show all five colours. The modulus must match the length
        // of kColours.
        FillPath(p.Img(), {Circle(at, 1.6f, 10)}, Hex(kColours[(seed + i) % 5]));
    }
}

void Fence(Iso& p, float u0, float u1, float v, int posts) {
    for (int i = 0; i <= posts; ++i) {
        float u = u0 + (u1 - u0) * static_cast<float>(i) / static_cast<float>(posts);
        p.BoxShape({u - 0.015f, u + 0.015f, v - 0.015f, v + 0.015f, 0, 7}, kCream, 0.3f);
    }
    // The two rails are stroked after the posts and so cross in front of them. They run at heights
    // 5 and 2.5, both below the post tops at 7, which leaves the tips standing free like pickets.
    StrokeLine(p.Img(), {p.P(u0, v, 5), p.P(u1, v, 5)}, 1.0f, Shade(kCream, 0.9f));
    StrokeLine(p.Img(), {p.P(u0, v, 2.5f), p.P(u1, v, 2.5f)}, 1.0f, Shade(kCream, 0.9f));
}

// A stack of floors with windows on both faces.
void Floors(Iso& p, const Box& b, Rgba wall, Rgba top, int rows, int colsL, int colsR, const WindowStyle& w,
            float t0 = 0.0f, float t1 = 1.0f) {
    // The body has to be painted before the windows, which are laid over its two visible faces. t0
    // and t1 limit the window rows to a share of the wall height, and callers use them to keep a
    // plinth or a door zone clear.
    p.BoxShape(b, wall, top);
    WindowStyle w2 = w;
    // Each face gets its own seed so that the two walls do not light the same panes. A style with
    // seed 10 uses 10 on the left face and 73 on the right. The arithmetic is unsigned, so a large
    // seed simply wraps.
    w2.seed = w.seed * 7 + 3;
    p.Windows(LeftFace(b), colsL, rows, t0, t1, w);
    p.Windows(RightFace(b), colsR, rows, t0, t1, w2);
}

// Returns a face standing on the top edge of f, with the same width and a height of h. The origin
// must move by the old t before t is replaced, or the new face would start at the foot of the
// wall. Decorations on gables use it: at t = 0.35 above level 3's 24 unit wall with h = 24, a disc
// lands at z = 32.4.
Face Above(const Face& f, float h) {
    Face g = f;
    g.o = g.o + g.t;
    g.t = {0, 0, h};
    return g;
}

// ---- 1..10: village of wood and green roofs ----

void Village(Ctx& c) {
    Iso& p = c.p;
    const int lv = c.level;
    // Each village level has its own roof colour, so neighbours on the board tell apart at a glance.
    static const Rgba kVillageRoofs[10] = {Hex(0x4f9e3a), Hex(0xc4563a), Hex(0x3f78c4), Hex(0x7a5a3a),
                                           Hex(0xe08a2e), Hex(0x5a6478), Hex(0x2f9e9a), Hex(0x8e3a5a),
                                           Hex(0xb89a52), Hex(0x6a4fb0)};
    const Rgba roof = kVillageRoofs[(lv - 1) % 10];
    Rgba logLine = WithAlpha(Shade(kWood, 0.55f), 0.55f);
    switch (lv) {
    case 1: { // a hut
        Box b{-0.36f, 0.36f, -0.3f, 0.3f, 0, 19};
        p.BoxShape(b, kWood);
        Courses(p, LeftFace(b), 4, logLine);
        Courses(p, RightFace(b), 4, logLine);
        p.Door(LeftFace(b), 0.5f, 7, 12, kDoor);
        p.Windows(RightFace(b), 1, 1, 0.3f, 0.9f, Win(Window::Cottage, kCream, Hex(0x6d8fb3), 0, 1));
        p.GableRoof(b, 17, true, roof, kWood);
        p.BushAt(0.55f, 0.42f, 8, kLeaf);
        c.shadow = 0.45f;
        break;
    }
    case 2: { // cottage with a chimney
        Box b{-0.46f, 0.46f, -0.36f, 0.36f, 0, 23};
        p.BoxShape(b, kWood);
        Courses(p, LeftFace(b), 4, logLine);
        Courses(p, RightFace(b), 4, logLine);
        p.Door(LeftFace(b), 0.28f, 7, 14, kDoor);
        p.Windows(LeftFace(b), 1, 1, 0.3f, 0.9f, Win(Window::Cottage, kCream, Hex(0x6d8fb3), 1, 2), 0.5f,
                  0.95f);
        p.Windows(RightFace(b), 1, 1, 0.3f, 0.9f, Win(Window::Cottage, kCream, Hex(0x6d8fb3), 0, 2));
        p.GableRoof(b, 19, true, roof, kWood, 0.08f, [&] {
            Chimney(p, 0.22f, -0.18f, 0.07f, GableZ(b, 19, true, 0.22f, -0.11f) - 1, 50, kStone);
        });
        Flowers(p, -0.4f, 0.1f, 0.46f, 5, 2);
        c.shadow = 0.52f;
        break;
    }
    case 3: { // cottage with a porch
        Box b{-0.44f, 0.4f, -0.44f, 0.24f, 0, 24};
        p.BoxShape(b, kWood);
        Courses(p, LeftFace(b), 4, logLine);
        Courses(p, RightFace(b), 4, logLine);
        WindowStyle w = Win(Window::Cottage, kCream, Hex(0x6d8fb3), 0.5f, 3);
        w.shutters = true;
        p.Windows(RightFace(b), 2, 1, 0.3f, 0.9f, w);
        p.Door(LeftFace(b), 0.3f, 7, 15, kDoor);
        p.Windows(LeftFace(b), 1, 1, 0.3f, 0.9f, w, 0.55f, 0.95f);
        p.GableRoof(b, 24, false, roof, kWood);
        FaceDisc(p, Above(LeftFace(b), 24), 0.5f, 0.35f, 3.2f, kCream);
        FaceDisc(p, Above(LeftFace(b), 24), 0.5f, 0.35f, 2.2f, Hex(0xffd36b));
        // Porch: floor, posts, and a lean-to roof.
        p.BoxShape({-0.42f, 0.38f, 0.24f, 0.56f, 0, 2.5f}, kWoodDark, 0.3f);
        for (float u : {-0.38f, 0.34f})
            p.BoxShape({u - 0.025f, u + 0.025f, 0.5f, 0.55f, 2.5f, 16}, kCream, 0.3f);
        p.Poly({{-0.46f, 0.24f, 21}, {0.42f, 0.24f, 21}, {0.42f, 0.6f, 15}, {-0.46f, 0.6f, 15}}, roof, 0.4f);
        p.Pole({0.66f, 0.5f, 0}, 9, Hex(0x5a4a42));
        p.BoxShape({0.62f, 0.7f, 0.46f, 0.54f, 8, 12}, Hex(0xd8433b), 0.3f);
        c.shadow = 0.55f;
        break;
    }
    case 4: { // log cabin with a stone chimney
        Box b{-0.52f, 0.42f, -0.4f, 0.4f, 0, 25};
        p.BoxShape(b, kLog);
        Courses(p, LeftFace(b), 3.2f, WithAlpha(Shade(kLog, 0.5f), 0.7f), 1.0f);
        Courses(p, RightFace(b), 3.2f, WithAlpha(Shade(kLog, 0.5f), 0.7f), 1.0f);
        // Log ends at the front corner.
        for (float z = 1.6f; z < 25; z += 3.2f)
            FillPath(p.Img(), {Circle(p.P(0.44f, 0.42f, z), 1.5f, 10)}, Hex(0xe0b27a));
        WindowStyle w = Win(Window::Cottage, kCream, Hex(0x6d8fb3), 0.5f, 4);
        p.Windows(LeftFace(b), 2, 1, 0.3f, 0.9f, w);
        p.Door(RightFace(b), 0.35f, 7, 15, kDoor);
        p.GableRoof(b, 15, true, roof, kLog, 0.1f);
        p.BoxShape({0.44f, 0.6f, -0.1f, 0.08f, 0, 50}, kStone);
        Courses(p, RightFace({0.44f, 0.6f, -0.1f, 0.08f, 0, 50}), 5, WithAlpha(Shade(kStone, 0.6f), 0.6f));
        p.Smoke({0.52f, -0.01f, 52}, 4.5f);
        // Woodpile.
        for (int i = 0; i < 3; ++i)
            p.Cylinder(-0.1f + 0.1f * i, 0.56f, 0, 4, 3.2f, Hex(0x9a6a3e));
        c.shadow = 0.6f;
        break;
    }
    case 5: { // cottage with a shed and a picket fence
        Box b{-0.6f, 0.12f, -0.5f, 0.22f, 0, 27};
        p.BoxShape(b, kWood);
        Courses(p, LeftFace(b), 4, logLine);
        WindowStyle w = Win(Window::Cottage, kCream, Hex(0x6d8fb3), 0.4f, 5);
        w.shutters = true;
        w.shutter = Hex(0x2f6f8f);
        p.Windows(LeftFace(b), 1, 1, 0.3f, 0.9f, w, 0.05f, 0.45f);
        p.Door(LeftFace(b), 0.72f, 7, 15, Hex(0x2f6f8f));
        p.GableRoof(b, 24, false, roof, kWood, 0.08f, [&] {
            Chimney(p, -0.48f, -0.3f, 0.06f, GableZ(b, 24, false, -0.42f, -0.3f) - 2, 54, kStone, true);
        });
        Box shed{0.12f, 0.6f, -0.36f, 0.14f, 0, 17};
        p.BoxShape(shed, kWoodDark);
        Courses(p, RightFace(shed), 4, logLine);
        p.Door(RightFace(shed), 0.5f, 9, 12, Hex(0x8a5a32));
        p.Poly({{0.1f, -0.4f, 24}, {0.66f, -0.4f, 24}, {0.66f, 0.2f, 15}, {0.1f, 0.2f, 15}}, kMoss, 0.45f);
        Fence(p, -0.6f, 0.62f, 0.62f, 9);
        Flowers(p, -0.5f, 0.5f, 0.5f, 8, 5);
        c.shadow = 0.65f;
        break;
    }
    case 6: { // two storeys, dormer, flower boxes
        Box b{-0.5f, 0.5f, -0.42f, 0.42f, 0, 42};
        p.BoxShape(b, kWood);
        Courses(p, LeftFace(b), 4, logLine);
        Courses(p, RightFace(b), 4, logLine);
        p.Band(b, 20, 22, 0.015f, kWoodDark);
        WindowStyle w = Win(Window::Cottage, kCream, Hex(0x6d8fb3), 0.45f, 6);
        w.shutters = true;
        p.Windows(LeftFace(b), 3, 1, 0.55f, 1.0f, w);
        p.Windows(LeftFace(b), 1, 1, 0.0f, 0.5f, w, 0.0f, 0.33f);
        p.Door(LeftFace(b), 0.66f, 7, 16, kDoor);
        p.Windows(RightFace(b), 2, 2, 0.0f, 1.0f, w);
        Flowers(p, -0.45f, 0.45f, 0.47f, 7, 6);
        p.GableRoof(b, 22, true, roof, kWood, 0.08f, [&] {
            Chimney(p, -0.25f, -0.2f, 0.07f, GableZ(b, 22, true, 0, -0.13f) - 1, 74, kStone);
        });
        // Dormer on the near slope.
        Box d{-0.08f, 0.16f, 0.1f, 0.3f, 44, 54};
        p.BoxShape(d, kCream);
        p.Windows(LeftFace(d), 1, 1, 0.1f, 0.9f, Win(Window::Cottage, kWoodDark, Hex(0x6d8fb3), 1, 6));
        p.GableRoof(d, 7, false, roof, kCream, 0.03f);
        c.shadow = 0.6f;
        break;
    }
    case 7: { // farmhouse, hip roof, long porch, weather vane
        Box b{-0.72f, 0.62f, -0.46f, 0.34f, 0, 30};
        p.BoxShape(b, Hex(0xe7c48b));
        Courses(p, LeftFace(b), 4, WithAlpha(Shade(Hex(0xe7c48b), 0.6f), 0.5f));
        Courses(p, RightFace(b), 4, WithAlpha(Shade(Hex(0xe7c48b), 0.6f), 0.5f));
        WindowStyle w = Win(Window::Classic, Hex(0xffffff), Hex(0x6d8fb3), 0.5f, 7);
        w.shutters = true;
        w.shutter = Hex(0x3f7a3a);
        p.Windows(LeftFace(b), 4, 1, 0.2f, 0.85f, w);
        p.Windows(RightFace(b), 2, 1, 0.2f, 0.85f, w);
        p.FrustumRoof(b, 24, 0.35f, 1.0f, Hex(0x3f9a48), 0.09f);
        Chimney(p, 0.3f, -0.1f, 0.06f, 44, 62, kBrick);
        // Weather vane on the ridge.
        Vec3 vane{-0.1f, -0.06f, 54};
        p.Pole(vane, 12, Hex(0x3a3a3a));
        Vec2 t = p.P(vane + Vec3{0, 0, 11});
        StrokeLine(p.Img(), {{t.x - 6, t.y}, {t.x + 6, t.y}}, 1.0f, Hex(0x3a3a3a));
        FillPath(p.Img(), {Polygon({{t.x + 7, t.y}, {t.x + 3, t.y - 2.5f}, {t.x + 3, t.y + 2.5f}})},
                 Hex(0x3a3a3a));
        FillPath(p.Img(), {Polygon({{t.x - 6, t.y - 3}, {t.x - 3, t.y}, {t.x - 6, t.y + 3}})}, Hex(0xd8433b));
        // Porch along the whole front.
        p.BoxShape({-0.7f, 0.6f, 0.34f, 0.62f, 0, 2.5f}, kWoodDark, 0.3f);
        for (int i = 0; i < 5; ++i) {
            float u = -0.66f + 1.22f * static_cast<float>(i) / 4.0f;
            p.BoxShape({u - 0.022f, u + 0.022f, 0.56f, 0.6f, 2.5f, 17}, Hex(0xffffff), 0.3f);
        }
        p.Poly({{-0.76f, 0.34f, 22}, {0.66f, 0.34f, 22}, {0.66f, 0.66f, 16}, {-0.76f, 0.66f, 16}},
               Hex(0x3f9a48), 0.45f);
        c.shadow = 0.72f;
        break;
    }
    case 8: { // barn with a silo
        p.Cylinder(0.5f, -0.52f, 0, 56, 13, Hex(0xd8d2c4));
        for (float z : {12.0f, 26.0f, 40.0f})
            p.Ring(0.5f, -0.52f, z, 13.2f, 1.4f, Hex(0x8a8378), 2);
        p.Dome(0.5f, -0.52f, 56, 13, roof, 0.3f);
        Box b{-0.62f, 0.3f, -0.5f, 0.4f, 0, 30};
        p.BoxShape(b, kBarn);
        Courses(p, LeftFace(b), 30, WithAlpha(Hex(0xffffff), 0.9f), 1.6f);
        Face f = LeftFace(b);
        // Big doors with white cross bracing.
        p.FaceQuad(f, 0.3f, 0.7f, 0, 0.7f, Shade(Hex(0x8e3a2a), 0.93f));
        p.FaceLine(f, 0.3f, 0, 0.7f, 0.7f, 1.3f, Hex(0xffffff));
        p.FaceLine(f, 0.7f, 0, 0.3f, 0.7f, 1.3f, Hex(0xffffff));
        p.FaceLine(f, 0.5f, 0, 0.5f, 0.7f, 1.0f, Hex(0xffffff));
        p.FaceLine(f, 0.3f, 0.7f, 0.7f, 0.7f, 1.3f, Hex(0xffffff));
        p.Windows(RightFace(b), 2, 1, 0.35f, 0.9f,
                  Win(Window::Cottage, Hex(0xffffff), Hex(0x5a4636), 0.2f, 8));
        // A two-pitch barn roof: steep lower band then a gentler top.
        Box low = b;
        p.GableRoof(low, 32, false, roof, kBarn, 0.08f);
        FaceDisc(p, Above(f, 32), 0.5f, 0.4f, 3.5f, Hex(0xffffff));
        p.FaceQuad(Above(f, 32), 0.44f, 0.56f, 0.3f, 0.5f, Hex(0x5a4636));
        p.BushAt(-0.5f, 0.6f, 8, kLeaf);
        for (int i = 0; i < 3; ++i)
            p.Cylinder(0.45f + 0.1f * i, 0.55f, 0, 5, 4, Hex(0xe6c25a)); // hay bales
        c.shadow = 0.68f;
        break;
    }
    case 9: { // windmill with a miller's cottage
        Box h{0.15f, 0.68f, 0.05f, 0.52f, 0, 17};
        p.Lathe(-0.12f, -0.12f, 0, {{25, 0}, {22, 20}, {17, 52}, {15, 56}}, Hex(0xe2c79a));
        p.Dome(-0.12f, -0.12f, 56, 16, roof, 0.2f);
        Vec2 hub = p.P(-0.12f, -0.12f, 58);
        hub.x -= 7;
        hub.y += 5;
        // Four lattice sails on the front.
        for (int k = 0; k < 4; ++k) {
            float a = 0.35f + kPi * 0.5f * static_cast<float>(k);
            Vec2 dir{std::cos(a), std::sin(a) * 0.8f};
            Vec2 nrm{-dir.y, dir.x};
            Vec2 a0 = hub + dir * 6.0f, a1 = hub + dir * 42.0f;
            Contour sail = {a0, a1, a1 + nrm * 7.0f, a0 + nrm * 7.0f};
            FillPath(p.Img(), {sail}, Hex(0xf4ead7));
            for (int i = 1; i < 5; ++i) {
                Vec2 q = Lerp(a0, a1, static_cast<float>(i) / 5.0f);
                StrokeLine(p.Img(), {q, q + nrm * 7.0f}, 0.7f, Hex(0x8a5a32));
            }
            StrokeLine(p.Img(), {hub, a1}, 1.6f, Hex(0x7a4a2a));
        }
        FillPath(p.Img(), {Circle(hub, 3.0f, 16)}, Hex(0x5a3a22));
        p.Door(LeftFace({-0.45f, 0.2f, -0.4f, 0.18f, 0, 50}), 0.75f, 7, 12, kDoor, true);
        p.BoxShape(h, kWood);
        Courses(p, LeftFace(h), 4, logLine);
        p.Windows(LeftFace(h), 2, 1, 0.3f, 0.9f, Win(Window::Cottage, kCream, Hex(0x6d8fb3), 0.5f, 9));
        p.GableRoof(h, 12, true, roof, kWood, 0.06f);
        for (int i = 0; i < 2; ++i)
            p.Cylinder(-0.55f + 0.12f * i, 0.55f, 0, 7, 3.6f, Hex(0xa27a52)); // flour sacks
        c.shadow = 0.62f;
        break;
    }
    default: { // 10: manor with wings, tower and flag
        WindowStyle w = Win(Window::Classic, kCream, Hex(0x6d8fb3), 0.55f, 10);
        w.shutters = true;
        Box west{-0.86f, -0.3f, -0.36f, 0.3f, 0, 28}, east{0.3f, 0.86f, -0.36f, 0.3f, 0, 28};
        Box mid{-0.34f, 0.34f, -0.46f, 0.4f, 0, 42};
        Floors(p, west, kWood, kWood, 1, 2, 1, w, 0.15f, 0.9f);
        p.FrustumRoof(west, 16, 0.3f, 1.0f, roof, 0.06f);
        Floors(p, mid, kWood, kWood, 2, 2, 3, w);
        p.FrustumRoof(mid, 20, 0.4f, 1.0f, roof, 0.07f);
        Chimney(p, -0.2f, -0.3f, 0.06f, 48, 70, kStone, true);
        Floors(p, east, kWood, kWood, 1, 2, 2, w, 0.15f, 0.9f);
        p.FrustumRoof(east, 16, 0.3f, 1.0f, roof, 0.06f);
        Box tower{-0.12f, 0.12f, 0.36f, 0.6f, 0, 54};
        p.BoxShape(tower, kCream);
        p.Door(LeftFace(tower), 0.5f, 8, 15, kDoor, true);
        FaceClock(p, LeftFace(tower), 0.5f, 0.72f, 4.5f, kGold);
        p.FrustumRoof(tower, 18, 1, 1, roof, 0.05f);
        p.Flag({0, 0.48f, 72}, 14, Hex(0xe2463c));
        p.TreeAt(-0.7f, 0.62f, 12, kLeaf);
        p.TreeAt(0.62f, 0.66f, 12, kLeaf);
        Flowers(p, -0.3f, 0.3f, 0.7f, 6, 10);
        c.shadow = 0.82f;
        break;
    }
    }
}

// ---- 11..20: brick town ----

void Town(Ctx& c) {
    Iso& p = c.p;
    WindowStyle w = Win(Window::Classic, kTrim, Hex(0x5d7fa6), 0.4f, static_cast<uint32_t>(c.level));
    w.fillS = 0.46f; // small windows leave the brick showing
    switch (c.level) {
    case 11: { // tall narrow town house with a stepped gable
        Box b{-0.42f, 0.42f, -0.42f, 0.42f, 0, 92};
        p.BoxShape(b, kBrick);
        Courses(p, LeftFace(b), 4.5f, kMortar, 0.6f, true);
        Courses(p, RightFace(b), 4.5f, kMortar, 0.6f, true);
        // The bands are 18 units apart and the window rows follow the same rhythm. The right wall
        // puts five rows into 92 units, or 18.4 each. The left wall puts four rows into the upper
        // 80 percent, also 18.4 each, leaving the ground floor to the door.
        for (float z : {18.0f, 36.0f, 54.0f, 72.0f})
            p.Band(b, z, z + 2, 0.015f, kTrim);
        p.Windows(LeftFace(b), 2, 4, 0.2f, 1.0f, w);
        p.Windows(RightFace(b), 2, 5, 0.0f, 1.0f, w);
        p.Door(LeftFace(b), 0.5f, 9, 15, Hex(0x2f5f8f), true);
        Awning(p, LeftFace(b), 0.25f, 0.75f, 0.2f, 0.1f, Hex(0x3f8f5a), Hex(0xffffff));
        p.GableRoof(b, 34, false, kSlate, kBrick, 0.02f);
        // Stepped front gable stands proud of the roof.
        Face g = Above(LeftFace(b), 40);
        // The outline is given in shares of the face and mirrored about 0.5, so both sides must be
        // edited together. The face is 40 tall while the roof behind rises 34, so the top step
        // ends at 132, 6 units above the ridge at 126.
        FacePoly(p, g,
                 {{0, 0},
                  {1, 0},
                  {1, 0.2f},
                  {0.86f, 0.2f},
                  {0.86f, 0.45f},
                  {0.7f, 0.45f},
                  {0.7f, 0.7f},
                  {0.58f, 0.7f},
                  {0.58f, 1.0f},
                  {0.42f, 1.0f},
                  {0.42f, 0.7f},
                  {0.3f, 0.7f},
                  {0.3f, 0.45f},
                  {0.14f, 0.45f},
                  {0.14f, 0.2f},
                  {0, 0.2f}},
                 kBrick, 0.5f);
        FaceDisc(p, g, 0.5f, 0.45f, 4.5f, kTrim);
        FaceDisc(p, g, 0.5f, 0.45f, 3.2f, Hex(0xffd36b));
        Chimney(p, 0.2f, -0.2f, 0.06f, 110, 126, kBrickDark);
        c.shadow = 0.55f;
        break;
    }
    case 12: { // corner shop with an awning
        Box b{-0.62f, 0.62f, -0.5f, 0.5f, 0, 34};
        p.BoxShape(b, kBrick2, Hex(0x8a8a90));
        Courses(p, LeftFace(b), 4.5f, kMortar, 0.6f, true);
        Courses(p, RightFace(b), 4.5f, kMortar, 0.6f, true);
        WindowStyle shop = Win(Window::Glass, kTrim, Hex(0x8fc4e8), 0.6f, 12);
        shop.fillS = 0.8f;
        // The shop window takes the wall from 0 to 0.62 and the door stands at 0.8, so the two
        // keep apart. The glass stops at 0.55 of the wall height because the awning is attached at
        // 0.6 and is painted over the front afterwards.
        p.Windows(LeftFace(b), 2, 1, 0.05f, 0.55f, shop, 0.0f, 0.62f);
        p.Door(LeftFace(b), 0.8f, 8, 15, Hex(0x2f6f4f));
        p.Windows(RightFace(b), 3, 1, 0.62f, 1.0f, w);
        Awning(p, LeftFace(b), 0.02f, 0.98f, 0.6f, 0.18f, Hex(0xe2463c), Hex(0xffffff), 8);
        p.Parapet(b, 5, 0.05f, kTrim);
        // Shop sign above the awning.
        p.FaceQuad(Above(LeftFace(b), 10), 0.2f, 0.8f, 0.1f, 0.9f, Hex(0x2f6f4f), 0.5f);
        FaceDisc(p, Above(LeftFace(b), 10), 0.5f, 0.5f, 3, kGold);
        p.BoxShape({0.2f, 0.4f, -0.3f, -0.1f, 39, 45}, kSteel);
        c.shadow = 0.72f;
        break;
    }
    case 13: { // bakery with a round sign
        Box b{-0.52f, 0.52f, -0.44f, 0.44f, 0, 38};
        p.BoxShape(b, kBrick);
        Courses(p, LeftFace(b), 4.5f, kMortar, 0.6f, true);
        Courses(p, RightFace(b), 4.5f, kMortar, 0.6f, true);
        p.Band(b, 18, 20, 0.015f, kTrim);
        p.Windows(LeftFace(b), 2, 1, 0.55f, 1.0f, w);
        WindowStyle shop = Win(Window::Glass, kTrim, Hex(0xffd9a0), 1.0f, 13);
        shop.fillS = 0.8f;
        p.Windows(LeftFace(b), 1, 1, 0.05f, 0.45f, shop, 0.0f, 0.6f);
        p.Door(LeftFace(b), 0.8f, 8, 15, Hex(0x6b3a22));
        Awning(p, LeftFace(b), 0.02f, 0.66f, 0.46f, 0.14f, Hex(0xf0a830), Hex(0xfff3d0), 6);
        p.Windows(RightFace(b), 2, 2, 0.0f, 1.0f, w);
        // The chimney base comes from v = -0.13, the edge of its footprint nearest the ridge, at
        // about 52. The u of 0 passed to GableZ has no effect here, since the height of a roof
        // with its ridge along u depends on v alone.
        p.GableRoof(b, 20, true, kTerracotta, kBrick, 0.08f, [&] {
            Chimney(p, 0.25f, -0.2f, 0.07f, GableZ(b, 20, true, 0, -0.13f), 72, kBrickDark, true);
        });
        // Hanging round sign: a loaf.
        Vec3 arm{0.52f, 0.44f, 30};
        // The arm starts at the front corner of the house, u 0.52 and v 0.44, and reaches 0.2
        // outward at height 30. The sign hangs from it as flat image shapes: its centre is at 24
        // and its radius is 5.5, so it ends just below the arm.
        StrokeLine(p.Img(), {p.P(arm), p.P(0.52f, 0.64f, 30)}, 1.0f, Hex(0x3a3a3a));
        Vec2 s = p.P(0.52f, 0.62f, 24);
        FillPath(p.Img(), {Circle(s, 5.5f, 24)}, Hex(0x3a2a20));
        FillPath(p.Img(), {Ellipse(s, 3.8f, 2.4f, 20)}, Hex(0xe0a050));
        c.shadow = 0.62f;
        break;
    }
    case 14: { // pair of row houses
        // The houses share the plane u = 0. House a is painted first and gets no detail on its
        // right wall, because b stands against it. b is 4 units lower, so a plain strip of a's
        // wall stays visible above b's eaves.
        Box a{-0.72f, 0.0f, -0.46f, 0.4f, 0, 40}, b{0.0f, 0.72f, -0.46f, 0.4f, 0, 36};
        p.BoxShape(a, kBrick);
        Courses(p, LeftFace(a), 4.5f, kMortar, 0.6f, true);
        p.Windows(LeftFace(a), 2, 2, 0.0f, 1.0f, w);
        p.GableRoof(a, 18, true, kSlate, kBrick, 0.04f, [&] {
            Chimney(p, -0.5f, -0.22f, 0.06f, GableZ(a, 18, true, 0, -0.16f), 66, kBrickDark);
        });
        // The second house works on a copy of the style, so the warmer frames and the separate
        // lighting seed do not reach the first one. Both of a's window calls and its roof are
        // already done by this point.
        WindowStyle w2 = w;
        w2.frame = Hex(0xfff4b0);
        w2.seed = 99;
        p.BoxShape(b, Hex(0xd48a5a));
        Courses(p, LeftFace(b), 4.5f, kMortar, 0.6f, true);
        Courses(p, RightFace(b), 4.5f, kMortar, 0.6f, true);
        p.Windows(LeftFace(b), 2, 1, 0.5f, 1.0f, w2);
        p.Windows(RightFace(b), 2, 2, 0.0f, 1.0f, w2);
        p.Door(LeftFace(b), 0.3f, 7, 14, Hex(0xd8433b));
        p.Door(LeftFace(a), 0.75f, 7, 14, Hex(0x2f6f8f));
        p.GableRoof(b, 18, true, kTerracotta, Hex(0xd48a5a), 0.04f);
        // The box has no height of its own: the step count and the rise supply it, here 2 steps of
        // 1.5. The steps are centred on u = 0.22 to meet b's door, which sits at 0.3 of a 0.72
        // wide wall, or u = 0.216.
        Steps(p, {0.12f, 0.32f, 0.4f, 0.52f, 0, 0}, 2, 1.5f, true, kTrim);
        c.shadow = 0.72f;
        break;
    }
    case 15: { // apartment block with a water tower and fire escape
        Box b{-0.62f, 0.62f, -0.56f, 0.56f, 0, 74};
        p.BoxShape(b, kBrick, Hex(0x8a8a90));
        Courses(p, LeftFace(b), 4.5f, kMortar, 0.6f, true);
        Courses(p, RightFace(b), 4.5f, kMortar, 0.6f, true);
        p.Windows(LeftFace(b), 4, 4, 0.0f, 1.0f, w);
        p.Windows(RightFace(b), 4, 4, 0.0f, 1.0f, w);
        p.Door(LeftFace(b), 0.5f, 9, 13, Hex(0x3a2a20));
        // Fire escape zigzag on the shaded side.
        Face r = RightFace(b);
        // Landings fall at a quarter, a half and three quarters of the wall, the boundaries
        // between the four window rows. Each flight climbs 0.24, almost to the next landing, and
        // the odd and even flights lean opposite ways to form the zigzag.
        for (int i = 1; i < 4; ++i) {
            float t = static_cast<float>(i) / 4.0f;
            p.FaceQuad(r, 0.35f, 0.65f, t - 0.01f, t + 0.01f, Hex(0x2a2a30));
            p.FaceLine(r, i % 2 ? 0.36f : 0.64f, t, i % 2 ? 0.64f : 0.36f, t + 0.24f, 0.9f, Hex(0x2a2a30));
        }
        p.Parapet(b, 4, 0.04f, kTrim);
        // Water tower on legs.
        for (float du : {-0.08f, 0.08f})
            for (float dv : {-0.08f, 0.08f})
                p.Pole({0.2f + du, -0.15f + dv, 78}, 10, Hex(0x3a3030));
        // The tank rests on legs that run from 78 to 88. Its profile has a straight side for 16
        // units and then closes to radius 0 at 24, which makes the conical lid, so the tip is at
        // 112.
        p.Lathe(0.2f, -0.15f, 88, {{12, 0}, {12, 16}, {0, 24}}, Hex(0x9a6a45));
        p.BoxShape({-0.4f, -0.1f, -0.3f, 0.0f, 78, 84}, kSteel);
        c.shadow = 0.7f;
        break;
    }
    case 16: { // brick mill with a sawtooth roof and smokestack
        p.Lathe(-0.3f, -0.42f, 0, {{12, 0}, {8, 140}}, kBrickDark);
        // The hoops shrink with the stack, which narrows from 12 to 8 over its 140 units. The
        // formula gives radii of 10.5, 9.25 and 8.2 for the three heights. The stack stands behind
        // the mill and is therefore painted first.
        for (float z : {40.0f, 90.0f, 132.0f})
            p.Ring(-0.3f, -0.42f, z, 11.5f - z * 0.025f, 2.2f, kTrim, 2);
        p.Smoke({-0.3f, -0.42f, 142}, 6.0f);
        Box b{-0.66f, 0.66f, -0.2f, 0.56f, 0, 44};
        p.BoxShape(b, kBrick);
        Courses(p, LeftFace(b), 4.5f, kMortar, 0.6f, true);
        Courses(p, RightFace(b), 4.5f, kMortar, 0.6f, true);
        WindowStyle arch = w;
        arch.kind = Window::Arched;
        arch.litShare = 0.6f;
        p.Windows(LeftFace(b), 5, 2, 0.05f, 1.0f, arch);
        p.Windows(RightFace(b), 2, 2, 0.05f, 1.0f, arch);
        for (int i = 0; i < 4; ++i) {
            // Each tooth is a quarter of the roof, 0.33 wide. The slate climbs from 44 at u0 to 60
            // at u1, and the glazed drop stands upright at u1, facing the viewer's right. Working
            // toward larger u lets each tooth overlap the one behind it.
            float u0 = b.u0 + (b.u1 - b.u0) * static_cast<float>(i) / 4.0f, u1 = u0 + (b.u1 - b.u0) / 4.0f;
            p.Poly({{u0, b.v0, 44}, {u0, b.v1, 44}, {u1, b.v1, 60}, {u1, b.v0, 60}}, kSlate, 0.5f);
            p.Poly({{u1, b.v1, 44}, {u1, b.v1, 60}, {u1, b.v0, 60}, {u1, b.v0, 44}}, Hex(0x9ac3e0), 0.5f);
        }
        p.BoxShape({0.7f, 0.8f, 0.2f, 0.4f, 0, 10}, Hex(0x8a6a4a)); // crate
        c.shadow = 0.7f;
        break;
    }
    case 17: { // fire station with a hose tower
        Box tower{0.22f, 0.56f, -0.56f, -0.22f, 0, 70};
        p.BoxShape(tower, kBrickDark);
        Courses(p, LeftFace(tower), 4.5f, kMortar, 0.6f, true);
        // The windows are kept to the upper part of the tower. 0.55 of its 70 units is 38.5, just
        // above the station's parapet, which reaches 38. The station is painted afterwards and
        // would cover anything lower.
        p.Windows(LeftFace(tower), 1, 2, 0.55f, 0.95f, w);
        p.FrustumRoof(tower, 14, 1, 1, kSlate, 0.05f);
        Box b{-0.66f, 0.48f, -0.5f, 0.5f, 0, 34};
        p.BoxShape(b, Hex(0xc8483a), Hex(0x8a8a90));
        Courses(p, LeftFace(b), 4.5f, kMortar, 0.6f, true);
        Courses(p, RightFace(b), 4.5f, kMortar, 0.6f, true);
        Face f = LeftFace(b);
        // There are two bays, each 0.38 wide, at 0.08 to 0.46 and 0.54 to 0.92, which leaves equal
        // margins at both ends of the wall. The inner loop divides the 0.62 high door into four
        // panels with three lines.
        for (float s : {0.08f, 0.54f}) {
            p.FaceQuad(f, s, s + 0.38f, 0, 0.62f, Hex(0xf1e6d2), 0.4f);
            for (int k = 1; k < 4; ++k)
                p.FaceLine(f, s, 0.62f * k / 4, s + 0.38f, 0.62f * k / 4, 0.7f, Hex(0xb0a48e));
        }
        p.Windows(RightFace(b), 2, 1, 0.3f, 0.9f, w);
        p.Parapet(b, 4, 0.04f, kTrim);
        p.FaceQuad(f, 0.3f, 0.7f, 0.72f, 0.9f, Hex(0xf0c23c), 0.4f);
        Vec2 siren = p.P(-0.1f, 0.0f, 42);
        FillPath(p.Img(), {Circle(siren, 2.6f, 14)}, Hex(0xff3030));
        p.Glow(siren, 8, Hex(0xff3030), 0.6f);
        p.Pole({-0.1f, 0.0f, 38}, 3, Hex(0x3a3a3a));
        c.shadow = 0.7f;
        break;
    }
    case 18: { // church with a spire
        Box nave{-0.62f, 0.36f, -0.32f, 0.32f, 0, 44};
        p.BoxShape(nave, kBrick);
        Courses(p, LeftFace(nave), 4.5f, kMortar, 0.6f, true);
        WindowStyle arch = w;
        arch.kind = Window::Arched;
        arch.glass = Hex(0x6a5acd);
        arch.litShare = 0.5f;
        arch.lit = Hex(0xffc86b);
        arch.fillT = 0.75f;
        p.Windows(LeftFace(nave), 4, 1, 0.1f, 0.9f, arch);
        p.GableRoof(nave, 26, true, kSlate, kBrick, 0.05f);
        // The bell tower begins at u = 0.36, exactly where the nave ends, and is the nearer of the
        // two, so it follows the nave's roof. The nave's right wall gets no courses or windows
        // because the tower stands in front of its middle.
        Box t{0.36f, 0.72f, -0.18f, 0.18f, 0, 92};
        p.BoxShape(t, kBrick);
        Courses(p, LeftFace(t), 4.5f, kMortar, 0.6f, true);
        Courses(p, RightFace(t), 4.5f, kMortar, 0.6f, true);
        p.Door(LeftFace(t), 0.5f, 10, 18, Hex(0x6b3a22), true);
        FaceDisc(p, LeftFace(t), 0.5f, 0.45f, 6, kTrim);
        FaceDisc(p, LeftFace(t), 0.5f, 0.45f, 4.5f, Hex(0x8a6ad8));
        FaceClock(p, RightFace(t), 0.5f, 0.75f, 5.5f, kGold);
        p.Windows(LeftFace(t), 1, 1, 0.68f, 0.95f, arch);
        p.BoxShape({t.u0 - 0.03f, t.u1 + 0.03f, t.v0 - 0.03f, t.v1 + 0.03f, 92, 96}, kTrim, 0.3f);
        // The roof grows from the z1 of the box it is given, so passing the cornice's height range
        // starts the spire at 96. With a rise of 52 it ends at 148, which is where top puts the
        // cross. u = 0.54 is the centre line of the tower.
        p.FrustumRoof({t.u0, t.u1, t.v0, t.v1, 92, 96}, 52, 1, 1, kSlate, 0.0f);
        Vec3 top{0.54f, 0, 148};
        p.Pole(top, 10, kGold, 1.6f);
        Vec2 cr = p.P(top + Vec3{0, 0, 7});
        StrokeLine(p.Img(), {{cr.x - 3.5f, cr.y}, {cr.x + 3.5f, cr.y}}, 1.6f, kGold);
        p.TreeAt(-0.62f, 0.6f, 13, kLeaf);
        c.shadow = 0.66f;
        break;
    }
    case 19: { // hotel with a mansard roof and corner turret
        Box b{-0.62f, 0.58f, -0.54f, 0.46f, 0, 74};
        p.BoxShape(b, kBrick);
        Courses(p, LeftFace(b), 4.5f, kMortar, 0.6f, true);
        Courses(p, RightFace(b), 4.5f, kMortar, 0.6f, true);
        for (float z : {18.0f, 36.0f, 54.0f})
            p.Band(b, z, z + 2, 0.015f, kTrim);
        w.litShare = 0.55f;
        p.Windows(LeftFace(b), 4, 3, 0.25f, 1.0f, w);
        p.Windows(RightFace(b), 4, 4, 0.0f, 1.0f, w);
        p.Door(LeftFace(b), 0.45f, 10, 14, Hex(0x3a2a20));
        Awning(p, LeftFace(b), 0.3f, 0.6f, 0.22f, 0.14f, Hex(0x7a1f3a), Hex(0x7a1f3a), 1);
        // Equal factors of 0.25 pull all four sides in by the same share and leave a flat top,
        // which gives the mansard shape. It spans 74 to 92, so the dormers drawn next, from 76 to
        // 84, lie within the slope.
        p.FrustumRoof(b, 18, 0.25f, 0.25f, kSlate, 0.04f);
        for (int i = 0; i < 3; ++i) {
            float u = -0.45f + 0.3f * static_cast<float>(i);
            Box d{u - 0.06f, u + 0.06f, 0.34f, 0.44f, 76, 84};
            p.BoxShape(d, kTrim, 0.3f);
            p.FaceQuad(LeftFace(d), 0.2f, 0.8f, 0.1f, 0.8f, Hex(0xffd36b));
        }
        // The turret is centred on the corner nearest the viewer, u 0.58 and v 0.46, so it has to
        // come after the walls, roof and dormers. Its windows are placed in image units, 18 apart
        // in height like the storeys, and moved to the left of the centre line.
        p.Cylinder(0.58f, 0.46f, 0, 84, 10, kBrickDark);
        for (float z : {20.0f, 38.0f, 56.0f, 74.0f}) {
            Vec2 q = p.P(0.58f, 0.46f, z);
            FillPath(p.Img(), {RoundRect(q.x - 5, q.y - 2, 4, 8, 1.5f)}, Hex(0xffd36b));
        }
        p.Cone(0.58f, 0.46f, 84, 12, 24, kSlate);
        p.Flag({0.58f, 0.46f, 107}, 8, Hex(0x3f8fd8));
        c.shadow = 0.7f;
        break;
    }
    default: { // 20: town hall with clock gable and cupola
        Box b{-0.76f, 0.76f, -0.5f, 0.44f, 0, 36};
        p.BoxShape(b, kBrick);
        Courses(p, LeftFace(b), 4.5f, kMortar, 0.6f, true);
        Courses(p, RightFace(b), 4.5f, kMortar, 0.6f, true);
        p.Band(b, 17, 19, 0.015f, kTrim);
        w.litShare = 0.6f;
        p.Windows(LeftFace(b), 6, 2, 0.0f, 1.0f, w);
        p.Windows(RightFace(b), 3, 2, 0.0f, 1.0f, w);
        p.FrustumRoof(b, 14, 0.3f, 1.0f, kSlate, 0.05f);
        // The cupola starts at 45, below the ridge at 36 + 14 = 50, so that no gap shows where it
        // meets the slopes. Its v centre of -0.03 is the middle of the main block, right over the
        // ridge.
        Box cup{-0.1f, 0.1f, -0.13f, 0.07f, 45, 56};
        p.BoxShape(cup, kTrim);
        p.Dome(0, -0.03f, 56, 9, kCopper, 0.4f);
        p.Flag({0, -0.03f, 64}, 14, Hex(0x3f8fd8));
        Box front{-0.26f, 0.26f, 0.44f, 0.6f, 0, 44};
        p.BoxShape(front, kTrim);
        p.Door(LeftFace(front), 0.5f, 10, 16, Hex(0x6b3a22), true);
        p.GableRoof(front, 14, false, kSlate, kTrim, 0.04f);
        FaceClock(p, Above(LeftFace(front), 14), 0.5f, 0.38f, 4.5f, kGold);
        Steps(p, {-0.2f, 0.2f, 0.6f, 0.7f, 0, 0}, 2, 1.5f, true, kGranite);
        for (float u : {-0.5f, 0.5f})
            p.Flag({u, 0.66f, 0}, 22, u < 0 ? Hex(0xe2463c) : Hex(0xf0c23c));
        c.shadow = 0.82f;
        break;
    }
    }
}

// ---- 21..30: stone civic buildings ----

void Civic(Ctx& c) {
    Iso& p = c.p;
    // arch is copied from w just below, so it shares the frame, glass, lit share and seed. Cases
    // that change arch or make a further copy, such as the slit windows, leave w as it was.
    WindowStyle w =
        Win(Window::Classic, Hex(0xffffff), Hex(0x5c7fa8), 0.35f, static_cast<uint32_t>(c.level) * 3);
    WindowStyle arch = w;
    arch.kind = Window::Arched;
    Rgba joint = WithAlpha(Shade(kLime, 0.7f), 0.6f);
    switch (c.level) {
    case 21: { // library with a portico
        Box b{-0.62f, 0.62f, -0.56f, 0.36f, 0, 56};
        p.BoxShape(b, kLime, Hex(0xc8bca2));
        Courses(p, LeftFace(b), 7, joint);
        Courses(p, RightFace(b), 7, joint);
        p.Windows(LeftFace(b), 5, 2, 0.05f, 1.0f, arch);
        p.Windows(RightFace(b), 4, 2, 0.05f, 1.0f, arch);
        p.BoxShape({b.u0 - 0.03f, b.u1 + 0.03f, b.v0 - 0.03f, b.v1 + 0.03f, 56, 60}, kTrim, 0.3f);
        Crenels(p, {b.u0, b.u1, b.v0, b.v1, 60, 60}, 3, 0.05f, kTrim);
        Steps(p, {-0.46f, 0.46f, 0.36f, 0.72f, 0, 0}, 3, 1.6f, true, kGranite);
        // The columns fit between two other parts. Their base at 4.8 is the top of three steps of
        // 1.6, and their top at 46 is the underside of the portico slab. The bank and the
        // courthouse follow the same rule, with 3 steps of 1.6 and 2 of 1.8.
        Columns(p, true, 0.64f, -0.44f, 0.44f, 4, 4.8f, 46, 3.2f, Hex(0xfbf6ea));
        Box por{-0.48f, 0.48f, 0.36f, 0.7f, 46, 50};
        p.BoxShape(por, kTrim);
        p.GableRoof(por, 14, false, kCopper, kTrim, 0.02f);
        FaceDisc(p, Above(LeftFace(por), 14), 0.5f, 0.35f, 3, kGold);
        c.shadow = 0.7f;
        break;
    }
    case 22: { // campanile
        Box base{-0.54f, 0.54f, -0.54f, 0.54f, 0, 14};
        p.BoxShape(base, kGranite);
        Box t{-0.4f, 0.4f, -0.4f, 0.4f, 14, 190};
        p.BoxShape(t, kLime);
        Courses(p, LeftFace(t), 8, joint);
        Courses(p, RightFace(t), 8, joint);
        for (float z : {50.0f, 90.0f, 130.0f})
            p.Band(t, z, z + 3, 0.03f, kTrim);
        WindowStyle slit = w;
        slit.kind = Window::Slit;
        slit.fillS = 0.3f;
        // The slits stop at 0.65 of the shaft to leave room for the belfry. The shaft is 176 tall
        // and starts at 14, so the openings from 0.76 to 0.96 lie between about 148 and 183, and
        // the bell at 156 falls inside them.
        p.Windows(LeftFace(t), 2, 3, 0.05f, 0.65f, slit);
        p.Windows(RightFace(t), 2, 3, 0.05f, 0.65f, slit);
        p.Door(LeftFace(t), 0.5f, 10, 18, Hex(0x5a3a22), true);
        // Belfry: open arches with a bell inside.
        for (const Face& f : {LeftFace(t), RightFace(t)}) {
            FacePoly(p, f, {{0.18f, 0.76f}, {0.82f, 0.76f}, {0.82f, 0.9f}, {0.5f, 0.96f}, {0.18f, 0.9f}},
                     Hex(0x2a2430));
        }
        Vec2 bell = p.P(0.0f, 0.4f, 156);
        FillPath(p.Img(),
                 {Polygon({{bell.x - 6, bell.y + 6},
                           {bell.x + 6, bell.y + 6},
                           {bell.x + 3.5f, bell.y - 4},
                           {bell.x - 3.5f, bell.y - 4}})},
                 kGold);
        FaceClock(p, RightFace(t), 0.5f, 0.7f, 8, kGold);
        p.BoxShape({t.u0 - 0.05f, t.u1 + 0.05f, t.v0 - 0.05f, t.v1 + 0.05f, 190, 195}, kTrim, 0.3f);
        p.FrustumRoof({t.u0, t.u1, t.v0, t.v1, 190, 195}, 46, 1, 1, kCopper, 0.02f);
        // The roof starts at 195 and rises 46 to a point at 241. The ball is centred at 243 with
        // radius 3, so it overlaps the tip by one unit and looks threaded onto it.
        FillPath(p.Img(), {Circle(p.P(0, 0, 243), 3, 14)}, kGold);
        c.shadow = 0.6f;
        break;
    }
    case 23: { // art-deco stone tower with setbacks
        Rgba deco = Hex(0xd9cba6);
        WindowStyle slit = Win(Window::Slit, deco, Hex(0x3a4f70), 0.35f, 23);
        slit.fillS = 0.35f;
        slit.fillT = 0.85f;
        Box a{-0.54f, 0.54f, -0.54f, 0.54f, 0, 110}, b{-0.42f, 0.42f, -0.42f, 0.42f, 110, 170},
            d{-0.3f, 0.3f, -0.3f, 0.3f, 170, 205};
        // The three tiers are stacked by their heights: 0 to 110, 110 to 170 and 170 to 205. Each
        // begins where the previous one ends and is smaller, so painting upward lets each upper
        // tier cover part of the flat top below it.
        Floors(p, a, deco, deco, 8, 6, 6, slit, 0.05f, 1.0f);
        p.Band(a, 0, 10, 0.02f, Hex(0x8a7a62));
        p.Door(LeftFace(a), 0.5f, 12, 9, Hex(0xf0c23c));
        Floors(p, b, deco, deco, 5, 5, 5, slit, 0.0f, 1.0f);
        Floors(p, d, deco, deco, 3, 3, 3, slit, 0.0f, 1.0f);
        for (int k = 0; k < 3; ++k) {
            // The crown is three slabs, each 8 tall, with half widths of 0.22, 0.15 and 0.08,
            // coloured gold, stone, gold. The last one ends at 229, the base height of the needle
            // that follows.
            float h = 0.22f - 0.07f * static_cast<float>(k);
            p.BoxShape(Square(0, 0, h, 205 + 8 * k, 213 + 8 * k), k % 2 ? deco : kGold);
        }
        p.Lathe(0, 0, 229, {{4, 0}, {0.5f, 30}}, kGold, 0.4f);
        c.shadow = 0.62f;
        break;
    }
    case 24: { // post office with flag
        Box b{-0.62f, 0.62f, -0.46f, 0.46f, 0, 34};
        p.BoxShape(b, kLime, Hex(0xb8b0a0));
        Courses(p, LeftFace(b), 7, joint);
        Courses(p, RightFace(b), 7, joint);
        p.Windows(LeftFace(b), 2, 1, 0.15f, 0.95f, arch, 0.0f, 0.35f);
        p.Windows(LeftFace(b), 2, 1, 0.15f, 0.95f, arch, 0.65f, 1.0f);
        p.Windows(RightFace(b), 3, 1, 0.15f, 0.95f, arch);
        p.BoxShape({b.u0 - 0.03f, b.u1 + 0.03f, b.v0 - 0.03f, b.v1 + 0.03f, 34, 38}, kTrim, 0.3f);
        Columns(p, true, 0.58f, -0.22f, 0.22f, 2, 0, 30, 2.8f, Hex(0xfbf6ea));
        Box por{-0.24f, 0.24f, 0.46f, 0.62f, 30, 33};
        p.BoxShape(por, kTrim);
        p.GableRoof(por, 9, false, kBlueRoof, kTrim, 0.02f);
        p.Door(LeftFace(b), 0.5f, 8, 16, Hex(0x2f5f9f));
        // Envelope plaque.
        Face pl = Above(LeftFace(b), 0);
        p.FaceQuad(pl, 0.4f, 0.6f, -0.2f, -0.08f, Hex(0xffffff), 0.4f);
        p.FaceLine(pl, 0.4f, -0.08f, 0.5f, -0.15f, 0.7f, Hex(0x3f6fb8));
        p.FaceLine(pl, 0.6f, -0.08f, 0.5f, -0.15f, 0.7f, Hex(0x3f6fb8));
        p.BoxShape({0.7f, 0.82f, 0.5f, 0.62f, 0, 9}, Hex(0x2f6fd8)); // mail box
        p.Flag({-0.4f, 0.0f, 38}, 24, Hex(0x3f8fd8));
        c.shadow = 0.7f;
        break;
    }
    case 25: { // museum with a copper dome
        Box b{-0.66f, 0.66f, -0.56f, 0.56f, 0, 50};
        p.BoxShape(b, kLime);
        Courses(p, LeftFace(b), 7, joint);
        Courses(p, RightFace(b), 7, joint);
        p.Windows(LeftFace(b), 3, 1, 0.25f, 0.9f, arch, 0.0f, 0.3f);
        p.Windows(LeftFace(b), 3, 1, 0.25f, 0.9f, arch, 0.7f, 1.0f);
        p.Windows(RightFace(b), 5, 1, 0.25f, 0.9f, arch);
        Columns(p, true, 0.6f, -0.2f, 0.2f, 3, 0, 42, 3, Hex(0xfbf6ea));
        Box por{-0.22f, 0.22f, 0.5f, 0.64f, 42, 46};
        p.BoxShape(por, kTrim);
        p.GableRoof(por, 10, false, kCopper, kTrim, 0.02f);
        p.BoxShape({b.u0 - 0.03f, b.u1 + 0.03f, b.v0 - 0.03f, b.v1 + 0.03f, 50, 53}, kTrim, 0.3f);
        p.Cylinder(0, 0, 53, 66, 27, kTrim);
        // The angles run from 0.1 to 0.9 of a half turn, and y grows downward in the image, so the
        // lines stand on the front half of the drum. A circle of radius 27 appears as an ellipse
        // 13.5 high. The 13 unit lines match the drum's height, 53 to 66.
        for (int i = 0; i < 7; ++i) {
            float a = kPi * (0.1f + 0.8f * static_cast<float>(i) / 6.0f);
            Vec2 q = p.P(0, 0, 53);
            q.x += std::cos(a) * 27 * -1.0f;
            q.y += std::sin(a) * 13.5f;
            StrokeLine(p.Img(), {q, {q.x, q.y - 13}}, 1.1f, WithAlpha(Hex(0x9a8e78), 0.8f));
        }
        p.Dome(0, 0, 66, 26, kCopper, 0.4f);
        // A dome of radius r rises by about 0.866 r, the factor that the capitol's ribs use
        // openly. This one ends near 66 + 22.5 = 88.5, so the lantern begins at 88 and hides the
        // join.
        p.Cylinder(0, 0, 88, 96, 5, kTrim);
        p.Cone(0, 0, 96, 6, 8, kCopper);
        FillPath(p.Img(), {Circle(p.P(0, 0, 105), 2.2f, 12)}, kGold);
        c.shadow = 0.72f;
        break;
    }
    case 26: { // bank with columns and a gold coin emblem
        Box b{-0.62f, 0.62f, -0.52f, 0.36f, 0, 40};
        p.BoxShape(b, kGranite);
        Courses(p, LeftFace(b), 8, WithAlpha(Shade(kGranite, 0.7f), 0.6f));
        Courses(p, RightFace(b), 8, WithAlpha(Shade(kGranite, 0.7f), 0.6f));
        p.Windows(RightFace(b), 3, 1, 0.15f, 0.9f, arch);
        p.Door(LeftFace(b), 0.5f, 10, 18, Hex(0x3a2a20));
        Steps(p, {-0.55f, 0.55f, 0.36f, 0.7f, 0, 0}, 3, 1.6f, true, kLime);
        Columns(p, true, 0.6f, -0.5f, 0.5f, 5, 4.8f, 38, 3.2f, Hex(0xfbf6ea));
        Box ent{-0.58f, 0.58f, 0.36f, 0.68f, 38, 43};
        p.BoxShape(ent, kTrim);
        // This slab lifts the main block from 40 to 43 so that its roof is level with the top of
        // the entablature over the columns. It ends at v = 0.36, where the entablature begins. The
        // courthouse does the same from 36 to 38.
        p.BoxShape({b.u0, b.u1, b.v0, 0.36f, 40, 43}, kTrim);
        p.GableRoof(ent, 11, false, Hex(0x6a7a8a), kTrim, 0.02f);
        FaceDisc(p, Above(LeftFace(ent), 14), 0.5f, 0.35f, 4.2f, kGoldDeep);
        FaceDisc(p, Above(LeftFace(ent), 14), 0.5f, 0.35f, 3.0f, kGold);
        p.Band(b, 0, 3, 0.015f, Shade(kGranite, 0.8f));
        c.shadow = 0.7f;
        break;
    }
    case 27: { // cathedral with twin towers
        Box nave{-0.36f, 0.36f, -0.62f, 0.3f, 0, 56};
        p.BoxShape(nave, kLime);
        Courses(p, RightFace(nave), 7, joint);
        WindowStyle g = arch;
        g.glass = Hex(0x6a5acd);
        g.lit = Hex(0xffc86b);
        g.fillT = 0.75f;
        p.Windows(RightFace(nave), 4, 1, 0.15f, 0.9f, g);
        p.GableRoof(nave, 30, false, kSlate, kLime, 0.04f);
        FaceDisc(p, Above(LeftFace(nave), 30), 0.5f, 0.3f, 7, kTrim);
        FaceDisc(p, Above(LeftFace(nave), 30), 0.5f, 0.3f, 5.5f, Hex(0x8a6ad8));
        p.Door(LeftFace(nave), 0.5f, 12, 24, Hex(0x6b3a22), true);
        // The towers stand in front of the nave, at v 0.3 to 0.64, and are painted last. They
        // cover u from -0.56 to -0.22 and from 0.22 to 0.56, leaving a gap in the middle through
        // which the door and the round window stay visible.
        for (float u : {-0.56f, 0.22f}) {
            Box t{u, u + 0.34f, 0.3f, 0.64f, 0, 104};
            p.BoxShape(t, kLime);
            Courses(p, LeftFace(t), 7, joint);
            Courses(p, RightFace(t), 7, joint);
            p.Windows(LeftFace(t), 1, 3, 0.15f, 0.95f, g);
            p.Windows(RightFace(t), 1, 3, 0.15f, 0.95f, g);
            p.BoxShape({t.u0 - 0.02f, t.u1 + 0.02f, t.v0 - 0.02f, t.v1 + 0.02f, 104, 108}, kTrim, 0.3f);
            p.FrustumRoof({t.u0, t.u1, t.v0, t.v1, 104, 108}, 36, 1, 1, kSlate, 0.0f);
            p.Pole({u + 0.17f, 0.47f, 144}, 6, kGold, 1.4f);
        }
        c.shadow = 0.7f;
        break;
    }
    case 28: { // courthouse with a low dome
        Box b{-0.78f, 0.78f, -0.5f, 0.36f, 0, 36};
        p.BoxShape(b, kLime);
        Courses(p, LeftFace(b), 7, joint);
        Courses(p, RightFace(b), 7, joint);
        p.Windows(RightFace(b), 3, 1, 0.15f, 0.9f, arch);
        p.Door(LeftFace(b), 0.5f, 10, 18, Hex(0x3a2a20));
        Steps(p, {-0.7f, 0.7f, 0.36f, 0.66f, 0, 0}, 2, 1.8f, true, kGranite);
        Columns(p, true, 0.58f, -0.72f, 0.72f, 7, 3.6f, 34, 2.8f, Hex(0xfbf6ea));
        Box ent{-0.76f, 0.76f, 0.36f, 0.64f, 34, 38};
        p.BoxShape(ent, kTrim);
        p.BoxShape({b.u0, b.u1, b.v0, 0.36f, 36, 38}, kTrim);
        p.Cylinder(0, -0.08f, 38, 48, 22, kTrim);
        p.Dome(0, -0.08f, 48, 21, kCopper, 0.4f);
        // Scales of justice on top.
        Vec2 s = p.P(0, -0.08f, 70);
        StrokeLine(p.Img(), {{s.x, s.y}, {s.x, s.y - 9}}, 1.2f, kGold);
        StrokeLine(p.Img(), {{s.x - 6, s.y - 7}, {s.x + 6, s.y - 7}}, 1.2f, kGold);
        for (float dx : {-6.0f, 6.0f})
            FillPath(p.Img(), {Ellipse({s.x + dx, s.y - 3}, 2.6f, 1.2f, 12)}, kGold);
        c.shadow = 0.8f;
        break;
    }
    case 29: { // observatory
        Box b{-0.6f, 0.6f, -0.56f, 0.5f, 0, 46};
        p.BoxShape(b, kGranite, Hex(0x9a968c));
        Courses(p, LeftFace(b), 7, WithAlpha(Shade(kGranite, 0.7f), 0.6f));
        Courses(p, RightFace(b), 7, WithAlpha(Shade(kGranite, 0.7f), 0.6f));
        p.Windows(LeftFace(b), 4, 2, 0.05f, 1.0f, arch);
        p.Windows(RightFace(b), 4, 2, 0.05f, 1.0f, arch);
        p.Parapet(b, 4, 0.04f, kTrim);
        p.Cylinder(0, 0, 46, 100, 26, kLime);
        for (float z : {72.0f})
            p.Ring(0, 0, z, 26.3f, 2, kTrim, 2);
        // The windows are placed in image units because the drum has no flat face. Four columns
        // stand at -18, -6, 6 and 18 from the centre in two rows 24 apart, and the right pair uses
        // a darker blue to suggest shade.
        for (int i = 0; i < 4; ++i) {
            Vec2 q = p.P(0, 0, 54);
            float x = q.x - 18 + 12.0f * i;
            for (float dz : {0.0f, 24.0f})
                FillPath(p.Img(), {RoundRect(x - 2, q.y + 6 - dz - 12, 4, 11, 2)},
                         i < 2 ? Hex(0x5c7fa8) : Hex(0x3f5a80));
        }
        p.Dome(0, 0, 100, 27, Hex(0xf4f6fa), 0.5f);
        // The slit and the telescope poking out.
        Vec2 d = p.P(0, 0, 100);
        FillPath(
            p.Img(),
            {Polygon({{d.x - 14, d.y - 2}, {d.x - 10, d.y + 3}, {d.x + 1, d.y - 18}, {d.x - 3, d.y - 20}})},
            Hex(0x2a2a40));
        // The telescope is two thick strokes running up and to the left from the slit. The second
        // is wider and starts just inside the end of the first, which makes it look like a rim at
        // the mouth of the tube. Both must come after the dome and the dark slit.
        StrokeLine(p.Img(), {{d.x - 8, d.y - 6}, {d.x - 22, d.y - 24}}, 5, Hex(0x8a94a8));
        StrokeLine(p.Img(), {{d.x - 21, d.y - 23}, {d.x - 24, d.y - 27}}, 6, Hex(0x5a6478));
        // The stars are given as direct image positions, (22, 30), (34, 39) and (46, 30), not
        // projected from the plot, so they stay in the same corner of the picture whatever happens
        // to the building.
        for (int i = 0; i < 3; ++i)
            p.Sparkle({22.0f + 12 * i, 30.0f + 9 * (i % 2)}, 3, Hex(0xfff4a0));
        c.shadow = 0.7f;
        break;
    }
    default: { // 30: capitol with a great dome
        Box b{-0.56f, 0.56f, -0.56f, 0.56f, 0, 52};
        p.BoxShape(b, kLime, Hex(0xd8ccb0));
        Courses(p, LeftFace(b), 7, joint);
        Courses(p, RightFace(b), 7, joint);
        p.Windows(LeftFace(b), 4, 2, 0.05f, 1.0f, arch);
        p.Windows(RightFace(b), 4, 2, 0.05f, 1.0f, arch);
        p.Door(LeftFace(b), 0.5f, 9, 14, Hex(0x5a3a22), true);
        p.BoxShape({b.u0 - 0.03f, b.u1 + 0.03f, b.v0 - 0.03f, b.v1 + 0.03f, 52, 56}, kTrim, 0.3f);
        Box t2{-0.46f, 0.46f, -0.46f, 0.46f, 56, 80};
        p.BoxShape(t2, kTrim);
        // Two rows of columns wrap the tier, one along u at v = 0.48 and one along v at u = 0.48,
        // just outside its walls at 0.46. They run from 56 to 80, the full height of the tier, and
        // the cornice painted next covers their tops.
        Columns(p, true, 0.48f, -0.42f, 0.42f, 6, 56, 80, 2.2f, Hex(0xfbf6ea));
        Columns(p, false, 0.48f, -0.42f, 0.42f, 6, 56, 80, 2.2f, Hex(0xfbf6ea));
        p.BoxShape({t2.u0 - 0.02f, t2.u1 + 0.02f, t2.v0 - 0.02f, t2.v1 + 0.02f, 80, 84}, kTrim, 0.3f);
        const float r = 22;
        p.Cylinder(0, 0, 84, 90, r + 3, kTrim);
        p.Cylinder(0, 0, 90, 136, r, kLime);
        for (int i = 0; i < 9; ++i) {
            float a = kPi * (0.06f + 0.88f * static_cast<float>(i) / 8.0f);
            Vec2 q = p.P(0, 0, 90);
            q.x -= std::cos(a) * r;
            q.y += std::sin(a) * r * 0.5f;
            StrokeLine(p.Img(), {q, {q.x, q.y - 42}}, 2.0f, Hex(0xffffff));
        }
        p.Cylinder(0, 0, 136, 140, r + 2, kTrim);
        p.Dome(0, 0, 140, r, Hex(0xf7f2e6), 0.5f);
        for (int i = 0; i < 7; ++i) { // dome ribs
            float a = kPi * (0.15f + 0.7f * static_cast<float>(i) / 6.0f);
            Vec2 q = p.P(0, 0, 140);
            std::vector<Vec2> rib;
            for (int k = 0; k <= 8; ++k) {
                // a picks the rib's place around the front of the dome and e climbs from the rim
                // at 0 to the crown at a quarter turn. At the top cos(e) is 0, so all seven ribs
                // meet 0.866 r, about 19 units, above the base. The lantern starting at 158 covers
                // that meeting point.
                float e = 0.5f * kPi * static_cast<float>(k) / 8.0f;
                rib.push_back({q.x - std::cos(a) * r * std::cos(e),
                               q.y + std::sin(a) * r * 0.5f * std::cos(e) - r * 0.866f * std::sin(e)});
            }
            StrokeLine(p.Img(), rib, 0.8f, WithAlpha(Hex(0xb8ad96), 0.8f));
        }
        p.Cylinder(0, 0, 158, 174, 6, kTrim);
        p.Dome(0, 0, 174, 6, kGold, 0.5f);
        // The heights chain together. The gold dome starts at 174 with radius 6 and ends near 179,
        // where the pole begins. The pole is 18 long and the flag is fixed at 197. Moving one part
        // means moving all that follow.
        p.Pole({0, 0, 179}, 18, kGold, 1.4f);
        p.Flag({0, 0, 197}, 12, Hex(0x3f8fd8));
        for (float u : {-0.5f, 0.5f})
            p.Flag({u, 0.5f, 56}, 16, Hex(0xe2463c));
        c.shadow = 0.64f;
        break;
    }
    }
}

// ---- 31..40: modern glass offices ----

WindowStyle Pane(Rgba glass, float lit, uint32_t seed) {
    WindowStyle w = Win(Window::Glass, kWhite, glass, lit, seed);
    // Large fill shares make the wall read as glass: a pane takes 0.86 of its cell's width and
    // 0.72 of its height, and the wall colour shows in between as mullions and floor edges.
    // Callers raise these for showroom glass or lower fillT for banded fronts.
    w.fillS = 0.86f;
    w.fillT = 0.72f;
    w.lit = Hex(0xfff0b0);
    return w;
}

void Modern(Ctx& c) {
    Iso& p = c.p;
    const uint32_t seed = static_cast<uint32_t>(c.level) * 5;
    switch (c.level) {
    case 31: { // glass pavilion under a white roof slab
        Box b{-0.56f, 0.56f, -0.44f, 0.44f, 0, 26};
        Floors(p, b, kWhite, kWhite, 1, 5, 4, Pane(kGlass, 0.4f, seed), 0.06f, 1.0f);
        // The roof slab reaches 0.74 by 0.6 against walls of 0.56 by 0.44, so it overhangs on all
        // sides. It starts at 26, the top of the glass box, and is painted after it.
        p.BoxShape({-0.74f, 0.74f, -0.6f, 0.6f, 26, 31}, kWhite);
        p.BoxShape({-0.3f, 0.1f, -0.3f, 0.0f, 31, 36}, kSteel);
        for (float u : {-0.6f, 0.2f}) {
            p.BoxShape({u, u + 0.18f, 0.62f, 0.74f, 0, 5}, Hex(0x9a9a9a), 0.3f);
            p.BushAt(u + 0.09f, 0.68f, 6, kLeaf);
        }
        // Parasol with a table: the café accent.
        p.Pole({0.68f, 0.36f, 0}, 14, Hex(0x6a6a6a));
        // The canopy spans heights 12 to 17 and the pole ends at 14, so painting the canopy second
        // hides the pole's tip inside it. Its profile goes from radius 11 to 0, a shallow cone.
        p.Lathe(0.68f, 0.36f, 12, {{11, 0}, {0, 5}}, kOrange, 0, 8, Hex(0xffffff));
        c.shadow = 0.74f;
        break;
    }
    case 32: { // glass slab tower with a helipad
        Box b{-0.5f, 0.5f, -0.36f, 0.36f, 0, 208};
        p.BoxShape(b, kWhite);
        p.Windows(LeftFace(b), 5, 15, 0.04f, 1.0f, Pane(kGlassDeep, 0.25f, seed));
        p.Windows(RightFace(b), 4, 15, 0.04f, 1.0f, Pane(kGlassDeep, 0.25f, seed + 1));
        p.Band(b, 0, 10, 0.015f, kSteel);
        p.Door(LeftFace(b), 0.5f, 14, 9, Hex(0x9ad4ff));
        Box top{-0.42f, 0.42f, -0.3f, 0.3f, 208, 216};
        p.BoxShape(top, kSteel);
        Vec2 hp = p.P(0.0f, 0.0f, 216);
        FillPath(p.Img(), {Ellipse(hp, 17, 8.5f, 36)}, Hex(0x3a3f4a));
        // The yellow ring is made as a mask, the outer ellipse minus the inner one, so the dark
        // pad already painted stays visible in the middle. Both masks take the image's width and
        // height so that their pixels line up with each other and with the target.
        Path ring = {Ellipse(hp, 15, 7.5f, 36), Ellipse(hp, 12.5f, 6.2f, 36)};
        Mask m = Rasterize({ring[0]}, p.Img().Width(), p.Img().Height());
        m.Subtract(Rasterize({ring[1]}, p.Img().Width(), p.Img().Height()));
        PaintMask(p.Img(), m, Solid(Hex(0xffd23f)));
        StrokeLine(p.Img(), {{hp.x - 4, hp.y - 3}, {hp.x - 4, hp.y + 3}}, 1.4f, Hex(0xffffff));
        StrokeLine(p.Img(), {{hp.x + 4, hp.y - 3}, {hp.x + 4, hp.y + 3}}, 1.4f, Hex(0xffffff));
        StrokeLine(p.Img(), {{hp.x - 4, hp.y}, {hp.x + 4, hp.y}}, 1.4f, Hex(0xffffff));
        p.Antenna({0.34f, -0.24f, 216}, 26, Hex(0xff3b3b));
        c.shadow = 0.56f;
        break;
    }
    case 33: { // low office with a roof garden
        Box b{-0.66f, 0.66f, -0.5f, 0.5f, 0, 36};
        p.BoxShape(b, kWhite);
        WindowStyle band = Pane(kGlass, 0.45f, seed);
        band.fillS = 0.95f;
        p.Windows(LeftFace(b), 6, 2, 0.05f, 1.0f, band);
        p.Windows(RightFace(b), 5, 2, 0.05f, 1.0f, band);
        // The turf sits on the roof at 36 to 38, set back 0.04 to leave a white rim. Everything
        // standing on it, from the solar panels to the tree and bushes, is given 38 or more as its
        // height, so changing the turf means changing those too.
        p.BoxShape({b.u0 + 0.04f, b.u1 - 0.04f, b.v0 + 0.04f, b.v1 - 0.04f, 36, 38}, Hex(0x6cbf4a));
        for (int i = 0; i < 3; ++i) {
            // s is a holder for coordinates and is not drawn as a box. The panel uses its u and v
            // limits with its own heights, 44 at the back edge and 39 at the front, which tilts it
            // toward the viewer. Each panel is 0.14 wide with a 0.04 gap.
            Box s{-0.55f + 0.18f * i, -0.41f + 0.18f * i, -0.4f, -0.1f, 38, 40};
            p.Poly({{s.u0, s.v0, 44}, {s.u1, s.v0, 44}, {s.u1, s.v1, 39}, {s.u0, s.v1, 39}}, Hex(0x2c4a8a),
                   0.5f);
        }
        p.TreeAt(0.3f, 0.1f, 11, kLeaf, 38);
        p.BushAt(-0.2f, 0.3f, 6, Hex(0x3f9a3a), 38);
        p.BushAt(0.45f, -0.3f, 6, Hex(0x3f9a3a), 38);
        c.shadow = 0.74f;
        break;
    }
    case 34: { // car showroom with a cantilever and pylon sign
        Box b{-0.62f, 0.5f, -0.44f, 0.44f, 0, 26};
        p.BoxShape(b, kWhite);
        WindowStyle big = Pane(Hex(0x8fd0f0), 0.3f, seed);
        big.fillS = 0.92f;
        big.fillT = 0.85f;
        p.Windows(LeftFace(b), 3, 1, 0.0f, 1.0f, big);
        // A red car behind the glass.
        Vec2 car = p.P(-0.1f, 0.44f, 5);
        // The car is painted after the front glass, since opaque panes drawn later would cover it.
        // It is made of two rounded rectangles in image units around a point on the glass plane,
        // body first and then the cabin above.
        FillPath(p.Img(), {RoundRect(car.x - 9, car.y - 5, 18, 6, 2.5f)}, Hex(0xe0343a));
        FillPath(p.Img(), {RoundRect(car.x - 5, car.y - 8, 10, 4, 2)}, Hex(0xb82a30));
        p.Windows(RightFace(b), 3, 1, 0.0f, 1.0f, big);
        Box top{-0.3f, 0.76f, -0.4f, 0.4f, 26, 46};
        // The upper storey reaches u = 0.76 while the ground floor ends at 0.5, which makes the
        // cantilever. It has to follow both ground floor walls because the overhang hides part of
        // the right one. The pylon is nearest the viewer and comes last.
        p.BoxShape(top, Hex(0xb8c2cc));
        p.Windows(LeftFace(top), 4, 1, 0.15f, 0.9f, Pane(kGlassDeep, 0.5f, seed + 2));
        p.Windows(RightFace(top), 3, 1, 0.15f, 0.9f, Pane(kGlassDeep, 0.5f, seed + 3));
        p.BoxShape({-0.78f, -0.7f, 0.5f, 0.58f, 0, 40}, kSteel);
        p.BoxShape({-0.8f, -0.68f, 0.48f, 0.6f, 28, 40}, kOrange);
        c.shadow = 0.72f;
        break;
    }
    case 35: { // stacked-box house with a pool
        p.FlatPoly({{0.28f, 0.38f, 0.5f}, {0.76f, 0.38f, 0.5f}, {0.76f, 0.74f, 0.5f}, {0.28f, 0.74f, 0.5f}},
                   Hex(0xeeeeee));
        p.FlatPoly({{0.32f, 0.42f, 0.8f}, {0.72f, 0.42f, 0.8f}, {0.72f, 0.7f, 0.8f}, {0.32f, 0.7f, 0.8f}},
                   Hex(0x3fc4f0));
        Box lo{-0.64f, 0.24f, -0.5f, 0.3f, 0, 26};
        p.BoxShape(lo, kWhite);
        p.Windows(LeftFace(lo), 2, 1, 0.0f, 1.0f, Pane(kGlass, 0.5f, seed));
        p.Windows(RightFace(lo), 2, 1, 0.0f, 1.0f, Pane(kGlass, 0.5f, seed + 1));
        Box hi{-0.3f, 0.58f, -0.42f, 0.2f, 26, 48};
        // The upper box is shifted toward larger u, from -0.3 to 0.58, over a lower one that runs
        // from -0.64 to 0.24. One end overhangs and the other end leaves a terrace. The pool was
        // laid down first, so the house can cover it where they overlap.
        p.BoxShape(hi, Hex(0x4a4f58));
        Courses(p, LeftFace(hi), 3, WithAlpha(Hex(0x2a2e35), 0.6f));
        p.Windows(LeftFace(hi), 1, 1, 0.1f, 0.95f, Pane(kGlass, 1.0f, seed), 0.15f, 0.85f);
        p.Windows(RightFace(hi), 2, 1, 0.1f, 0.95f, Pane(kGlass, 0.2f, seed + 4));
        // The railing guards the part of the lower roof that the upper box leaves open, u from
        // -0.64 to -0.3. The box given here has no height, so its face is a line at 26 along the
        // front edge of the terrace.
        Railing(p, LeftFace({-0.64f, -0.3f, -0.5f, 0.3f, 26, 26}), 0.0f, 5, Hex(0xbfe8ff), 6);
        p.TreeAt(-0.7f, 0.6f, 10, kLeaf);
        c.shadow = 0.7f;
        break;
    }
    case 36: { // mid-rise glass office with a sloped crown
        Box b{-0.56f, 0.56f, -0.5f, 0.5f, 0, 96};
        p.BoxShape(b, kSteel);
        WindowStyle cw = Pane(Hex(0x4fc0c8), 0.3f, seed);
        cw.fillS = 0.8f;
        cw.fillT = 0.8f;
        p.Windows(LeftFace(b), 5, 8, 0.1f, 1.0f, cw);
        p.Windows(RightFace(b), 5, 8, 0.1f, 1.0f, cw);
        // The white base band covers heights 0 to 10 and is painted after the windows, whose
        // lowest row starts at 9.6. The canopy at 9 to 11 marks the same line, and the door is 8
        // tall so that it fits beneath it.
        p.Band(b, 0, 10, 0.015f, kWhite);
        Box canopy{-0.2f, 0.2f, 0.5f, 0.66f, 9, 11};
        p.BoxShape(canopy, kWhite, 0.4f);
        p.Door(LeftFace(b), 0.5f, 10, 8, Hex(0x9ad4ff));
        p.FrustumRoof(b, 14, 0.4f, 0.4f, Hex(0x7ad0e0), 0.0f);
        p.Antenna({0.0f, 0.0f, 110}, 16, Hex(0xff3b3b));
        c.shadow = 0.7f;
        break;
    }
    case 37: { // convention centre with a barrel vault
        Box b{-0.8f, 0.8f, -0.5f, 0.44f, 0, 22};
        p.BoxShape(b, kWhite);
        WindowStyle big = Pane(kGlass, 0.5f, seed);
        big.fillS = 0.9f;
        big.fillT = 0.82f;
        p.Windows(LeftFace(b), 8, 1, 0.0f, 1.0f, big);
        p.Windows(RightFace(b), 4, 1, 0.0f, 1.0f, big);
        VaultRoof(p, {b.u0 - 0.02f, b.u1 + 0.02f, b.v0 - 0.02f, b.v1 + 0.02f, 22, 22}, 22, true,
                  Hex(0xcfe6f0));
        for (int i = 1; i < 6; ++i) {
            float u = b.u0 + (b.u1 - b.u0) * static_cast<float>(i) / 6.0f;
            std::vector<Vec2> rib;
            for (int k = 0; k <= 12; ++k) {
                float a = kPi * static_cast<float>(k) / 12.0f;
                // The arc runs from the front edge of the vault over the crown to the back edge.
                // Its half width of 0.49 is the hall's 0.47 plus the 0.02 overhang given to
                // VaultRoof, and at k = 6 it reaches 22 + 22 = 44. Both must follow any change to
                // the roof.
                rib.push_back(p.P(u, b.Vm() + 0.49f * std::cos(a), 22 + 22 * std::sin(a)));
            }
            StrokeLine(p.Img(), rib, 1.1f, Hex(0x8fa8b8));
        }
        for (float u : {-0.6f, -0.2f, 0.2f, 0.6f})
            p.Flag({u, 0.62f, 0}, 18, u < 0 ? kOrange : kTeal);
        c.shadow = 0.82f;
        break;
    }
    case 38: { // offset stacked tower
        const Rgba blocks[] = {kGlass, kWhite, Hex(0x4fc0c8), kWhite, kGlass, kWhite};
        for (int i = 0; i < 6; ++i) {
            // The offsets use two different cycles, u changing every floor and v every third, so
            // the blocks do not simply zigzag. Each block is 34 tall and 0.03 narrower per side
            // than the one below, and six of them end at 204, where the mast begins.
            float du = (i % 2 ? 0.08f : -0.06f), dv = (i % 3 == 1 ? 0.07f : -0.05f);
            float half = 0.44f - 0.03f * static_cast<float>(i);
            Box b = Square(du, dv, half, 34.0f * i, 34.0f * i + 34);
            // White entries in the list mean white walls with deep blue glass and lower panes. The
            // other entries name the glass colour itself and get steel walls. Comparing with
            // kWhite is what selects between the two, so a white block cannot have white glass.
            p.BoxShape(b, blocks[i] == kWhite ? kWhite : kSteel);
            WindowStyle pw = Pane(blocks[i] == kWhite ? kGlassDeep : blocks[i], 0.35f, seed + i);
            if (blocks[i] == kWhite) pw.fillT = 0.45f;
            p.Windows(LeftFace(b), 4, 2, 0.05f, 1.0f, pw);
            p.Windows(RightFace(b), 4, 2, 0.05f, 1.0f, pw);
        }
        p.Lathe(0.02f, 0.0f, 204, {{8, 0}, {5, 8}, {1, 40}}, kSteel, 0.4f);
        FillPath(p.Img(), {Circle(p.P(0.02f, 0, 246), 2, 12)}, Hex(0xff3b3b));
        p.Glow(p.P(0.02f, 0, 246), 6, Hex(0xff3b3b));
        c.shadow = 0.58f;
        break;
    }
    case 39: { // twin towers with a sky bridge
        WindowStyle pw = Pane(kGlassDeep, 0.3f, seed);
        Box a{-0.48f, -0.1f, 0.1f, 0.48f, 0, 212}, b{0.1f, 0.48f, -0.48f, -0.1f, 0, 212};
        Floors(p, a, kWhite, kWhite, 16, 3, 3, pw, 0.02f, 1.0f);
        p.Lathe(-0.29f, 0.29f, 212, {{11, 0}, {7, 12}, {1, 40}}, kSteel, 0.4f);
        // The bridge runs across the view, so its near face is a plain upright rectangle.
        for (float z0 : {120.0f, 150.0f}) {
            float d = 0.06f;
            // Along this face u + v stays at 2d, 0.12, from end to end, which is what keeps it
            // level on screen. The left tower is already painted and the right one comes after the
            // bridges, covering their far end. The second polygon is the deck, from +d back to -d.
            p.Poly({{-0.12f + d, 0.12f + d, z0},
                    {0.12f + d, -0.12f + d, z0},
                    {0.12f + d, -0.12f + d, z0 + 10},
                    {-0.12f + d, 0.12f + d, z0 + 10}},
                   kSteel, 0.5f);
            p.Poly({{-0.12f + d, 0.12f + d, z0 + 10},
                    {0.12f + d, -0.12f + d, z0 + 10},
                    {0.12f - d, -0.12f - d, z0 + 10},
                    {-0.12f - d, 0.12f - d, z0 + 10}},
                   kWhite, 0.5f);
            for (int i = 0; i < 4; ++i) {
                // t0 and t1 are shares of the bridge's length, and the 0.24 in the corners below
                // is that length in u and v. The four windows cover 0.1 to 0.26, 0.32 to 0.48,
                // 0.54 to 0.7 and 0.76 to 0.92, so the margins at the ends are nearly even.
                float t0 = 0.1f + 0.22f * i, t1 = t0 + 0.16f;
                p.FlatPoly({{-0.12f + d + 0.24f * t0, 0.12f + d - 0.24f * t0, z0 + 2.5f},
                            {-0.12f + d + 0.24f * t1, 0.12f + d - 0.24f * t1, z0 + 2.5f},
                            {-0.12f + d + 0.24f * t1, 0.12f + d - 0.24f * t1, z0 + 7.5f},
                            {-0.12f + d + 0.24f * t0, 0.12f + d - 0.24f * t0, z0 + 7.5f}},
                           Hex(0x9ad4ff));
            }
        }
        // The towers are the same size and use the same style. Moving the seed before the second
        // one gives it a different set of lit windows, so it does not look like a copy of the
        // first.
        pw.seed += 9;
        Floors(p, b, kWhite, kWhite, 16, 3, 3, pw, 0.02f, 1.0f);
        p.Lathe(0.29f, -0.29f, 212, {{11, 0}, {7, 12}, {1, 40}}, kSteel, 0.4f);
        c.shadow = 0.58f;
        break;
    }
    default: { // 40: corporate tower with an LED screen
        Box b{-0.54f, 0.54f, -0.54f, 0.54f, 0, 132};
        p.BoxShape(b, Hex(0x3a4658), Hex(0x6a7482));
        WindowStyle pw = Pane(Hex(0x3070b0), 0.4f, seed);
        // The left wall's windows stop at 0.55 because the screen takes the space from 0.6 to
        // 0.96. The right wall has no screen and carries 16 rows up to the top.
        p.Windows(LeftFace(b), 5, 10, 0.05f, 0.55f, pw);
        p.Windows(RightFace(b), 5, 16, 0.05f, 1.0f, pw);
        Face f = LeftFace(b);
        // The screen: a bright gradient panel with a star logo.
        FacePoly(p, f, {{0.08f, 0.6f}, {0.92f, 0.6f}, {0.92f, 0.96f}, {0.08f, 0.96f}}, Hex(0x1a1a2a));
        std::vector<Vec3> scr = {f.At(0.12f, 0.63f), f.At(0.88f, 0.63f), f.At(0.88f, 0.93f),
                                 f.At(0.12f, 0.93f)};
        Contour sc;
        for (const Vec3& q : scr)
            sc.push_back(p.P(q));
        // The corners were collected bottom left, bottom right, top right, top left, so this
        // gradient runs from the top left to the bottom right. They are projected from the wall,
        // which makes the picture lean with it, while the star is drawn upright in image space.
        FillPath(p.Img(), {sc}, LinearGradient(sc[3], Hex(0x35e0ff), sc[1], Hex(0xff5fd0)));
        Vec2 mid = p.P(f.At(0.5f, 0.78f));
        FillPath(p.Img(), {Star(mid, 9, 4, 5)}, Hex(0xffffff));
        p.Glow(mid, 26, Hex(0x9fe8ff), 0.35f);
        p.Band(b, 0, 10, 0.015f, kWhite);
        p.Door(LeftFace(b), 0.5f, 12, 8, Hex(0x9ad4ff));
        p.Parapet(b, 5, 0.04f, kSteel);
        p.Antenna({-0.2f, -0.2f, 137}, 20, Hex(0xff3b3b));
        p.Antenna({0.25f, -0.3f, 137}, 12, Hex(0xff3b3b));
        c.shadow = 0.7f;
        break;
    }
    }
}

// ---- 41..50: luxury of marble and gold ----

void GoldBand(Iso& p, const Box& b, float z, float h = 3.0f) {
    // z is the lower edge, so a caller that wants the band flush with a wall top passes the top
    // minus the height: 117 for a tier ending at 120. The band stands 0.03 out from the wall and
    // should follow the wall and windows it crosses.
    p.Band(b, z, z + h, 0.03f, kGold);
}

void Luxury(Ctx& c) {
    Iso& p = c.p;
    const uint32_t seed = static_cast<uint32_t>(c.level) * 11;
    WindowStyle w = Win(Window::Classic, kGold, Hex(0x3f5f8f), 0.5f, seed);
    w.lit = Hex(0xffe08a);
    // The copy is made after w.lit is set, so the arched windows keep the same gold light as the
    // plain ones. Changing w further down would not reach arch.
    WindowStyle arch = w;
    arch.kind = Window::Arched;
    switch (c.level) {
    case 41: { // marble tower with setbacks and a gold crown
        Box a{-0.54f, 0.54f, -0.54f, 0.54f, 0, 120}, b{-0.42f, 0.42f, -0.42f, 0.42f, 120, 180},
            d{-0.3f, 0.3f, -0.3f, 0.3f, 180, 214};
        Floors(p, a, kMarble, kMarble, 8, 4, 4, w, 0.08f, 1.0f);
        p.Door(LeftFace(a), 0.5f, 12, 10, kGold);
        GoldBand(p, a, 117);
        Floors(p, b, kMarble, kMarble, 4, 3, 3, w);
        GoldBand(p, b, 177);
        Floors(p, d, kMarble, kMarble, 2, 2, 2, arch);
        GoldBand(p, d, 211);
        // Crown of gold spikes around a dome.
        for (int i = 0; i < 4; ++i) {
            // The index is split into two signs, giving the order back, right, left, front. All
            // four cones are painted before the dome. The pole then starts at 226, the top of a
            // dome of radius 14 that stands at 214.
            float u = (i % 2 ? 0.24f : -0.24f), v = (i / 2 ? 0.24f : -0.24f);
            p.Cone(u, v, 214, 4, 14, kGold);
        }
        p.Dome(0, 0, 214, 14, kGold, 0.6f);
        p.Pole({0, 0, 226}, 22, kGold, 1.6f);
        c.shadow = 0.6f;
        break;
    }
    case 42: { // grand hotel with a gold dome and balconies
        Box b{-0.58f, 0.58f, -0.52f, 0.52f, 0, 104};
        Floors(p, b, kMarble, kMarble, 6, 4, 4, arch, 0.1f, 1.0f);
        for (int k = 1; k < 6; ++k) {
            // The balconies lie on the joints between window rows. The windows fill the top 90
            // percent of 104 units in six rows of about 15.6, and the five rails fall at roughly
            // 25.7, 41.3, 57, 72.7 and 88.3. The box is pushed out by 0.04 so the rails stand
            // proud of the wall.
            float z = 10 + 94.0f * static_cast<float>(k) / 6.0f;
            Railing(p, LeftFace({b.u0, b.u1, b.v0, b.v1 + 0.04f, z, z + 1}), 0, 3.5f, kGold, 16);
        }
        GoldBand(p, b, 101);
        p.Door(LeftFace(b), 0.5f, 12, 11, kGold, true);
        // Red carpet and a canopy.
        p.FlatPoly({{-0.1f, 0.52f, 0.4f}, {0.1f, 0.52f, 0.4f}, {0.1f, 0.8f, 0.4f}, {-0.1f, 0.8f, 0.4f}},
                   kRuby);
        p.BoxShape({-0.16f, 0.16f, 0.52f, 0.72f, 12, 14}, kGold, 0.4f);
        p.Cylinder(0, 0, 107, 114, 26, kMarble);
        p.Dome(0, 0, 114, 26, kGold, 0.6f);
        p.Pole({0, 0, 136}, 18, kGold, 1.6f);
        FillPath(p.Img(), {Circle(p.P(0, 0, 155), 2.5f, 12)}, kGold);
        c.shadow = 0.72f;
        break;
    }
    case 43: { // casino with marquee lights
        Box b{-0.8f, 0.8f, -0.5f, 0.36f, 0, 30};
        p.BoxShape(b, kOnyx);
        p.Windows(RightFace(b), 3, 1, 0.15f, 0.85f, arch);
        Face f = LeftFace(b);
        p.FaceQuad(f, 0.0f, 1.0f, 0.55f, 1.0f, Shade(kGold, 0.95f));
        for (int i = 0; i <= 16; ++i) {
            // Sixteen steps give 17 bulbs in each of two rows, with one at both ends of the wall.
            // The rows lie at 0.6 and 0.95 up the wall, inside the gold panel and clear of the
            // ruby plaque, which fills 0.64 to 0.9.
            float s = static_cast<float>(i) / 16.0f;
            for (float t : {0.6f, 0.95f}) {
                Vec2 q = p.P(f.At(s, t));
                FillPath(p.Img(), {Circle(q, 1.1f, 8)}, Hex(0xfff6c0));
                p.Glow(q, 3.0f, Hex(0xffe070), 0.6f);
            }
        }
        p.FaceQuad(f, 0.3f, 0.7f, 0.64f, 0.9f, kRuby, 0.4f);
        FillPath(p.Img(), {Star(p.P(f.At(0.5f, 0.77f)), 5, 2.2f, 5)}, kGold);
        p.Door(f, 0.5f, 14, 14, Hex(0xffd36b));
        p.FlatPoly({{-0.12f, 0.36f, 0.4f}, {0.12f, 0.36f, 0.4f}, {0.12f, 0.72f, 0.4f}, {-0.12f, 0.72f, 0.4f}},
                   kRuby);
        p.Parapet(b, 3, 0.03f, kGold);
        p.Cylinder(0, -0.1f, 33, 38, 14, kMarble);
        p.Dome(0, -0.1f, 38, 14, kGold, 0.6f);
        Palm(p, -0.72f, 0.6f, 26);
        Palm(p, 0.7f, 0.58f, 24);
        c.shadow = 0.8f;
        break;
    }
    case 44: { // round marble tower with gold rings and spire
        p.BoxShape({-0.6f, 0.6f, -0.6f, 0.6f, 0, 8}, kMarble);
        GoldBand(p, {-0.6f, 0.6f, -0.6f, 0.6f, 0, 8}, 8, 2);
        p.Cylinder(0, 0, 10, 120, 36, kMarble, 0.3f);
        for (int k = 0; k < 6; ++k) {
            // Storeys are 18 apart, from 20 to 110. Each is a blue window ring 5 tall with a gold
            // ring 6 above it, set one unit further out. The topmost gold ring stays under the
            // wide gold drum that begins at 120.
            float z = 20 + 18.0f * static_cast<float>(k);
            p.Ring(0, 0, z, 36.5f, 5, Hex(0x3f5f8f), 2);
            p.Ring(0, 0, z + 6, 37.5f, 2, kGold, 2);
        }
        p.Cylinder(0, 0, 120, 126, 30, kGold, 0.5f);
        p.Lathe(0, 0, 126, {{24, 0}, {10, 16}, {3, 30}, {0.5f, 36}}, kGold, 0.5f);
        c.shadow = 0.7f;
        break;
    }
    case 45: { // supertall stepped tower with a needle
        const float halves[] = {0.54f, 0.44f, 0.35f, 0.26f, 0.17f};
        const float tops[] = {66, 124, 172, 208, 230};
        float z0 = 0;
        WindowStyle g = Win(Window::Glass, kGold, kGoldGlass, 0.35f, seed);
        g.fillS = 0.8f;
        g.fillT = 0.7f;
        g.glass = Hex(0xc8962a);
        for (int i = 0; i < 5; ++i) {
            Box b = Square(0, 0, halves[i], z0, tops[i]);
            // The row count follows from the tier's height at 11 units a row, rounded down: the
            // tiers of 66, 58, 48, 36 and 22 get 6, 5, 4, 3 and 2 rows. The columns drop every
            // second tier, 4, 4, 3, 3, 2, because the walls get narrower.
            int rows = static_cast<int>((tops[i] - z0) / 11.0f);
            Floors(p, b, kOnyx, kMarble, rows, 4 - i / 2, 4 - i / 2, g);
            GoldBand(p, b, tops[i] - 2, 2);
            // Carries the top of this tier over as the foot of the next, so the stack has no gaps.
            // The list of tops has to keep rising, and its last value, 230, is also the base of
            // the needle.
            z0 = tops[i];
        }
        p.Lathe(0, 0, 230, {{4, 0}, {0.5f, 32}}, kGold, 0.6f);
        c.shadow = 0.6f;
        break;
    }
    case 46: { // palace tower with onion domes
        Box b{-0.46f, 0.46f, -0.46f, 0.46f, 0, 96};
        Floors(p, b, kMarble, kMarble, 5, 3, 3, arch, 0.1f, 1.0f);
        p.Door(LeftFace(b), 0.5f, 12, 14, kGold, true);
        GoldBand(p, b, 94);
        for (float u : {-0.38f, 0.38f})
            for (float v : {-0.38f, 0.38f}) {
                if (u > 0 && v > 0) continue; // the front one goes last
                p.Cylinder(u, v, 96, 112, 7, kMarble);
                p.Onion(u, v, 112, 8, 20, kGold);
            }
        p.Cylinder(0, 0, 96, 110, 24, kMarble);
        p.Onion(0, 0, 110, 26, 48, kPurple);
        for (int i = 0; i < 3; ++i)
            p.Ring(0, 0, 118 + 8.0f * i, 25.0f - 4.0f * i, 1.6f, kGold, 2);
        p.Pole({0, 0, 156}, 14, kGold, 1.6f);
        FillPath(p.Img(), {Circle(p.P(0, 0, 171), 2.5f, 12)}, kGold);
        // This is the corner turret that the loop skipped. It stands nearest the viewer and has to
        // cover the central drum and the purple dome, so it is painted after them. Its sizes
        // repeat those in the loop and should change together with them.
        p.Cylinder(0.38f, 0.38f, 96, 112, 7, kMarble);
        p.Onion(0.38f, 0.38f, 112, 8, 20, kGold);
        c.shadow = 0.62f;
        break;
    }
    case 47: { // marble column tower carrying a golden orb
        Box base{-0.6f, 0.6f, -0.6f, 0.6f, 0, 44};
        Floors(p, base, kMarble, kMarble, 2, 4, 4, arch, 0.1f, 1.0f);
        GoldBand(p, base, 42);
        Columns(p, true, 0.64f, -0.5f, 0.5f, 5, 0, 40, 2.4f, Hex(0xffffff));
        p.Cylinder(0, 0, 45, 112, 20, kMarble, 0.3f);
        for (float z : {60.0f, 80.0f, 100.0f})
            p.Ring(0, 0, z, 20.5f, 2.2f, kGold, 2);
        // The flared cup widens from the shaft's radius of 20 to 28 and ends at 121. The orb is
        // centred at 138 with radius 25, so its lowest point is at 113 and it overlaps the cup it
        // appears to rest in.
        p.Lathe(0, 0, 112, {{20, 0}, {28, 6}, {28, 9}}, kGold, 0.4f);
        // The orb, with a soft glint.
        Vec2 o = p.P(0, 0, 138);
        FillPath(p.Img(), {Circle(o, 25, 48)},
                 RadialGradient({o.x - 9, o.y - 10}, 34, Hex(0xfff3b0), Hex(0xc88a10)));
        p.Sparkle({o.x - 10, o.y - 11}, 5, Hex(0xffffff));
        c.shadow = 0.72f;
        break;
    }
    case 48: { // mansion with a pool and palms
        p.FlatPoly({{0.2f, -0.44f, 0.5f}, {0.84f, -0.44f, 0.5f}, {0.84f, 0.6f, 0.5f}, {0.2f, 0.6f, 0.5f}},
                   kMarble);
        p.FlatPoly({{0.26f, -0.36f, 0.8f}, {0.78f, -0.36f, 0.8f}, {0.78f, 0.52f, 0.8f}, {0.26f, 0.52f, 0.8f}},
                   Hex(0x38c8f0));
        StrokeLine(p.Img(), {p.P(0.3f, -0.1f, 1), p.P(0.5f, -0.1f, 1)}, 0.8f, WithAlpha(Hex(0xffffff), 0.8f));
        StrokeLine(p.Img(), {p.P(0.4f, 0.2f, 1), p.P(0.65f, 0.2f, 1)}, 0.8f, WithAlpha(Hex(0xffffff), 0.8f));
        Box b{-0.76f, 0.14f, -0.52f, 0.3f, 0, 38};
        Floors(p, b, kMarble, kMarble, 2, 3, 3, arch, 0.05f, 1.0f);
        p.Door(LeftFace(b), 0.5f, 10, 15, kGold, true);
        Columns(p, true, 0.36f, -0.5f, -0.1f, 2, 0, 36, 2.2f, Hex(0xffffff));
        GoldBand(p, b, 36);
        // The roof gets a box that ends at 39, not the wall height of 38, because the gold band
        // runs from 36 to 39. Starting the roof on the band's upper edge keeps the band visible.
        p.FrustumRoof({b.u0, b.u1, b.v0, b.v1, 38, 39}, 16, 0.35f, 1.0f, Hex(0x3a3448), 0.06f);
        Palm(p, 0.82f, 0.7f, 28);
        Palm(p, -0.72f, 0.56f, 24);
        p.BoxShape({0.3f, 0.42f, 0.62f, 0.7f, 0, 3}, Hex(0xffffff), 0.3f); // lounger
        c.shadow = 0.8f;
        break;
    }
    case 49: { // marble palace with an onion dome and minarets
        Box b{-0.62f, 0.62f, -0.5f, 0.42f, 0, 30};
        Floors(p, b, kMarble, kMarble, 1, 5, 4, arch, 0.15f, 0.9f);
        Face f = LeftFace(b);
        // The pointed doorway is two nested outlines: gold first, then a blue one pulled in by
        // 0.03 at each side and lower at the peak. What remains of the gold around it reads as the
        // frame, so the order matters.
        FacePoly(p, f, {{0.38f, 0.0f}, {0.62f, 0.0f}, {0.62f, 0.7f}, {0.5f, 0.92f}, {0.38f, 0.7f}}, kGold);
        FacePoly(p, f, {{0.41f, 0.0f}, {0.59f, 0.0f}, {0.59f, 0.66f}, {0.5f, 0.84f}, {0.41f, 0.66f}},
                 Hex(0x3f5f8f));
        GoldBand(p, b, 28);
        p.Cylinder(0, -0.04f, 31, 38, 20, kMarble);
        p.Onion(0, -0.04f, 38, 22, 40, kMarble);
        p.Pole({0, -0.04f, 78}, 10, kGold, 1.5f);
        FillPath(p.Img(), {Circle(p.P(0, -0.04f, 89), 2.2f, 12)}, kGold);
        for (float u : {-0.38f, 0.38f})
            p.Onion(u, 0.0f, 31, 8, 15, kGold);
        for (float u : {-0.84f, 0.84f}) {
            float v = u < 0 ? 0.5f : 0.5f;
            p.Cylinder(u, v, 0, 58, 4.5f, kMarble, 0.3f);
            p.Ring(u, v, 40, 6, 2, kGold);
            p.Onion(u, v, 58, 5.5f, 10, kGold);
        }
        c.shadow = 0.8f;
        break;
    }
    default: { // 50: golden pyramid with a beacon
        Box base{-0.72f, 0.72f, -0.72f, 0.72f, 0, 8};
        p.BoxShape(base, kMarble);
        GoldBand(p, base, 8, 2);
        Box py{-0.64f, 0.64f, -0.64f, 0.64f, 10, 10};
        // With both factors at 1 the roof closes to a point at 10 + 112 = 122, the height used for
        // the beacon. The box is flat at z = 10, the top of the gold band, so no wall shows
        // beneath the slopes.
        p.FrustumRoof(py, 112, 1, 1, kGoldGlass, 0.0f);
        // Glass courses on the pyramid faces.
        for (int k = 1; k < 8; ++k) {
            // The half width shrinks in step with the height, which keeps the line on the surface.
            // For k = 1, t is 0.125, so h = 0.56 and z = 24. The stroke follows the left face,
            // turns at the near edge and runs along the right face.
            float t = static_cast<float>(k) / 8.0f, h = 0.64f * (1 - t), z = 10 + 112 * t;
            StrokeLine(p.Img(), {p.P(-h, h, z), p.P(h, h, z), p.P(h, -h, z)}, 0.9f,
                       WithAlpha(Hex(0xfff2c0), 0.8f));
            // Lit rooms behind the glass, thinning out toward the apex.
            int n = 8 - k;
            for (int i = 0; i < n; ++i) {
                float s = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
                Vec2 q = p.P(-h + 2 * h * s, h, z - 6);
                // The test keeps a slot lit when its hash is below 0.6. The number of slots falls
                // from 7 at k = 1 to a single one at k = 7. The hash uses the fixed value 50 with
                // the course and slot, so the pattern does not depend on c.level.
                if (Hash01(50, k, i) < 0.6f)
                    FillPath(p.Img(), {RoundRect(q.x - 1.5f, q.y - 1.5f, 3, 3, 1)}, Hex(0xfff6c8));
            }
        }
        // The box is not drawn: it provides an upright plane at v = 0.64, the pyramid's lower
        // front edge, starting at its base height of 10. Without it the door would have no flat
        // face to stand on.
        p.Door(LeftFace({-0.2f, 0.2f, -0.64f, 0.64f, 10, 40}), 0.5f, 12, 14, Hex(0xffe08a), true);
        Vec2 top = p.P(0, 0, 122);
        FillPath(p.Img(), {Circle(top, 3, 14)}, Hex(0xffffff));
        // The beam goes to the Fx image, not to the main one. It widens from 4 units at the apex
        // to 14 at the top of the picture, where y is 0, and its alpha falls from 0.8 to 0, so it
        // fades out before the edge.
        FillPath(p.Fx(), {Polygon({{top.x - 2, top.y}, {top.x + 2, top.y}, {top.x + 7, 0}, {top.x - 7, 0}})},
                 LinearGradient(top, Hex(0xfff4c0, 0.8f), {top.x, 0}, Hex(0xfff4c0, 0.0f)));
        p.Glow(top, 12, Hex(0xfff2a0), 0.8f);
        Palm(p, -0.8f, 0.84f, 22);
        Palm(p, 0.84f, 0.8f, 22);
        c.shadow = 0.7f;
        break;
    }
    }
}

// ---- 51..60: neon future ----

void Future(Ctx& c) {
    Iso& p = c.p;
    const uint32_t seed = static_cast<uint32_t>(c.level) * 13;
    WindowStyle neon = Win(Window::Neon, kCyan, Hex(0x3a4a8a), 0.45f, seed);
    neon.lit = Hex(0x9ffcff);
    neon.fillS = 0.8f;
    neon.fillT = 0.35f;
    // pink is copied after neon's fill shares are set and so keeps the thin strips, 0.35 of a row
    // high. Its frame, lit colour and nothing else differ, and the two styles share one seed.
    WindowStyle pink = neon;
    pink.frame = kMagenta;
    pink.lit = Hex(0xffb0f0);
    switch (c.level) {
    case 51: { // neon cube with a hologram
        Box b{-0.56f, 0.56f, -0.56f, 0.56f, 0, 78};
        Floors(p, b, kNight, kNight, 6, 3, 3, pink);
        NeonEdges(p, b, kCyan);
        p.Door(LeftFace(b), 0.5f, 12, 10, kCyan);
        Vec2 h = p.P(0, 0, 100);
        // The diamond is centred at height 100, clear of the roof at 78. The dim trapezoid drawn
        // afterwards is its projector ray: it starts 22 units below the centre, exactly at roof
        // level, and narrows to meet the lower tip 14 below.
        Contour holo = {{h.x, h.y - 14}, {h.x + 10, h.y}, {h.x, h.y + 14}, {h.x - 10, h.y}};
        FillPath(p.Fx(), {holo},
                 LinearGradient({h.x - 10, h.y}, Hex(0x7ff8ff, 0.55f), {h.x + 10, h.y}, Hex(0xff7fe8, 0.4f)));
        StrokeLine(p.Fx(), holo, 1.0f, Hex(0xc8ffff, 0.9f), true);
        FillPath(
            p.Fx(),
            {Polygon({{h.x - 8, h.y + 22}, {h.x + 8, h.y + 22}, {h.x + 2, h.y + 14}, {h.x - 2, h.y + 14}})},
            Hex(0x7ff8ff, 0.25f));
        p.Glow(h, 18, kCyan, 0.35f);
        c.shadow = 0.7f;
        break;
    }
    case 52: { // capsule tower with neon rings
        p.Cylinder(0, 0, 0, 96, 32, kNight2, 0.2f);
        for (int k = 0; k < 6; ++k) {
            float z = 10 + 15.0f * static_cast<float>(k);
            Vec2 q = p.P(0, 0, z);
            std::vector<Vec2> arc;
            for (int i = 0; i <= 20; ++i) {
                float a = kPi * static_cast<float>(i) / 20.0f;
                // The points trace the front half of an ellipse, since y grows downward. The
                // radius of 32.5 is half a unit more than the cylinder's, and the height is half
                // the width, as for the other round shapes.
                arc.push_back({q.x + std::cos(a) * 32.5f, q.y + std::sin(a) * 16.25f});
            }
            Rgba col = k % 2 ? kMagenta : kCyan;
            // Each ring is stroked twice along the same path: a wide, faint line on Fx for the
            // halo and a thin one, mixed toward white, on the main image for the tube itself.
            StrokeLine(p.Fx(), arc, 5, WithAlpha(col, 0.25f));
            StrokeLine(p.Img(), arc, 1.4f, Mix(col, Hex(0xffffff), 0.4f));
        }
        p.Dome(0, 0, 96, 30, Hex(0x7ae8ff, 0.85f), 0.7f);
        p.Glow(p.P(0, 0, 108), 22, kCyan, 0.35f);
        p.Antenna({0, 0, 121}, 10, kMagenta);
        c.shadow = 0.66f;
        break;
    }
    case 53: { // spire with floating rings
        p.BoxShape({-0.5f, 0.5f, -0.5f, 0.5f, 0, 10}, kNight);
        NeonEdges(p, {-0.5f, 0.5f, -0.5f, 0.5f, 0, 10}, kCyan, 1.0f);
        // The floating rings are split in two. The calls ending in 1 come before the spire and
        // those ending in 2 after it, so the spire passes through the hoops. Radius, height and
        // colour must match in both calls or the halves will not join.
        p.Ring(0, 0, 70, 42, 4, kMagenta, 1);
        p.Ring(0, 0, 110, 32, 3.5f, kCyan, 1);
        p.Lathe(0, 0, 10, {{22, 0}, {18, 60}, {12, 110}, {4, 140}, {0.5f, 152}}, kNight2, 0.5f);
        p.NeonLine({{0.0f, 0.35f, 12}, {0.0f, 0.1f, 140}}, kCyan, 1.2f);
        p.Ring(0, 0, 70, 42, 4, kMagenta, 2);
        p.Ring(0, 0, 110, 32, 3.5f, kCyan, 2);
        p.Glow(p.P(0, 0, 70), 40, kMagenta, 0.18f);
        p.Glow(p.P(0, 0, 152), 8, kCyan, 0.9f);
        c.shadow = 0.6f;
        break;
    }
    case 54: { // dome city
        p.Cylinder(0, 0, 0, 10, 54, kNight, 0.1f);
        for (int i = 0; i < 5; ++i) {
            float u = -0.4f + 0.2f * i, v = (i % 2 ? 0.1f : -0.15f);
            // The blocks stay inside the dome. With a hash between 0 and 1 the tallest one ends at
            // 10 + 32 = 42, while the dome of radius 52 rises to about 55. They are painted first
            // because the dome, with an alpha of 0.35, is laid over them.
            float h = 18.0f + 14.0f * Hash01(seed, i);
            Box b = Square(u, v, 0.08f, 10, 10 + h);
            p.BoxShape(b, i % 2 ? kNight2 : Hex(0x3a4a7a));
            p.Windows(LeftFace(b), 1, 3, 0.1f, 0.9f, i % 2 ? neon : pink);
        }
        p.Dome(0, 0, 10, 52, Hex(0x8ff0ff, 0.35f), 0.8f);
        p.Ring(0, 0, 10, 55, 3, kCyan, 2);
        p.Glow(p.P(0, 0, 30), 50, kCyan, 0.15f);
        c.shadow = 0.72f;
        break;
    }
    case 55: { // saucer on a stem
        p.BoxShape({-0.46f, 0.46f, -0.46f, 0.46f, 0, 14}, kNight);
        NeonEdges(p, {-0.46f, 0.46f, -0.46f, 0.46f, 0, 14}, kMagenta, 1.0f);
        p.Lathe(0, 0, 14, {{16, 0}, {11, 30}, {10, 110}}, Hex(0x4a4f7a), 0.3f);
        // The saucer starts at 108, below the stem's end at 124, so painting it second hides the
        // top of the stem. Its rim, radius 50, lies between 118 and 121, and the lights are placed
        // at 119 to sit on it. The glass dome begins at 130, where the profile ends.
        p.Lathe(0, 0, 108, {{10, 0}, {50, 10}, {50, 13}, {30, 22}}, Hex(0xc8d0e8), 0.5f);
        p.Dome(0, 0, 130, 22, Hex(0x7ae8ff, 0.9f), 0.7f);
        Vec2 q = p.P(0, 0, 119);
        for (int i = 0; i < 11; ++i) {
            float a = kPi * (0.05f + 0.9f * static_cast<float>(i) / 10.0f);
            Vec2 l{q.x + std::cos(a) * 48, q.y + std::sin(a) * 24};
            FillPath(p.Img(), {Circle(l, 1.5f, 10)}, i % 2 ? kCyan : kMagenta);
            p.Glow(l, 4, i % 2 ? kCyan : kMagenta, 0.7f);
        }
        c.shadow = 0.6f;
        break;
    }
    case 56: { // mega tower with neon stripes and antennas
        Box b{-0.5f, 0.5f, -0.42f, 0.42f, 0, 200};
        Floors(p, b, kNight, kNight, 18, 3, 3, neon, 0.03f, 1.0f);
        for (float z : {50.0f, 100.0f, 150.0f})
            p.NeonLine({{b.u0, b.v1, z}, {b.u1, b.v1, z}, {b.u1, b.v0, z}}, kMagenta, 1.6f);
        NeonEdges(p, b, kCyan, 1.4f);
        // The crown is drawn after the neon edges and covers whatever they leave on the roof. It
        // rises from 200 to 220 and keeps a flat top, with 0.4 of the width left in each
        // direction, on which the three antennas stand.
        p.FrustumRoof(b, 20, 0.6f, 0.6f, kNight2, 0.0f);
        p.Antenna({-0.15f, 0, 220}, 24, kMagenta);
        p.Antenna({0.12f, -0.12f, 220}, 36, kCyan);
        p.Antenna({0.2f, 0.12f, 220}, 16, kLime2);
        c.shadow = 0.6f;
        break;
    }
    case 57: { // twin spires joined by an energy arc
        p.BoxShape({-0.56f, 0.56f, -0.56f, 0.56f, 0, 12}, kNight);
        NeonEdges(p, {-0.56f, 0.56f, -0.56f, 0.56f, 0, 12}, kCyan, 1.0f);
        for (float s : {-1.0f, 1.0f}) {
            float u = 0.3f * s, v = -0.3f * s;
            p.Lathe(u, v, 12, {{16, 0}, {13, 80}, {8, 170}, {2, 208}, {0.5f, 214}}, kNight2, 0.5f);
            p.NeonLine({{u + 0.05f, v + 0.25f, 14}, {u + 0.02f, v + 0.08f, 200}}, s < 0 ? kCyan : kMagenta,
                       1.2f);
        }
        Vec2 a = p.P(-0.3f, 0.3f, 214), b = p.P(0.3f, -0.3f, 214);
        std::vector<Vec2> arc;
        for (int i = 0; i <= 16; ++i) {
            float t = static_cast<float>(i) / 16.0f;
            Vec2 q = Lerp(a, b, t);
            q.y -= std::sin(t * kPi) * 30 + std::sin(t * 19.0f) * 2.0f;
            arc.push_back(q);
        }
        // Three strokes share one path, from wide and faint to thin and white, and must stay in
        // that order so that the bright core ends up on top.
        StrokeLine(p.Fx(), arc, 8, Hex(0xb07fff, 0.25f));
        StrokeLine(p.Fx(), arc, 3, Hex(0xd8b8ff, 0.7f));
        StrokeLine(p.Fx(), arc, 1.2f, Hex(0xffffff));
        // Index 8 is the midpoint because the arc holds 17 points, 0 to 16. If the number of steps
        // changes, this index has to become half of it, or the orb will slide toward one spire.
        Vec2 orb = arc[8];
        FillPath(p.Img(), {Circle(orb, 7, 28)},
                 RadialGradient({orb.x - 2, orb.y - 2}, 9, Hex(0xffffff), kVioletGlass));
        p.Glow(orb, 20, Hex(0xb07fff), 0.6f);
        c.shadow = 0.6f;
        break;
    }
    case 58: { // floating blocks over a pad
        Box pad{-0.66f, 0.66f, -0.66f, 0.66f, 0, 10};
        p.BoxShape(pad, kNight);
        NeonEdges(p, pad, kCyan, 1.0f);
        const Box blocks[] = {{-0.56f, -0.06f, -0.2f, 0.3f, 22, 46},
                              {0.04f, 0.56f, -0.52f, 0.0f, 50, 76},
                              {-0.26f, 0.26f, -0.2f, 0.3f, 92, 116}};
        for (int i = 0; i < 3; ++i) {
            const Box& b = blocks[i];
            // The light shaft joins the pad's surface at 10 to the underside of the block, whose
            // z0 is 22, 50 or 92. It widens from 20 to 28 units and brightens from alpha 0.05 to
            // 0.4 toward the block, so the light seems to come from above.
            Vec2 bot = p.P(b.Um(), b.Vm(), 10), up = p.P(b.Um(), b.Vm(), b.z0);
            FillPath(
                p.Fx(),
                {Polygon({{bot.x - 10, bot.y}, {bot.x + 10, bot.y}, {up.x + 14, up.y}, {up.x - 14, up.y}})},
                LinearGradient(bot, Hex(0x7ff8ff, 0.05f), up, Hex(0x7ff8ff, 0.4f)));
            Floors(p, b, i == 1 ? kNight2 : kNight, kNight, 2, 3, 3, i == 1 ? neon : pink);
            NeonEdges(p, b, i == 1 ? kMagenta : kCyan, 1.0f);
        }
        c.shadow = 0.72f;
        break;
    }
    case 59: { // crystal arcology
        Box base{-0.7f, 0.7f, -0.7f, 0.7f, 0, 12};
        p.BoxShape(base, kNight);
        NeonEdges(p, base, kMagenta, 1.0f);
        const float halves[] = {0.6f, 0.44f, 0.28f};
        float z = 12;
        for (int i = 0; i < 3; ++i) {
            // Each tier is 24 tall and starts at the running height z, so the three end at 84.
            // After the loop z still holds that value, and the crystal tip, its glow and the flat
            // box beneath the tip are all placed from it.
            Box b = Square(0, 0, halves[i], z, z + 24);
            p.BoxShape(b, Hex(0x5a48c8));
            p.Windows(LeftFace(b), 5 - i, 2, 0.1f, 0.95f, neon);
            p.Windows(RightFace(b), 5 - i, 2, 0.1f, 0.95f, neon);
            NeonEdges(p, b, i % 2 ? kCyan : kMagenta, 1.0f);
            z += 24;
        }
        Box tip = Square(0, 0, 0.2f, z, z);
        p.FrustumRoof(tip, 36, 1, 1, Hex(0x9a8aff, 0.92f), 0.0f);
        p.Glow(p.P(0, 0, z + 30), 16, kVioletGlass, 0.6f);
        for (int i = 0; i < 4; ++i)
            p.Sparkle(p.P(0.5f * (i % 2 ? 1 : -1), 0.5f * (i / 2 ? 1 : -1), 30 + 10.0f * i), 3, kCyan);
        c.shadow = 0.74f;
        break;
    }
    default: { // 60: the neon citadel
        Box base{-0.72f, 0.72f, -0.72f, 0.72f, 0, 16};
        p.BoxShape(base, kNight);
        p.Windows(LeftFace(base), 6, 1, 0.2f, 0.8f, pink);
        p.Windows(RightFace(base), 6, 1, 0.2f, 0.8f, pink);
        NeonEdges(p, base, kCyan, 1.2f);
        // The lathe starts at 16, the top of the base, and its profile ends 58 higher, at 74,
        // which is where the glow and the white bead are put. The lambda paints at once through p,
        // so the place of each call decides what covers the spire.
        auto spire = [&](float u, float v, Rgba glow) {
            p.Lathe(u, v, 16, {{6, 0}, {5, 40}, {0.5f, 58}}, kNight2, 0.5f);
            p.Glow(p.P(u, v, 74), 6, glow, 0.9f);
            FillPath(p.Img(), {Circle(p.P(u, v, 74), 1.6f, 10)}, Hex(0xffffff));
        };
        // Three of the corner spires are painted before the central tiers, which may then cover
        // them. The fourth, at the corner nearest the viewer, waits until the tiers, the orb and
        // the ring are done.
        spire(-0.56f, -0.56f, kMagenta);
        spire(0.56f, -0.56f, kCyan);
        spire(-0.56f, 0.56f, kCyan);
        Box mid{-0.42f, 0.42f, -0.42f, 0.42f, 16, 60};
        Floors(p, mid, kNight2, kNight2, 4, 3, 3, neon);
        NeonEdges(p, mid, kMagenta, 1.2f);
        Box top{-0.26f, 0.26f, -0.26f, 0.26f, 60, 92};
        Floors(p, top, kNight, kNight, 3, 2, 2, pink);
        NeonEdges(p, top, kCyan, 1.2f);
        // This is the far half of the ring around the orb, and the matching call with 2 follows
        // once the orb and its glow are painted. The orb is centred at 112 with radius 15, so its
        // lower edge at 97 overlaps the stand, which ends at 102.
        p.Ring(0, 0, 108, 36, 3, kLime2, 1);
        Vec2 orb = p.P(0, 0, 112);
        p.Lathe(0, 0, 92, {{10, 0}, {4, 10}}, kNight2);
        FillPath(p.Img(), {Circle(orb, 15, 40)},
                 RadialGradient({orb.x - 5, orb.y - 6}, 19, Hex(0xffffff), Hex(0x2fc8ff)));
        p.Glow(orb, 36, kCyan, 0.5f);
        p.Ring(0, 0, 108, 36, 3, kLime2, 2);
        spire(0.56f, 0.56f, kMagenta);
        // These positions are in image units, spread evenly in x from 20 to 108. Multiplying by 3
        // modulo 4 shuffles the heights to 18, 48, 38, 28 and 18, so the sparkles do not form a
        // straight line.
        for (int i = 0; i < 5; ++i)
            p.Sparkle({20.0f + 22.0f * i, 18.0f + 10.0f * static_cast<float>((i * 3) % 4)}, 3.0f,
                      i % 2 ? kMagenta : kCyan);
        c.shadow = 0.74f;
        break;
    }
    }
}

} // namespace

void DrawTown(Ctx& c) {
    // The tests run upward, so each one needs just the upper end of its band. Levels outside 1 to
    // 60 still draw something: zero or less reaches Village's default case, the manor, and
    // anything above 60 reaches Future's default, the citadel.
    if (c.level <= 10)
        Village(c);
    else if (c.level <= 20)
        Town(c);
    else if (c.level <= 30)
        Civic(c);
    else if (c.level <= 40)
        Modern(c);
    else if (c.level <= 50)
        Luxury(c);
    else
        Future(c);
}

} // namespace artgen
