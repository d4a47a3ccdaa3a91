// Levels 100..109: landmark buildings bought with diamonds. Gold trim, a halo and sparkles mark them out.
#include "BuildKit.h"

#include <cmath>

namespace artgen {

namespace {

// Draws one landmark building per level straight into the drawing context, as a fixed script of
// solids, flat polygons and lines. Solids are given in ground units u, v with a height z. Details
// that must face the viewer take a projected point from P and continue in image pixels, where y
// grows downward. Nothing here sorts by depth, so within a case the statement order is the overlap
// order: far parts first, near parts and trim later. Each case ends by scattering sparkles and
// setting the context's shadow value.
const Rgba kGold = Hex(0xf5c443), kGoldDark = Hex(0xc98e1c), kWhite = Hex(0xf4f1ea), kStone = Hex(0xcfc6b4);
const Rgba kRed = Hex(0xd8433b), kBlue = Hex(0x3f7fd8), kDark = Hex(0x3a3448), kGrass = Hex(0x5cbf4a);

// Mid-wall trim shows only its rim; on top of a box it is a full slab.
void GoldTrim(Iso& p, const Box& b, float z, float h = 2.5f) {
    // The end of the trim decides the shape. On the clock tower's shaft, 126 + 2.5 = 128.5 is
    // below z1 = 170, so a band is drawn. On the castle keep, 84 + 2.5 = 86.5 is above z1 = 84, so
    // a slab 0.02 wider on each side is drawn. Whatever stands on a slab must start near z + h,
    // not at the box top.
    if (z + h <= b.z1)
        p.Band(b, z, z + h, 0.02f, kGold);
    else
        p.BoxShape({b.u0 - 0.02f, b.u1 + 0.02f, b.v0 - 0.02f, b.v1 + 0.02f, z, z + h}, kGold, 0.35f);
}

// Positions come from a hash of level, index and a channel number, so a level gets the same
// sparkles on every run. Channels 1, 2 and 3 keep x, y and size independent of each other. Raising
// n adds sparkles without moving the earlier ones.
void Sparkles(Ctx& c, int n) {
    const float w = static_cast<float>(c.body.Width()), h = static_cast<float>(c.body.Height());
    for (int i = 0; i < n; ++i) {
        // Keeps centres 10 pixels away from the left and right edges. The next line confines them
        // to a band starting 8 pixels down and 70% of the height tall, which favours the upper
        // part of the picture.
        float x = 10 + (w - 20) * Hash01(static_cast<uint32_t>(c.level), i, 1);
        float y = 8 + (h * 0.7f) * Hash01(static_cast<uint32_t>(c.level), i, 2);
        c.p.Sparkle({x, y}, 2.5f + 2.5f * Hash01(static_cast<uint32_t>(c.level), i, 3), Hex(0xfff0a0));
    }
}

} // namespace

// Dispatches on the level. Any value outside 100..108 lands in the default case and gets the
// fountain, so a new landmark needs its own case above it. Statements inside a case can't be
// reordered freely, because later drawing covers earlier drawing.
void DrawSpecial(Ctx& c) {
    Iso& p = c.p;
    switch (c.level) {
    case 100: { // rocket on its launch pad
        Box pad{-0.56f, 0.56f, -0.56f, 0.56f, 0, 10};
        p.BoxShape(pad, Hex(0x8a94a0));
        // The slab occupies 10..12, which is why the gantry and the rocket both start at z = 12.
        GoldTrim(p, pad, 10, 2);
        // Gantry behind the rocket.
        // Gantry to the left of the rocket.
        for (int k = 0; k < 8; ++k) {
            // Eight stacked sections of 22 run from 12 to 188. Each has two posts, one diagonal
            // and a top rail, and its top is the next section's bottom, so the posts look
            // continuous.
            float z = 12 + 22.0f * k;
            StrokeLine(p.Img(), {p.P(-0.5f, 0.2f, z), p.P(-0.5f, 0.2f, z + 22)}, 1.8f, kRed);
            StrokeLine(p.Img(), {p.P(-0.5f, 0.42f, z), p.P(-0.5f, 0.42f, z + 22)}, 1.8f, kRed);
            StrokeLine(p.Img(), {p.P(-0.5f, 0.2f, z), p.P(-0.5f, 0.42f, z + 22)}, 0.9f, Shade(kRed, 0.8f));
            StrokeLine(p.Img(), {p.P(-0.5f, 0.2f, z + 22), p.P(-0.5f, 0.42f, z + 22)}, 0.9f,
                       Shade(kRed, 0.8f));
        }
        // The arms start at v = 0.31, midway between the posts at 0.2 and 0.42, and reach towards
        // the hull. They come before the rocket so that the hull covers whatever overlaps it.
        for (float z : {120.0f, 170.0f})
            StrokeLine(p.Img(), {p.P(-0.5f, 0.31f, z), p.P(-0.2f, 0.12f, z)}, 2.0f, kRed);
        // Profile points are radius and height above the base z, not absolute heights. The nose
        // therefore ends at 12 + 232 = 244, while the rings below take absolute z. Their radii of
        // 20.3 and 20.5 are just over the hull's maximum of 20, so they sit outside it.
        p.Lathe(0, 0, 12, {{19, 0}, {20, 150}, {18, 175}, {12, 205}, {5, 222}, {0.5f, 232}}, kWhite, 0.5f);
        for (float z : {40.0f, 140.0f})
            p.Ring(0, 0, z, 20.3f, 6, kRed, 2);
        p.Ring(0, 0, 150, 20.5f, 2, kGold, 2);
        Vec2 base = p.P(0, 0, 12);
        // One polygon is mirrored by the sign s to make both side fins. The mirrored one winds the
        // other way, which is harmless because contours are turned to one orientation before
        // filling. The right fin is darkened to read as the shaded side.
        for (float s : {-1.0f, 1.0f}) {
            FillPath(p.Img(),
                     {Polygon({{base.x + s * 17, base.y - 40},
                               {base.x + s * 30, base.y - 4},
                               {base.x + s * 30, base.y + 6},
                               {base.x + s * 17, base.y - 2}})},
                     s < 0 ? kRed : Shade(kRed, 0.7f));
        }
        // The third fin points at the viewer, so it is a narrow strip painted over the hull.
        FillPath(p.Img(),
                 {Polygon({{base.x - 3, base.y - 30},
                           {base.x + 3, base.y - 30},
                           {base.x + 3, base.y + 14},
                           {base.x - 3, base.y + 14}})},
                 Shade(kRed, 0.85f));
        for (float z : {100.0f, 122.0f}) {
            Vec2 w = p.P(0, 0, z);
            // P returns a point on the rocket's axis. The shift left and down moves the porthole
            // onto the visible front of the hull.
            w.x -= 5;
            w.y += 8;
            // A gold disc of radius 5.5 under glass of radius 4 leaves a rim 1.5 pixels wide.
            FillPath(p.Img(), {Circle(w, 5.5f, 24)}, kGold);
            FillPath(p.Img(), {Circle(w, 4, 24)},
                     RadialGradient({w.x - 1.5f, w.y - 1.5f}, 5, Hex(0xbfe8ff), Hex(0x3f7fd8)));
        }
        p.Smoke({0.3f, 0.3f, 6}, 6);
        p.Smoke({-0.35f, 0.35f, 4}, 5);
        Sparkles(c, 6);
        c.shadow = 0.6f;
        break;
    }
    case 101: { // castle
        // Heights chain inside the tower: the wall ends at 52, the cone adds 28, and the flag is
        // planted at the tip, 80. The flag takes the colour the roof doesn't have, so a red roof
        // flies blue and any other flies red.
        auto tower = [&](float u, float v, Rgba roof) {
            p.Cylinder(u, v, 0, 52, 13, kStone);
            p.Ring(u, v, 50, 14.5f, 4, kGold);
            p.Cone(u, v, 52, 15, 28, roof);
            p.Flag({u, v, 80}, 10, roof == kRed ? kBlue : kRed);
        };
        // The rear tower goes first so the keep can cover it. The side towers follow the keep,
        // then the front walls, and the nearest tower comes last.
        tower(-0.62f, -0.62f, kBlue);
        Box keep{-0.3f, 0.3f, -0.36f, 0.24f, 0, 84};
        p.BoxShape(keep, kStone);
        Courses(p, LeftFace(keep), 8, WithAlpha(Shade(kStone, 0.65f), 0.6f));
        Courses(p, RightFace(keep), 8, WithAlpha(Shade(kStone, 0.65f), 0.6f));
        WindowStyle w;
        w.kind = Window::Arched;
        w.frame = kGold;
        w.glass = Hex(0x3a4a7a);
        w.litShare = 0.6f;
        w.seed = 101;
        p.Windows(LeftFace(keep), 2, 2, 0.45f, 0.95f, w);
        p.Windows(RightFace(keep), 2, 2, 0.45f, 0.95f, w);
        GoldTrim(p, keep, 84);
        // The trim slab tops out at 84 + 2.5 = 86.5, so the battlements use that as their top
        // height; with 84 they would sink into the gold.
        Crenels(p, {keep.u0, keep.u1, keep.v0, keep.v1, 84, 86.5f}, 6, 0.08f, kStone);
        p.Flag({0, -0.06f, 92}, 18, kRed);
        tower(0.62f, -0.62f, kRed);
        tower(-0.62f, 0.62f, kRed);
        p.BoxShape({-0.62f, 0.62f, 0.5f, 0.62f, 0, 34}, kStone);
        p.BoxShape({0.5f, 0.62f, -0.62f, 0.62f, 0, 34}, kStone);
        Crenels(p, {-0.62f, 0.62f, 0.5f, 0.62f, 34, 34}, 5, 0.08f, kStone);
        // This wall runs to v = 0.62, but its battlements stop at 0.5. The row above already
        // covers the shared corner from 0.5 to 0.62, and overlapping rows would double the blocks
        // there.
        Crenels(p, {0.5f, 0.62f, -0.62f, 0.5f, 34, 34}, 5, 0.08f, kStone);
        // Rebuilds the left face of the front wall from the same numbers as its box. Change both
        // together, or the gate will float off the wall.
        Face gate = LeftFace({-0.62f, 0.62f, 0.5f, 0.62f, 0, 34});
        p.Door(gate, 0.5f, 16, 24, Hex(0x6b3a22), true);
        // Bars land at 0.46, 0.50 and 0.54 across the face, centred on the door at 0.5. They must
        // follow the door, which would otherwise hide them.
        for (int k = 1; k < 4; ++k)
            p.FaceLine(gate, 0.5f - 0.08f + 0.04f * k, 0.0f, 0.5f - 0.08f + 0.04f * k, 0.6f, 0.9f, kGold);
        tower(0.62f, 0.62f, kBlue);
        Sparkles(c, 6);
        c.shadow = 0.7f;
        break;
    }
    case 102: { // ferris wheel
        Box pad{-0.6f, 0.6f, -0.5f, 0.5f, 0, 6};
        p.BoxShape(pad, kWhite);
        GoldTrim(p, pad, 6, 2);
        // From here the wheel is laid out in pixels around the projected hub, so it stays a true
        // circle facing the viewer instead of being squashed by the projection.
        Vec2 hub = p.P(0, 0, 76);
        const float r = 54;
        Vec2 foot0 = p.P(-0.3f, 0.3f, 8), foot1 = p.P(0.3f, -0.3f, 8);
        // These are the far legs. A second, lighter pair is drawn after the wheel, so the wheel
        // appears to turn between the two.
        StrokeLine(p.Img(), {foot0, hub, foot1}, 3.0f, Hex(0x8a94a8));
        Path rim = {Ellipse(hub, r, r, 72), Ellipse(hub, r - 3, r - 3, 72)};
        // Contours in one path are unioned, so filling both circles together would give a solid
        // disc. Subtracting the inner mask from the outer leaves a ring from radius 51 to 54. Both
        // masks use the image's size, so their pixels line up.
        Mask m = Rasterize({rim[0]}, p.Img().Width(), p.Img().Height());
        m.Subtract(Rasterize({rim[1]}, p.Img().Width(), p.Img().Height()));
        PaintMask(p.Img(), m, Solid(kGold));
        for (int i = 0; i < 12; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / 12.0f;
            StrokeLine(p.Img(), {hub, {hub.x + std::cos(a) * (r - 2), hub.y + std::sin(a) * (r - 2)}}, 0.9f,
                       Hex(0xe8e0d0));
        }
        static const uint32_t kCars[] = {0xd8433b, 0x3f7fd8, 0x4fbf5a, 0xf0a830, 0xb05fd8, 0x3fc8d0};
        for (int i = 0; i < 12; ++i) {
            // Cars are 30 degrees apart, like the spokes. The offset of 0.26 radians, about 15
            // degrees, hangs each one midway between two spokes. Only the hanging point rotates;
            // the car is placed below it along the picture's axes and so stays upright.
            float a = 2 * kPi * static_cast<float>(i) / 12.0f + 0.26f;
            Vec2 q{hub.x + std::cos(a) * r, hub.y + std::sin(a) * r};
            // Twelve cars share six colours, so cars i and i + 6, which sit opposite each other,
            // match.
            FillPath(p.Img(), {RoundRect(q.x - 5, q.y + 1, 10, 8, 3)}, Hex(kCars[i % 6]));
            FillPath(p.Img(), {RoundRect(q.x - 3.5f, q.y + 2.5f, 7, 3, 1)}, Hex(0xdff4ff));
            StrokeLine(p.Img(), {q, {q.x, q.y + 1.5f}}, 0.9f, Hex(0x5a5a66));
            // Taking the 0.26 back out puts the lamp at a spoke's end rather than above a car.
            p.Glow({hub.x + std::cos(a - 0.26f) * (r - 1.5f), hub.y + std::sin(a - 0.26f) * (r - 1.5f)}, 3.5f,
                   Hex(0xfff0a0), 0.8f);
        }
        StrokeLine(p.Img(), {p.P(-0.25f, 0.25f, 8), hub, p.P(0.25f, -0.25f, 8)}, 3.0f, Hex(0xb0b8c8));
        FillPath(p.Img(), {Circle(hub, 6, 24)}, kGold);
        FillPath(p.Img(), {Circle(hub, 2.5f, 16)}, kGoldDark);
        p.BoxShape({0.3f, 0.55f, 0.2f, 0.45f, 6, 18}, kRed);
        p.FrustumRoof({0.3f, 0.55f, 0.2f, 0.45f, 6, 18}, 8, 1, 1, kGold, 0.03f);
        Sparkles(c, 5);
        c.shadow = 0.66f;
        break;
    }
    case 103: { // stadium
        p.Lathe(0, 0, 0, {{58, 0}, {60, 28}}, kWhite, 0.2f);
        Vec2 top = p.P(0, 0, 28);
        // Seats, pitch and lines seen from above.
        FillPath(p.Img(), {Ellipse(top, 57, 28.5f, 64)},
                 LinearGradient({top.x, top.y - 28}, Hex(0x3f7fd8), {top.x, top.y + 28}, Hex(0xd8433b)));
        // The tier lines shrink by 4.5 across and 2.25 down, keeping the 2:1 ratio of the bowl.
        // The first is 52.5 by 26.25 and the last 43.5 by 21.75, still outside the pitch.
        for (int k = 1; k < 4; ++k) {
            Contour e = Ellipse(top, 57 - 4.5f * k, 28.5f - 2.25f * k, 64);
            StrokeLine(p.Img(), e, 0.7f, WithAlpha(Hex(0xffffff), 0.6f), true);
        }
        Vec2 field{top.x, top.y + 3};
        FillPath(p.Img(), {Ellipse(field, 36, 15, 48)}, kGrass);
        StrokeLine(p.Img(), Ellipse(field, 31, 12, 48), 0.8f, WithAlpha(Hex(0xffffff), 0.9f), true);
        StrokeLine(p.Img(), {{field.x, field.y - 12}, {field.x, field.y + 12}}, 0.8f,
                   WithAlpha(Hex(0xffffff), 0.9f));
        StrokeLine(p.Img(), Ellipse(field, 5, 2.5f, 20), 0.8f, WithAlpha(Hex(0xffffff), 0.9f), true);
        p.Ring(0, 0, 28, 60.5f, 4, kGold, 2);
        for (int i = 0; i < 11; ++i) {
            // With y growing downward, angles between 0 and pi have a positive sine and fall on
            // the near side. The range 0.08..0.92 of pi puts the pillars on the front wall and
            // stops short of its side edges.
            float a = kPi * (0.08f + 0.84f * static_cast<float>(i) / 10.0f);
            Vec2 q{top.x + std::cos(a) * 60, top.y + 28 + std::sin(a) * 30};
            StrokeLine(p.Img(), {{q.x, q.y - 22}, {q.x, q.y - 4}}, 1.0f, WithAlpha(Hex(0x9aa4b0), 0.8f));
        }
        for (float s : {-1.0f, 1.0f}) {
            Vec2 l{top.x + s * 54, top.y - 34};
            StrokeLine(p.Img(), {{l.x, l.y + 30}, l}, 1.6f, Hex(0x8a94a8));
            FillPath(p.Img(), {RoundRect(l.x - 6, l.y - 4, 12, 5, 1.5f)}, Hex(0xfff8d0));
            p.Glow(l, 14, Hex(0xfff4b0), 0.7f);
        }
        for (int i = 0; i < 5; ++i) {
            // Angles from 1.15 to 1.85 of pi have a negative sine, so these flags stand along the
            // far rim. The middle one, at 1.5 pi, is the highest on screen.
            float a = kPi * (1.15f + 0.7f * static_cast<float>(i) / 4.0f);
            Vec2 q{top.x + std::cos(a) * 58, top.y + std::sin(a) * 29};
            StrokeLine(p.Img(), {q, {q.x, q.y - 12}}, 0.9f, Hex(0x5a4a42));
            FillPath(p.Img(), {Polygon({{q.x, q.y - 12}, {q.x + 7, q.y - 10}, {q.x, q.y - 8}})},
                     i % 2 ? kRed : kBlue);
        }
        Sparkles(c, 6);
        c.shadow = 0.66f;
        break;
    }
    case 104: { // lighthouse on a rock
        p.Lathe(0, 0, 0, {{50, 0}, {44, 8}, {30, 14}}, Hex(0x8a8478));
        p.BoxShape({0.2f, 0.6f, 0.1f, 0.45f, 8, 24}, kWhite);
        p.FrustumRoof({0.2f, 0.6f, 0.1f, 0.45f, 8, 24}, 10, 0.4f, 1, kRed, 0.04f);
        const float z0 = 14;
        // Six bands of 20 make up the 120 added to z0 below, so the two must change together. Each
        // band's top radius equals the next one's bottom radius: 26 to 24.7, then 24.7 to 23.4,
        // down to 18.2, giving one unbroken taper.
        for (int k = 0; k < 6; ++k) {
            float a = z0 + 20.0f * k, b = a + 20;
            float ra = 26 - 1.3f * k, rb = 26 - 1.3f * (k + 1);
            p.Lathe(0, 0, a, {{ra, 0}, {rb, b - a}}, k % 2 ? kRed : kWhite, 0.3f);
        }
        float top = z0 + 120;
        p.Lathe(0, 0, top, {{23, 0}, {23, 4}}, kDark);
        p.Ring(0, 0, top + 4, 23, 2, kGold);
        p.Cylinder(0, 0, top + 4, top + 22, 14, Hex(0xfff4b0, 0.95f), 0.8f);
        for (int i = 0; i < 5; ++i) {
            Vec2 q = p.P(0, 0, top + 4);
            // Five bars at offsets -14, -7, 0, 7 and 14 span exactly the lamp room's radius of 14.
            float x = q.x - 14 + 7.0f * i;
            StrokeLine(p.Img(), {{x, q.y + 6}, {x, q.y - 18}}, 0.8f, kDark);
        }
        p.Cone(0, 0, top + 22, 17, 16, kRed);
        FillPath(p.Img(), {Circle(p.P(0, 0, top + 40), 2.6f, 12)}, kGold);
        // Height top + 13 is the middle of the lamp room, which runs from top + 4 to top + 22.
        Vec2 lamp = p.P(0, 0, top + 13);
        // Beams fade out before the picture's edge.
        FillPath(p.Fx(),
                 {Polygon({{lamp.x, lamp.y - 3}, {6, lamp.y - 16}, {6, lamp.y + 8}, {lamp.x, lamp.y + 3}})},
                 LinearGradient(lamp, Hex(0xfff4b0, 0.7f), {8, lamp.y}, Hex(0xfff4b0, 0.0f)));
        // The outer x values are absolute image pixels, not offsets from the lamp, so they depend
        // on the picture's width. The gradient reaches zero alpha at 120, two pixels before the
        // polygon ends at 122, so its cut end doesn't show.
        FillPath(
            p.Fx(),
            {Polygon({{lamp.x, lamp.y - 3}, {122, lamp.y - 12}, {122, lamp.y + 10}, {lamp.x, lamp.y + 3}})},
            LinearGradient(lamp, Hex(0xfff4b0, 0.6f), {120, lamp.y}, Hex(0xfff4b0, 0.0f)));
        p.Glow(lamp, 18, Hex(0xfff0a0), 0.9f);
        Sparkles(c, 5);
        c.shadow = 0.68f;
        break;
    }
    case 105: { // pagoda
        const float halves[] = {0.46f, 0.38f, 0.3f, 0.22f};
        float z = 0;
        const Rgba wall = Hex(0xc8342e), roof = Hex(0x2f6a5a);
        p.BoxShape({-0.62f, 0.62f, -0.62f, 0.62f, 0, 6}, kStone);
        z = 6;
        // z carries the floor of the current storey. Heights shrink by 3 each time and each roof
        // adds 9: the walls span 6..30, 39..60, 69..87 and 96..111, and z leaves the loop at 120.
        for (int i = 0; i < 4; ++i) {
            float h = 24.0f - 3.0f * i;
            Box b = Square(0, 0, halves[i], z, z + h);
            p.BoxShape(b, wall);
            WindowStyle w;
            w.kind = Window::Slit;
            w.frame = kGold;
            w.glass = Hex(0xffd36b);
            w.litShare = 1.0f;
            w.fillS = 0.35f;
            w.seed = 105 + i;
            // Integer division gives three window columns on the lower two storeys and two on the
            // narrower upper ones.
            p.Windows(LeftFace(b), 3 - i / 2, 1, 0.15f, 0.85f, w);
            p.Windows(RightFace(b), 3 - i / 2, 1, 0.15f, 0.85f, w);
            // The box passed here has zero height on purpose. That makes the trim choose the slab
            // form, a gold plate ending level with the wall top and spreading 0.18 beyond it, just
            // inside the roof's 0.2 overhang.
            GoldTrim(p, {b.u0 - 0.18f, b.u1 + 0.18f, b.v0 - 0.18f, b.v1 + 0.18f, 0, 0}, z + h - 1.5f, 1.5f);
            p.FrustumRoof(b, 9, 0.7f, 0.7f, roof, 0.2f);
            // Upturned eaves: little gold hooks at the corners.
            for (Vec3 corner : {Vec3{b.u0 - 0.2f, b.v1 + 0.2f, z + h}, Vec3{b.u1 + 0.2f, b.v1 + 0.2f, z + h},
                                Vec3{b.u1 + 0.2f, b.v0 - 0.2f, z + h}}) {
                // Only three corners are visited; the one at low u and low v is farthest from the
                // viewer.
                Vec2 q = p.P(corner);
                FillPath(p.Img(), {Circle({q.x, q.y - 2}, 1.6f, 10)}, kGold);
            }
            z += h + 9;
        }
        // The finial starts 2 below the last roof's top, so no gap shows at the joint.
        p.Lathe(0, 0, z - 2, {{3, 0}, {3, 8}, {4.5f, 10}, {3, 12}, {4.5f, 15}, {0.5f, 26}}, kGold, 0.5f);
        Sparkles(c, 5);
        c.shadow = 0.64f;
        break;
    }
    case 106: { // clock tower
        Box base{-0.5f, 0.5f, -0.5f, 0.5f, 0, 14};
        p.BoxShape(base, Hex(0xb8a98c));
        GoldTrim(p, base, 14);
        Box t{-0.38f, 0.38f, -0.38f, 0.38f, 16, 170};
        p.BoxShape(t, Hex(0xd9c79c));
        WindowStyle w;
        w.kind = Window::Slit;
        w.frame = kGold;
        w.glass = Hex(0x3a4a6a);
        w.litShare = 0.4f;
        w.fillS = 0.18f;
        w.fillT = 0.8f;
        w.seed = 106;
        // Windows stop at 0.72 of the shaft, about z = 127, because the wider clock box drawn
        // later wraps the shaft from 128 up.
        p.Windows(LeftFace(t), 4, 6, 0.0f, 0.72f, w);
        p.Windows(RightFace(t), 4, 6, 0.0f, 0.72f, w);
        GoldTrim(p, t, 126);
        p.Door(LeftFace(base), 0.5f, 9, 12, Hex(0x5a3a22), true);
        Box clock{-0.42f, 0.42f, -0.42f, 0.42f, 128, 170};
        p.BoxShape(clock, Hex(0xe2d2a8));
        FaceClock(p, LeftFace(clock), 0.5f, 0.5f, 13, kGold);
        FaceClock(p, RightFace(clock), 0.5f, 0.5f, 13, kGold);
        // A height of 3 brings the slab's top to 173, exactly where the belfry begins.
        GoldTrim(p, clock, 170, 3);
        Box belfry{-0.32f, 0.32f, -0.32f, 0.32f, 173, 196};
        p.BoxShape(belfry, Hex(0xd9c79c));
        for (const Face& f : {LeftFace(belfry), RightFace(belfry)})
            for (float s : {0.28f, 0.72f})
                FacePoly(
                    p, f,
                    {{s - 0.12f, 0.1f}, {s + 0.12f, 0.1f}, {s + 0.12f, 0.75f}, {s, 0.9f}, {s - 0.12f, 0.75f}},
                    kDark);
        p.FrustumRoof(belfry, 44, 1, 1, Hex(0x3f7a6a), 0.05f);
        // The roof peaks at 196 + 44 = 240, and the spire starts at 238 to sink into it.
        p.Lathe(0, 0, 238, {{2.5f, 0}, {0.5f, 18}}, kGold, 0.5f);
        FillPath(p.Img(), {Circle(p.P(0, 0, 244), 2.6f, 12)}, kGold);
        Sparkles(c, 7);
        c.shadow = 0.58f;
        break;
    }
    case 107: { // circus tent
        p.Lathe(0, 0, 0, {{52, 0}, {52, 26}}, kRed, 0.1f, 10, kWhite);
        p.Ring(0, 0, 26, 53, 3, kGold, 2);
        // The canvas starts at radius 56, overhanging the wall's 52, and peaks at 26 + 62 = 88.
        // The bunting and the flag use that same 88.
        p.Lathe(0, 0, 26, {{56, 0}, {30, 22}, {10, 48}, {2, 62}}, kRed, 0.2f, 10, kWhite);
        // Only the front face of this box is used, to place the door. The box itself is never
        // drawn.
        p.Door(LeftFace({-0.3f, 0.3f, -0.8f, 0.75f, 0, 26}), 0.5f, 14, 20, Hex(0x3a1a3a), true);
        // Bunting from the top to the rim.
        Vec2 apex = p.P(0, 0, 88);
        for (int i = 0; i < 5; ++i) {
            float a = kPi * (0.1f + 0.8f * static_cast<float>(i) / 4.0f);
            // The end lies on an ellipse of 56 by 28, matching the canvas's lower radius at the
            // 2:1 ratio used for circles on the ground.
            Vec2 end{apex.x + std::cos(a) * 56, p.P(0, 0, 26).y + std::sin(a) * 28};
            StrokeLine(p.Img(), {apex, end}, 0.7f, Hex(0x5a4a42));
            // Pennants hang at one to four fifths of the line, leaving both ends free.
            for (int k = 1; k < 5; ++k) {
                Vec2 q = Lerp(apex, end, static_cast<float>(k) / 5.0f);
                FillPath(p.Img(), {Polygon({{q.x - 2, q.y}, {q.x + 2, q.y}, {q.x, q.y + 4}})},
                         k % 2 ? kGold : kBlue);
            }
        }
        p.Flag({0, 0, 88}, 16, kGold);
        Sparkles(c, 6);
        c.shadow = 0.7f;
        break;
    }
    case 108: { // crystal spire
        p.Lathe(0, 0, 0, {{44, 0}, {40, 8}, {28, 14}, {26, 18}}, kGold, 0.4f);
        Vec2 b = p.P(0, 0, 18);
        struct Shard {
            float dx, h, w, tilt;
        };
        const Shard shards[] = {{-22, 62, 9, -0.25f},
                                {20, 74, 10, 0.22f},
                                {-10, 118, 12, -0.06f},
                                {10, 96, 11, 0.1f},
                                {0, 150, 15, 0.0f}};
        // Array order is paint order: the short outer shards come first, and the central one, 150
        // tall, covers them all.
        for (const Shard& s : shards) {
            // Tilt is sideways drift per unit of height. The first shard, with tilt -0.25 and
            // height 62, has its tip 15.5 pixels left of its foot.
            Vec2 bot{b.x + s.dx, b.y + 2}, tip{b.x + s.dx + s.tilt * s.h, b.y - s.h};
            Vec2 l{bot.x - s.w, bot.y - s.h * 0.22f}, r{bot.x + s.w, bot.y - s.h * 0.22f};
            Vec2 ml = Lerp(l, tip, 0.75f), mr = Lerp(r, tip, 0.75f);
            // The shoulder points from Lerp lie exactly on the straight edge to the tip. Moving
            // them outwards by one pixel bends that edge, giving the crystal a cut corner.
            ml.x -= 1;
            mr.x += 1;
            FillPath(p.Img(), {{bot, l, ml, tip, {tip.x, bot.y}}},
                     LinearGradient(l, Hex(0xd8f8ff), {tip.x, bot.y}, Hex(0x7fd8ff)));
            FillPath(p.Img(), {{bot, {tip.x, bot.y}, tip, mr, r}},
                     LinearGradient({tip.x, bot.y}, Hex(0x8a6aff), r, Hex(0x5a3ad8)));
            StrokeLine(p.Img(), {bot, tip}, 0.8f, Hex(0xffffff, 0.8f));
        }
        p.Glow(p.P(0, 0, 100), 48, Hex(0x9fe8ff), 0.3f);
        for (int i = 0; i < 3; ++i) {
            // Absolute image positions: (30, 60), (64, 80) and (98, 60). They don't follow the
            // spire if it moves.
            Vec2 q{30.0f + 34.0f * i, 60.0f + 20.0f * (i % 2)};
            FillPath(p.Img(), {Polygon({{q.x, q.y - 6}, {q.x + 3, q.y}, {q.x, q.y + 6}, {q.x - 3, q.y}})},
                     Hex(0xc8f0ff));
        }
        Sparkles(c, 8);
        c.shadow = 0.7f;
        break;
    }
    default: { // 109: golden fountain plaza
        p.FlatPoly({{-0.9f, 0, 0}, {0, -0.9f, 0}, {0.9f, 0, 0}, {0, 0.9f, 0}}, Hex(0xe6dccb));
        p.FlatPoly({{-0.8f, 0, 0.5f}, {0, -0.8f, 0.5f}, {0.8f, 0, 0.5f}, {0, 0.8f, 0.5f}}, Hex(0xd8ccb6));
        p.Lathe(0, 0, 0, {{48, 0}, {48, 10}}, kStone);
        p.Ring(0, 0, 10, 48.5f, 3, kGold);
        // Water lies one unit below the basin's rim at 10. Its radius of 44 against the basin's 48
        // leaves the stone edge visible.
        Vec2 w = p.P(0, 0, 9);
        FillPath(p.Img(), {Ellipse(w, 44, 22, 56)}, RadialGradient(w, 44, Hex(0x7fe0ff), Hex(0x2f9fe0)));
        for (int k = 1; k < 3; ++k)
            StrokeLine(p.Img(), Ellipse(w, 14.0f * k, 7.0f * k, 40), 0.8f, Hex(0xffffff, 0.6f), true);
        p.Lathe(0, 0, 8, {{12, 0}, {8, 6}, {6, 20}, {14, 24}, {14, 27}}, kStone);
        p.Ring(0, 0, 27, 14.5f, 2, kGold);
        // The golden statue: a figure holding up a star.
        Vec2 s = p.P(0, 0, 27);
        p.Lathe(0, 0, 27, {{5, 0}, {4.5f, 12}, {6, 20}, {3, 26}, {3.5f, 30}, {0.5f, 34}}, kGold, 0.5f);
        StrokeLine(p.Img(), {{s.x + 3, s.y - 22}, {s.x + 9, s.y - 40}}, 2.2f, kGoldDark);
        // The star's centre sits just past the end of the arm, so it covers the tip and appears to
        // be held.
        FillPath(p.Img(), {Star({s.x + 10, s.y - 44}, 7, 3, 5)}, kGold);
        // Water jets.
        for (float dx : {-1.0f, 1.0f}) {
            // Eleven points trace each jet, mirrored by dx. Relative to s.y the water starts 8
            // pixels above, is about 20 above at t = 0.5, and ends about 1 below at t = 1, where
            // the squared term outweighs the sine.
            std::vector<Vec2> arc;
            for (int i = 0; i <= 10; ++i) {
                float t = static_cast<float>(i) / 10.0f;
                arc.push_back(
                    {s.x + dx * (4 + 28 * t), s.y - 8 - 18 * std::sin(t * kPi * 0.8f) + 20 * t * t});
            }
            StrokeLine(p.Fx(), arc, 2.2f, Hex(0xcff4ff, 0.85f));
        }
        for (float u : {-0.62f, 0.62f})
            p.BushAt(u, 0.0f, 8, Hex(0x4fa83d));
        Sparkles(c, 6);
        // This is the only landmark with a zero shadow; the others use 0.58 to 0.7.
        c.shadow = 0.0f;
        break;
    }
    }
}

} // namespace artgen
