// Pictures for the board, the effects and the interface.
#include "Art.h"
#include "Iso.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace artgen {

namespace {

// Near-opaque dark colour shared by Outlined and Generator, so that both give their pictures the
// same ink line.
const Rgba kInk = Hex(0x2a1d2b, 0.92f);

// Draws into a layer, then lays a dark outline under it like the buildings have.
Image Outlined(int w, int h, const std::function<void(Image&)>& draw, float radius = 1.6f) {
    // The drawing goes into a layer of its own because the outline is derived from the finished
    // shapes. Whatever draw paints must therefore be in the layer before Outline runs.
    Image body(w, h);
    draw(body);
    Image out = Outline(body, radius, kInk);
    // The body goes on last, so its colours cover the ink and the line shows just around the
    // silhouette. The shapes drawn this way stay a few pixels clear of the canvas border to leave
    // room for that line.
    out.Draw(body, 0, 0);
    return out;
}

// Adds a white highlight to the part of a shape that lies inside the rectangle x0..x1, y0..y1. The
// colour varies with y alone: it has the given alpha at y0 and reaches zero at y1, so the lower
// edge of the band leaves no visible cut. Coin passes y 12 to 40 for a disc spanning 12 to 88,
// which lights its top 28 px. Call it after the shape has been filled, or the fill would cover the
// highlight.
void Shine(Image& img, Contour shape, float x0, float y0, float x1, float y1, float alpha) {
    Mask m = Rasterize({shape}, img.Width(), img.Height());
    Mask band = Rasterize({Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}})}, img.Width(), img.Height());
    m.Intersect(band);
    PaintMask(img, m, LinearGradient({x0, y0}, Hex(0xffffff, alpha), {x0, y1}, Hex(0xffffff, 0.0f)));
}

Image Tile() {
    // 128 x 76: the grass diamond fills rows 0..64, the earth edge hangs 12 px below it.
    Image img(128, 76);
    // Depth of the earth edge. The canvas height of 76 is the 64 px diamond plus this value, so
    // the two have to change together.
    const float e = 12;
    Contour left = {{0, 32}, {64, 64}, {64, 64 + e}, {0, 32 + e}};
    Contour right = {{64, 64}, {128, 32}, {128, 32 + e}, {64, 64 + e}};
    FillPath(img, {left}, LinearGradient({0, 32}, Hex(0xa8743f), {0, 32 + e}, Hex(0x7a4f2a)));
    // The right side uses darker browns than the left, which makes the block read as lit from the
    // left.
    FillPath(img, {right}, LinearGradient({0, 32}, Hex(0x8a5a30), {0, 32 + e}, Hex(0x5f3c20)));
    for (int i = 0; i < 18; ++i) { // pebbles in the earth
        float x = 4 + 120 * Hash01(7, i), t = Hash01(8, i);
        // The first part is the height of the diamond's lower edge at this x, and the rest pushes
        // the pebble 3 to 9 px below it, which keeps it inside the 12 px of earth. At x = 64 the
        // edge is at 64, so y falls between 67 and 73.
        float y = (x < 64 ? 32 + x * 0.5f : 64 - (x - 64) * 0.5f) + 3 + t * (e - 6);
        FillPath(img, {Ellipse({x, y}, 1.6f, 1.0f, 10)}, Hex(0x5a3a20, 0.55f));
    }
    // The grass is painted after the sides and pebbles so that it covers the seam along the
    // diamond's lower edges.
    Contour top = {{64, 0}, {128, 32}, {64, 64}, {0, 32}};
    FillPath(img, {top}, LinearGradient({30, 10}, Hex(0x8ed35a), {100, 56}, Hex(0x5fae3e)));
    // Grass tufts and light specks, seeded.
    for (int i = 0; i < 60; ++i) {
        // u and v run from -1 to 1 along the two tile axes. The first argument of Hash01 picks a
        // separate series for each property, so position and colour do not follow one another;
        // changing it moves the tufts.
        float u = Hash01(1, i) * 2 - 1, v = Hash01(2, i) * 2 - 1;
        u *= 0.9f;
        v *= 0.9f;
        // Turns tile axes into pixels: (-1, -1) is the top corner (64, 0), (1, -1) the right
        // corner (128, 32) and (1, 1) the bottom corner (64, 64). Shrinking u and v to 0.9
        // beforehand keeps the tufts inside the diamond; the highest possible one has its tip at y
        // = 1.2.
        Vec2 q{64 + (u - v) * 32, 32 + (u + v) * 16};
        bool light = Hash01(3, i) < 0.5f;
        Rgba c = light ? Hex(0xb4e67a, 0.8f) : Hex(0x4a9432, 0.7f);
        StrokeLine(img, {{q.x - 1.2f, q.y + 1}, {q.x, q.y - 2}, {q.x + 1.2f, q.y + 1}}, 0.8f, c);
    }
    for (int i = 0; i < 4; ++i) { // a few flowers
        // The range of -0.7 to 0.7 is tighter than for the tufts and keeps the flowers well away
        // from the tile's edges.
        float u = Hash01(4, i) * 1.4f - 0.7f, v = Hash01(5, i) * 1.4f - 0.7f;
        Vec2 q{64 + (u - v) * 32, 32 + (u + v) * 16};
        FillPath(img, {Circle(q, 1.3f, 10)}, i % 2 ? Hex(0xffffff) : Hex(0xffe070));
    }
    // Lit upper edges, darker lower edges.
    StrokeLine(img, {{1, 32}, {64, 0.8f}, {127, 32}}, 1.2f, Hex(0xc8f090, 0.9f));
    StrokeLine(img, {{1, 32}, {64, 63.5f}, {127, 32}}, 1.0f, Hex(0x3f7a2a, 0.8f));
    return img;
}

// Builds a tinted overlay from a half-transparent fill, a rim mixed 30 percent towards white, and
// a thin inner line. The diamond sits 1 px inside the grass area of Tile, which leaves room for
// part of the rim's width. The final true closes the stroke; without it the side from the last
// corner back to the first would be absent.
Image TileMarker(Rgba c) {
    Image img(128, 64);
    Contour d = {{64, 1}, {127, 32}, {64, 63}, {1, 32}};
    FillPath(img, {d}, WithAlpha(c, 0.55f));
    Contour inner = {{64, 7}, {115, 32}, {64, 57}, {13, 32}};
    StrokeLine(img, d, 2.4f, WithAlpha(Mix(c, Hex(0xffffff), 0.3f), 0.9f), true);
    StrokeLine(img, inner, 1.0f, WithAlpha(Hex(0xffffff), 0.45f), true);
    return img;
}

// White and solid, so the board can tint it with a tile's state colour and opacity.
Image TileMarkerWhite() {
    Image img(128, 64);
    // Same corners as the fill in TileMarker, so both kinds of marker cover the same area of a
    // tile.
    FillPath(img, {Contour{{64, 1}, {127, 32}, {64, 63}, {1, 32}}}, Hex(0xffffff));
    return img;
}

Image EditMarker() {
    Image img(128, 64);
    Vec2 c{64, 32};
    // The ring is a large ellipse with a smaller one cut out. Both are twice as wide as they are
    // high, like the tile, so the ring appears to lie flat: it is 6 px thick at the sides and 3 px
    // at top and bottom.
    Mask ring = Rasterize({Ellipse(c, 50, 25, 72)}, 128, 64);
    ring.Subtract(Rasterize({Ellipse(c, 44, 22, 72)}, 128, 64));
    PaintMask(img, ring, Solid(Hex(0xffffff, 0.95f)));
    // Arrows on the four tile axes point the way a building can be moved.
    const Vec2 dirs[] = {{1, 0.5f}, {-1, 0.5f}, {1, -0.5f}, {-1, -0.5f}};
    for (Vec2 d : dirs) {
        // The direction has to be scaled to length 1 before it is used for pixel distances. For
        // (1, 0.5) the length is about 1.118, which gives u = (0.894, 0.447).
        float len = std::hypot(d.x, d.y);
        // n is u turned by a quarter, so it points across the arrow and gives the head its width.
        Vec2 u{d.x / len, d.y / len}, n{-u.y, u.x};
        // 62 px is close to the limit of the canvas: the lower right tip lands at about (119.5,
        // 59.7) in a picture 128 wide and 64 high.
        Vec2 tip = c + u * 62.0f, base = c + u * 52.0f;
        // The third point lies 2 px forward of the base line and makes a notch in the back of the
        // arrowhead.
        Contour arrow = {tip, base + n * 6.0f, base + u * 2.0f, base - n * 6.0f};
        FillPath(img, {arrow}, Hex(0xffe45a));
        StrokeLine(img, arrow, 1.0f, Hex(0x8a5a10, 0.8f), true);
    }
    // The blurred black copy serves as a soft shadow, so the sharp picture has to be drawn over it
    // afterwards.
    Image out = BlurAlpha(img, 3, Hex(0x000000, 0.35f));
    out.Draw(img, 0, 0);
    return out;
}

Image MergeFx() {
    Image img(160, 160);
    Vec2 c{80, 80};
    // The gradient reaches zero alpha at radius 60, the same as the circle, so the glow ends
    // without a visible rim.
    FillPath(img, {Circle(c, 60, 64)}, RadialGradient(c, 60, Hex(0xfff8d0, 0.8f), Hex(0xffd75e, 0.0f)));
    for (int i = 0; i < 12; ++i) {
        // Twelve rays stand 30 degrees apart. The 0.13 radian offset turns the whole set so that
        // no ray lies exactly on an axis.
        float a = 2 * kPi * static_cast<float>(i) / 12.0f + 0.13f;
        // Lengths run from 56 to 74 px, and the centre is 80 px from the border, so the longest
        // ray still ends inside the picture.
        float len = 56 + 18 * Hash01(11, i);
        Vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        // A ray is a thin triangle: 8 px wide at 14 px from the centre and pointed at its full
        // length, where its gradient has also faded out.
        Contour ray = {c + d * 14.0f + n * 4.0f, c + d * len, c + d * 14.0f - n * 4.0f};
        FillPath(img, {ray}, LinearGradient(c, Hex(0xffffff, 0.95f), c + d * len, Hex(0xffe070, 0.0f)));
    }
    for (int i = 0; i < 9; ++i) {
        // Sparkles are scattered at a random angle, 26 to 70 px from the centre. Each one gets its
        // glow first and its star on top.
        float a = 2 * kPi * Hash01(12, i), r = 26 + 44 * Hash01(13, i);
        Vec2 q{c.x + std::cos(a) * r, c.y + std::sin(a) * r};
        float s = 4 + 6 * Hash01(14, i);
        FillPath(img, {Circle(q, s * 1.4f, 24)},
                 RadialGradient(q, s * 1.4f, Hex(0xffe680, 0.6f), Hex(0xffe680, 0.0f)));
        FillPath(img, {Star(q, s, s * 0.25f, 4)}, Hex(0xfffbe8));
    }
    // Two four-pointed stars share the centre. The smaller one is turned by 45 degrees, so its
    // points fill the gaps of the larger and the middle looks eight-pointed.
    FillPath(img, {Star(c, 26, 7, 4, 0.0f)}, Hex(0xffffff));
    FillPath(img, {Star(c, 16, 4, 4, kPi * 0.25f)}, Hex(0xfff4c0));
    return img;
}

Image LeafFx() {
    Image img(64, 64);
    const Vec2 spots[] = {{18, 20}, {44, 16}, {34, 44}};
    const uint32_t colours[] = {0x7ccf4a, 0xb7e35a, 0x5fb845};
    for (int i = 0; i < 3; ++i) {
        Vec2 c = spots[i];
        // Turns the three leaves to 0.6, 1.9 and 3.2 radians so that they do not look like copies.
        float rot = 0.6f + 1.3f * static_cast<float>(i);
        Contour leaf = Ellipse(c, 8, 3.8f, 24, rot);
        FillPath(img, {leaf}, Hex(colours[i]));
        StrokeLine(img, leaf, 1.0f, Hex(0x2f6a2a, 0.9f), true);
        // The vein uses the same angle as the leaf, so it follows the long axis. It reaches 7 px
        // each way from the centre, 1 px short of the leaf's 8 px half length.
        Vec2 d{std::cos(rot) * 7, std::sin(rot) * 7};
        StrokeLine(img, {c - d, c + d}, 0.8f, Hex(0x2f6a2a, 0.8f));
    }
    for (Vec2 q : {Vec2{50, 40}, Vec2{12, 46}}) {
        FillPath(img, {Circle(q, 5, 20)}, RadialGradient(q, 5, Hex(0xffffd0, 0.7f), Hex(0xffffd0, 0.0f)));
        FillPath(img, {Star(q, 4, 1, 4)}, Hex(0xffffff));
    }
    return img;
}

Image Coin() {
    return Outlined(96, 96, [](Image& img) {
        Vec2 c{48, 50};
        // A darker disc 4 px lower is painted first, and what the face leaves uncovered at the
        // bottom reads as the coin's thickness.
        FillPath(img, {Ellipse({c.x, c.y + 4}, 38, 38, 64)}, Hex(0xb9780f));
        FillPath(img, {Circle(c, 38, 64)}, RadialGradient({36, 36}, 52, Hex(0xffe680), Hex(0xe59a12)));
        StrokeLine(img, Circle(c, 30, 64), 2.5f, Hex(0xc77f10), true);
        FillPath(img, {Star(c, 18, 8, 5)}, Hex(0xfff4c0));
        StrokeLine(img, Star(c, 18, 8, 5), 1.2f, Hex(0xc77f10), true);
        Shine(img, Circle(c, 38, 64), 10, 12, 86, 40, 0.45f);
    });
}

Image Diamond() {
    return Outlined(96, 96, [](Image& img) {
        Vec2 a{20, 36}, b{34, 18}, c{62, 18}, d{76, 36}, bot{48, 82};
        // The full silhouette lies under the facets so that the blended edges where they meet show
        // blue rather than the empty background.
        FillPath(img, {{a, b, c, d, bot}}, Hex(0x3fb8f0));
        FillPath(img, {{a, {38, 36}, bot}}, Hex(0x7fd8ff));
        FillPath(img, {{{38, 36}, {58, 36}, bot}}, Hex(0x4fc0f8));
        FillPath(img, {{{58, 36}, d, bot}}, Hex(0x2890d0));
        FillPath(img, {{b, {48, 18}, {38, 36}, a}}, Hex(0xbff0ff));
        FillPath(img, {{{48, 18}, c, {58, 36}, {38, 36}}}, Hex(0x9fe4ff));
        FillPath(img, {{c, d, {58, 36}}}, Hex(0x5fc8f8));
        // Retraces the facet borders: the widest line from a to d, then two lines from the upper
        // corners through that line to the bottom tip. The points must match the facets above.
        for (const auto& ln : {std::vector<Vec2>{a, d}, {b, {38, 36}, bot}, {c, {58, 36}, bot}})
            StrokeLine(img, ln, 1.0f, Hex(0xffffff, 0.6f));
        FillPath(img, {Star({34, 28}, 7, 1.6f, 4)}, Hex(0xffffff));
    });
}

Image StarIcon() {
    return Outlined(96, 96, [](Image& img) {
        Vec2 c{48, 52};
        Contour s = Star(c, 40, 18, 5);
        FillPath(img, {s}, RadialGradient({40, 38}, 50, Hex(0xfff08a), Hex(0xf5a90f)));
        // 30 to 13.5 is the same ratio as 40 to 18, so the inner line runs parallel to the edge of
        // the star.
        StrokeLine(img, Star(c, 30, 13.5f, 5), 1.4f, Hex(0xffffff, 0.5f), true);
        Shine(img, s, 10, 10, 86, 44, 0.4f);
    });
}

Image Flame() {
    return Outlined(96, 96, [](Image& img) {
        // A round bottom and a licking tip.
        auto flame = [&](float cx, float base, float w, float h, Rgba c0, Rgba c1) {
            // The contour starts at the right end of the base, runs through the lower curve to the
            // left end, climbs the left side to the tip and comes down the right. Keep the points
            // in this order, or the outline crosses itself.
            Contour out = {{cx + w * 0.9f, base}};
            for (int i = 0; i <= 20; ++i) {
                float t = static_cast<float>(i) / 20.0f;
                float x = cx + w * 0.9f * std::cos(kPi * t);
                // y grows downwards, so adding the sine makes the curve bulge below the base. With
                // base 64 and w 28 the lowest point is at 79.4.
                float y = base + w * 0.55f * std::sin(kPi * t);
                out.push_back({x, y});
            }
            out.push_back({cx - w * 0.95f, base - h * 0.35f});
            out.push_back({cx - w * 0.5f, base - h * 0.6f});
            out.push_back({cx - w * 0.05f, base - h * 0.75f});
            out.push_back({cx + w * 0.1f, base - h});
            out.push_back({cx + w * 0.55f, base - h * 0.62f});
            out.push_back({cx + w * 0.95f, base - h * 0.3f});
            FillPath(img, {out}, LinearGradient({cx, base - h}, c0, {cx, base + w * 0.5f}, c1));
        };
        flame(48, 64, 28, 58, Hex(0xffb02e), Hex(0xe8351c));
        // The inner flame is painted second and has a lower base, so both bottoms nearly meet
        // (78.8 against 79.4) while its tip ends at y = 36 instead of 6.
        flame(48, 70, 16, 34, Hex(0xfff3a0), Hex(0xffa020));
    });
}

Image Ticket() {
    return Outlined(96, 96, [](Image& img) {
        Mask m = Rasterize({RoundRect(10, 26, 76, 44, 6)}, 96, 96);
        // The circles are centred on the ticket's left and right edges, so half of each bites into
        // it. Cutting them from the mask before painting leaves the notches transparent.
        m.Subtract(Rasterize({Circle({10, 48}, 8, 24)}, 96, 96));
        m.Subtract(Rasterize({Circle({86, 48}, 8, 24)}, 96, 96));
        PaintMask(img, m, LinearGradient({10, 26}, Hex(0xff7aa8), {86, 70}, Hex(0xe03a6a)));
        for (int i = 0; i < 6; ++i) {
            // Dashes start every 7 px and are 3.5 px long. The sixth runs from 65 to 68.5, just
            // inside the ticket's lower edge at 70.
            float y = 30 + 7.0f * static_cast<float>(i);
            StrokeLine(img, {{62, y}, {62, y + 3.5f}}, 1.4f, Hex(0xffffff, 0.8f));
        }
        FillPath(img, {Star({38, 48}, 12, 5, 5)}, Hex(0xfff0a0));
    });
}

Image Potion() {
    return Outlined(96, 96, [](Image& img) {
        Vec2 c{48, 60};
        // Neck and cork come before the round body, which then overlaps the foot of the neck and
        // hides the joint.
        FillPath(img, {RoundRect(40, 14, 16, 22, 3)}, Hex(0xcfe8ff));
        FillPath(img, {RoundRect(37, 10, 22, 8, 3)}, Hex(0xa8703f));
        FillPath(img, {Circle(c, 28, 56)}, Hex(0xcfe8ff, 0.9f));
        // The liquid's circle is 3 px smaller than the glass, which leaves a visible wall. Cutting
        // it off above y = 52 gives it a level surface.
        Mask liquid = Rasterize({Circle(c, 25, 56)}, 96, 96);
        liquid.Intersect(Rasterize({Polygon({{0, 52}, {96, 52}, {96, 96}, {0, 96}})}, 96, 96));
        PaintMask(img, liquid, LinearGradient({48, 52}, Hex(0x5fd0ff), {48, 86}, Hex(0x1f6fe0)));
        FillPath(img, {Circle({40, 66}, 3, 16)}, Hex(0xffffff, 0.6f));
        FillPath(img, {Circle({55, 72}, 2, 16)}, Hex(0xffffff, 0.5f));
        Shine(img, Circle(c, 28, 56), 24, 34, 72, 56, 0.5f);
    });
}

Image AutoIcon() {
    return Outlined(96, 96, [](Image& img) {
        Vec2 c{48, 48};
        FillPath(img, {Circle(c, 40, 64)}, RadialGradient({38, 36}, 54, Hex(0x8ff0a8), Hex(0x2fae5a)));
        // Two arrows chasing each other: the merge goes on by itself.
        for (int k = 0; k < 2; ++k) {
            // The second arrow starts half a turn after the first. An arc covers 2.2 of the 3.14
            // radians available to it, and the rest leaves room for the arrowhead and a gap.
            float start = kPi * static_cast<float>(k) + 0.3f;
            std::vector<Vec2> arc;
            for (int i = 0; i <= 14; ++i) {
                float a = start + 2.2f * static_cast<float>(i) / 14.0f;
                arc.push_back({c.x + std::cos(a) * 24, c.y + std::sin(a) * 24});
            }
            StrokeLine(img, arc, 6, Hex(0xffffff));
            float a = start + 2.2f;
            // The tip lies 0.35 radians further along the same circle, about 8 px beyond the end
            // of the arc, so the head follows the curve.
            Vec2 tip{c.x + std::cos(a + 0.35f) * 24, c.y + std::sin(a + 0.35f) * 24};
            // o points outwards from the icon's centre. Adding and subtracting it gives the head a
            // base 18 px wide across the 6 px stroke.
            Vec2 o{std::cos(a) * 9, std::sin(a) * 9};
            FillPath(img,
                     {Polygon({tip, Vec2{c.x + std::cos(a) * 24, c.y + std::sin(a) * 24} + o,
                               Vec2{c.x + std::cos(a) * 24, c.y + std::sin(a) * 24} - o})},
                     Hex(0xffffff));
        }
        FillPath(img, {Polygon({{50, 30}, {38, 52}, {48, 52}, {44, 66}, {58, 42}, {48, 42}})}, Hex(0xffe45a));
    });
}

Image Generator() {
    // Two layers are needed because just the body is outlined at the end; whatever goes into fx
    // stays free of ink.
    Image body(160, 160), fx(160, 160);
    Iso p(body, fx, {72, 124});
    // Factory hall with a sawtooth roof; a crane beside it lifts a fresh block.
    const Box hall{-1.0f, 0.5f, -0.7f, 0.6f, 0, 38};
    // The chimney starts at height 38, the top of the hall, and is painted before the roof so that
    // the roof can cover its foot.
    p.Cylinder(-0.75f, -0.55f, 38, 84, 7, Hex(0xb8b0a8));
    p.Smoke({-0.75f, -0.55f, 86}, 6);
    p.BoxShape(hall, Hex(0xf0a830));
    WindowStyle w;
    w.kind = Window::Glass;
    w.frame = Hex(0xffffff);
    w.glass = Hex(0x6fc8f0);
    w.litShare = 0.4f;
    w.fillS = 0.8f;
    p.Windows(LeftFace(hall), 4, 1, 0.35f, 0.9f, w);
    p.Door(RightFace(hall), 0.5f, 18, 22, Hex(0x5a6478));
    for (int i = 0; i < 3; ++i) {
        // Three bays of 0.5 exactly fill the hall's length from -1.0 to 0.5. A change to the
        // hall's length or its height of 38 has to be carried over to this loop.
        float u0 = hall.u0 + 0.5f * static_cast<float>(i), u1 = u0 + 0.5f;
        // The red slope climbs from 38 to 54 across the bay, and the pale upright face that
        // follows drops back to 38 at its far end. Bays are painted in order of rising u, so a
        // later one covers the parts of an earlier one that it overlaps.
        p.Poly({{u0, hall.v0, 38}, {u0, hall.v1, 38}, {u1, hall.v1, 54}, {u1, hall.v0, 54}}, Hex(0xd8433b),
               0.5f);
        p.Poly({{u1, hall.v1, 38}, {u1, hall.v1, 54}, {u1, hall.v0, 54}, {u1, hall.v0, 38}}, Hex(0x9ac3e0),
               0.5f);
    }
    // Lattice mast on the right, jib reaching back over the roof.
    Vec2 foot = p.P(0.95f, -0.5f, 0), top = p.P(0.95f, -0.5f, 104);
    StrokeLine(body, {{foot.x - 4, foot.y}, {top.x - 4, top.y}}, 2.2f, Hex(0xffc21f));
    StrokeLine(body, {{foot.x + 4, foot.y}, {top.x + 4, top.y}}, 2.2f, Hex(0xffc21f));
    for (int k = 0; k < 8; ++k) {
        // Splits the mast into eight equal steps from the foot upwards. One step's y1 is the next
        // step's y0, so the diagonals rise without gaps.
        float y0 = foot.y - (foot.y - top.y) * static_cast<float>(k) / 8.0f;
        float y1 = foot.y - (foot.y - top.y) * static_cast<float>(k + 1) / 8.0f;
        StrokeLine(body, {{foot.x - 4, y0}, {foot.x + 4, y1}}, 1.0f, Hex(0xc89a10));
    }
    StrokeLine(body, {{top.x - 62, top.y + 2}, {top.x + 12, top.y - 2}}, 3.2f, Hex(0xffc21f));
    StrokeLine(body, {{top.x, top.y - 14}, {top.x - 62, top.y + 1}}, 1.0f, Hex(0xc89a10));
    StrokeLine(body, {{top.x, top.y - 14}, {top.x + 12, top.y - 2}}, 1.0f, Hex(0xc89a10));
    FillPath(body, {RoundRect(top.x + 6, top.y - 4, 10, 8, 2)}, Hex(0x5a6478)); // counterweight
    // 44 px left of the mast the sloping jib is at about top.y + 1, so the rope begins on the
    // beam. Moving the hook along the jib needs a new y.
    Vec2 hook{top.x - 44, top.y + 1};
    StrokeLine(body, {hook, {hook.x, hook.y + 26}}, 1.0f, Hex(0x4a4a55));
    // The block starts where the 26 px rope ends and is centred on it; the star sits at 34,
    // halfway down its 16 px height.
    FillPath(body, {RoundRect(hook.x - 10, hook.y + 26, 20, 16, 3)},
             LinearGradient({0, hook.y + 26}, Hex(0x6fc0f0), {0, hook.y + 42}, Hex(0x2f7fc8)));
    FillPath(body, {Star({hook.x, hook.y + 34}, 6, 2.5f, 5)}, Hex(0xffffff));
    // Does the same steps as Outlined by hand, because the effects layer has to be added after the
    // ink.
    Image out = Outline(body, 1.5f, kInk);
    out.Draw(body, 0, 0);
    out.Draw(fx, 0, 0);
    return out;
}

Image RandomBox() {
    return Outlined(192, 192, [](Image& img) {
        // Lid above a box, ribbon crossing both, a question mark on the front.
        FillPath(img, {RoundRect(30, 76, 132, 96, 10)},
                 LinearGradient({30, 76}, Hex(0xb05fe8), {162, 172}, Hex(0x6a2fb8)));
        FillPath(img, {RoundRect(20, 54, 152, 34, 10)},
                 LinearGradient({20, 54}, Hex(0xc87af8), {172, 88}, Hex(0x8a3fd8)));
        // One strip painted after both the box and the lid crosses the two without a break.
        FillPath(img, {Polygon({{84, 54}, {108, 54}, {108, 172}, {84, 172}})}, Hex(0xffd23f));
        StrokeLine(img, {{84, 88}, {108, 88}}, 2, Hex(0xc8940f));
        for (float s : {-1.0f, 1.0f}) {
            // s mirrors the bow: the loops are centred at x 74 and 118 and tilt in opposite
            // directions.
            Contour bow = Ellipse({96 + s * 22, 40}, 24, 13, 32, s * 0.35f);
            FillPath(img, {bow}, Hex(0xffd23f));
            StrokeLine(img, Ellipse({96 + s * 20, 40}, 12, 5, 24, s * 0.35f), 2, Hex(0xc8940f), true);
        }
        FillPath(img, {Circle({96, 46}, 10, 24)}, Hex(0xffe070));
        std::vector<Vec2> q;
        for (int i = 0; i <= 16; ++i) {
            // The hook of the question mark runs from the left end (45, 114) over the top at y 99
            // and round the right side to about (69, 126). The extra point at (60, 136) then forms
            // the stem.
            float a = kPi * (1.0f + 1.3f * static_cast<float>(i) / 16.0f);
            q.push_back({60 + std::cos(a) * 15, 114 + std::sin(a) * 15});
        }
        q.push_back({60, 136});
        StrokeLine(img, q, 8, Hex(0xffffff));
        FillPath(img, {Circle({60, 152}, 5, 20)}, Hex(0xffffff));
        Shine(img, RoundRect(20, 54, 152, 34, 10), 20, 54, 172, 70, 0.35f);
        for (Vec2 s : {Vec2{150, 116}, Vec2{140, 150}})
            FillPath(img, {Star(s, 8, 2, 4)}, Hex(0xfff4c0));
    });
}

Image Crate() {
    return Outlined(
        128, 64,
        [](Image& img) {
            FillPath(img, {RoundRect(4, 6, 120, 52, 4)},
                     LinearGradient({0, 6}, Hex(0xdca15a), {0, 58}, Hex(0xb0743a)));
            // Seams 13 px apart divide the 52 px front into four equal planks.
            for (float y : {19.0f, 32.0f, 45.0f})
                StrokeLine(img, {{6, y}, {122, y}}, 1.0f, Hex(0x8a5a2a, 0.7f));
            // The posts are painted after the seams and cover their ends.
            for (float x : {6.0f, 110.0f})
                FillPath(img, {RoundRect(x, 6, 12, 52, 2)}, Hex(0x9a6432));
            // The brace runs from the inner edge of the left post at x 18 to that of the right
            // post at 110.
            StrokeLine(img, {{18, 10}, {110, 54}}, 5, Hex(0x9a6432));
            for (Vec2 n : {Vec2{12, 12}, Vec2{12, 52}, Vec2{116, 12}, Vec2{116, 52}})
                FillPath(img, {Circle(n, 1.6f, 10)}, Hex(0x5a4a42));
            StrokeLine(img, {{8, 8.5f}, {120, 8.5f}}, 1.2f, Hex(0xffffff, 0.35f));
        },
        1.4f);
}

Image Platform() {
    return Outlined(
        320, 64,
        [](Image& img) {
            FillPath(img, {Polygon({{8, 18}, {312, 18}, {300, 60}, {20, 60}})},
                     LinearGradient({0, 18}, Hex(0x9a8e80), {0, 60}, Hex(0x6a6058)));
            for (int i = 0; i < 10; ++i) {
                float x = 30 + 28.0f * i;
                StrokeLine(img, {{x, 26 + (i % 2) * 10.0f}, {x + 4, 38 + (i % 2) * 8.0f}}, 1.0f,
                           Hex(0x5a5048, 0.6f));
            }
            // The grass covers y 8 to 22 and the rock begins at 18, so they overlap by 4 px and no
            // gap shows between them.
            FillPath(img, {RoundRect(4, 8, 312, 14, 6)},
                     LinearGradient({0, 8}, Hex(0x8ed35a), {0, 22}, Hex(0x4f9a35)));
            for (int i = 0; i < 24; ++i) {
                float x = 10 + 300 * Hash01(21, i);
                StrokeLine(img, {{x - 1.5f, 12}, {x, 8}, {x + 1.5f, 12}}, 0.9f, Hex(0xb4e67a, 0.9f));
            }
        },
        1.4f);
}

Image Lock() {
    return Outlined(64, 64, [](Image& img) {
        Mask shackle = Rasterize({RoundRect(17, 6, 30, 36, 15)}, 64, 64);
        // The cut is 6 px narrower on both sides and begins 6 px lower, which leaves a bar of even
        // thickness. It extends past the shackle's lower end at 42, so the legs stay open at the
        // bottom.
        shackle.Subtract(Rasterize({RoundRect(23, 12, 18, 34, 9)}, 64, 64));
        PaintMask(img, shackle, LinearGradient({0, 6}, Hex(0xd8dce6), {0, 40}, Hex(0x8a92a4)));
        // The lock's body begins at y 28 and is painted over the shackle, hiding the ends of its
        // legs.
        FillPath(img, {RoundRect(10, 28, 44, 32, 6)},
                 LinearGradient({10, 28}, Hex(0xffd65a), {54, 60}, Hex(0xd89a1a)));
        FillPath(img, {Circle({32, 41}, 4.5f, 20)}, Hex(0x5a3a10));
        FillPath(img, {Polygon({{30, 43}, {34, 43}, {35, 52}, {29, 52}})}, Hex(0x5a3a10));
        StrokeLine(img, {{14, 32}, {50, 32}}, 1.2f, Hex(0xffffff, 0.5f));
    });
}

Image Check() {
    return Outlined(64, 64, [](Image& img) {
        FillPath(img, {Circle({32, 32}, 27, 48)}, RadialGradient({24, 22}, 38, Hex(0x8ff07a), Hex(0x2fa83a)));
        StrokeLine(img, {{18, 33}, {28, 43}, {47, 21}}, 7, Hex(0xffffff));
    });
}

// A desk calendar page: red binding, two rings, a grid of days with today's in gold.
Image CalendarIcon() {
    return Outlined(96, 96, [](Image& img) {
        FillPath(img, {RoundRect(12, 18, 72, 68, 10)},
                 LinearGradient({0, 18}, Hex(0xffffff), {0, 86}, Hex(0xe8e0ea)));
        Mask head = Rasterize({RoundRect(12, 18, 72, 68, 10)}, 96, 96);
        head.Intersect(Rasterize({Polygon({{0, 0}, {96, 0}, {96, 38}, {0, 38}})}, 96, 96));
        PaintMask(img, head, LinearGradient({0, 18}, Hex(0xff6a4a), {0, 38}, Hex(0xd8392a)));
        for (float x : {32.0f, 64.0f})
            FillPath(img, {RoundRect(x - 4, 10, 8, 18, 4)}, Hex(0x6a5a70));
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) {
                const float x = 20 + 15.0f * static_cast<float>(col),
                            y = 45 + 13.0f * static_cast<float>(row);
                const bool today = row == 1 && col == 2;
                FillPath(img, {RoundRect(x, y, 11, 9, 2)}, today ? Hex(0xffb938) : Hex(0xc8bccb));
            }
    });
}

Image Button(bool pressed) {
    // 160 x 64, radius 20; the pressed face sits 3 px lower and darker.
    Image img(160, 64);
    float drop = pressed ? 3 : 0;
    // The dark base does not move when the button is pressed. The face slides down over it, so the
    // visible lip shrinks from 6 px to 3 while the overall lower edge stays put.
    FillPath(img, {RoundRect(2, 8, 156, 54, 20)}, Hex(0x2f7a2a));
    Contour face = RoundRect(2, 2 + drop, 156, 54, 20);
    FillPath(img, {face},
             LinearGradient({0, 2 + drop}, pressed ? Hex(0x6fc04a) : Hex(0x8fe05a), {0, 56 + drop},
                            pressed ? Hex(0x3f9a2a) : Hex(0x4fb032)));
    // The highlight takes the same drop as the face, otherwise it would slide off it, and is half
    // as strong when pressed.
    Shine(img, face, 10, 4 + drop, 150, 26 + drop, pressed ? 0.2f : 0.4f);
    StrokeLine(img, RoundRect(2, 2 + drop, 156, 54, 20), 1.6f, Hex(0x2a5a1a, 0.9f), true);
    return img;
}

Image Panel() {
    // 96 x 96 with 24 px corners: cut 24 px from every side for the nine slices.
    Image img(96, 96);
    // Three nested rectangles form the frame, a light border and the inner area. Their corner
    // curves end 21, 21 and 22 px from the picture's edge, inside the 24 px slices, so stretching
    // the middle leaves the curves alone.
    FillPath(img, {RoundRect(1, 1, 94, 94, 20)}, Hex(0x6a4a2a));
    FillPath(img, {RoundRect(4, 4, 88, 88, 17)}, Hex(0xfff4dc));
    FillPath(img, {RoundRect(9, 9, 78, 78, 13)}, Hex(0xfbe8c4));
    return img;
}

Image Bar(bool fill) {
    // 128 x 24 with 12 px round ends.
    Image img(128, 24);
    if (fill) {
        // Has the same position, size and radius as the inner trough of the background below, so
        // the two pictures line up when laid at the same origin.
        Contour c = RoundRect(2, 2, 124, 20, 10);
        FillPath(img, {c}, LinearGradient({0, 2}, Hex(0xffe45a), {0, 22}, Hex(0xf59a12)));
        Shine(img, c, 4, 3, 124, 11, 0.55f);
    } else {
        FillPath(img, {RoundRect(0, 0, 128, 24, 12)}, Hex(0x3a2a30, 0.9f));
        FillPath(img, {RoundRect(2, 2, 124, 20, 10)}, Hex(0x1e1520, 0.8f));
    }
    return img;
}

Image RingPic() {
    // White so the game can tint it; 14 px band for a radial fill.
    Image img(128, 128);
    Mask m = Rasterize({Circle({64, 64}, 60, 96)}, 128, 128);
    // Cutting the centre out of the mask before painting leaves it fully transparent.
    m.Subtract(Rasterize({Circle({64, 64}, 46, 96)}, 128, 128));
    PaintMask(img, m, Solid(Hex(0xffffff)));
    return img;
}

Image Sky() {
    Image img(90, 160);
    FillPath(img, {Polygon({{0, 0}, {90, 0}, {90, 160}, {0, 160}})},
             LinearGradient({0, 0}, Hex(0x6fc3f5), {0, 160}, Hex(0xd8f1ff)));
    auto cloud = [&](float x, float y, float s) {
        // The three shapes go into a single path so that the 0.85 white is laid down in one fill;
        // separate fills would make the overlaps denser. s scales the offsets together with the
        // radii and keeps the cloud's proportions.
        Path p = {Ellipse({x, y}, 12 * s, 5 * s, 24), Circle({x - 4 * s, y - 3 * s}, 5 * s, 20),
                  Circle({x + 4 * s, y - 4 * s}, 6 * s, 20)};
        FillPath(img, p, Hex(0xffffff, 0.85f));
    };
    cloud(22, 30, 1.0f);
    cloud(68, 58, 0.8f);
    cloud(34, 96, 0.65f);
    return img;
}

// A toothed wheel: the option button.
Image Gear() {
    return Outlined(
        96, 96,
        [](Image& img) {
            Vec2 c{48, 48};
            Mask m = Rasterize({Star(c, 42, 30, 8, 0.2f)}, 96, 96);
            m.Subtract(Rasterize({Circle(c, 14, 48)}, 96, 96));
            PaintMask(img, m, LinearGradient({0, 8}, Hex(0xffffff), {0, 88}, Hex(0xd8d2e0)));
        },
        2.4f);
}

// A bold cross: closing a window, answering no.
Image CloseIcon() {
    return Outlined(
        96, 96,
        [](Image& img) {
            Path p = Stroke({{24, 24}, {72, 72}}, 16);
            Path q = Stroke({{72, 24}, {24, 72}}, 16);
            p.insert(p.end(), q.begin(), q.end());
            FillPath(img, p, Hex(0xffffff));
        },
        2.4f);
}

Path Speaker() {
    return {Polygon({{14, 36}, {30, 36}, {50, 18}, {50, 78}, {30, 60}, {14, 60}})};
}

Image SoundOn() {
    return Outlined(
        96, 96,
        [](Image& img) {
            FillPath(img, Speaker(), Hex(0xffffff));
            for (int k = 0; k < 2; ++k) { // two sound waves
                float r = 16 + 14 * static_cast<float>(k);
                std::vector<Vec2> arc;
                for (int i = 0; i <= 16; ++i) {
                    float a = -0.9f + 1.8f * static_cast<float>(i) / 16.0f;
                    arc.push_back({52 + r * std::cos(a), 48 + r * std::sin(a)});
                }
                StrokeLine(img, arc, 6, Hex(0xffffff));
            }
        },
        2.4f);
}

Image SoundOff() {
    return Outlined(
        96, 96,
        [](Image& img) {
            FillPath(img, Speaker(), Hex(0xffffff));
            Path p = Stroke({{60, 34}, {86, 62}}, 8);
            Path q = Stroke({{86, 34}, {60, 62}}, 8);
            p.insert(p.end(), q.begin(), q.end());
            FillPath(img, p, Hex(0xff5a4a));
        },
        2.4f);
}

// The title emblem: a small skyline on a round badge with a gold star over it.
Image Logo() {
    Image img(256, 256);
    Vec2 c{128, 128};
    FillPath(img, {Circle(c, 120, 96)}, Hex(0x2a1d2b, 0.9f));
    FillPath(img, {Circle(c, 112, 96)}, LinearGradient({0, 16}, Hex(0x7fd0ff), {0, 240}, Hex(0x3f8ff0)));
    FillPath(img, {Ellipse({128, 196}, 100, 34, 64)},
             LinearGradient({0, 170}, Hex(0x8ed35a), {0, 230}, Hex(0x4f9a32)));
    struct Block {
        float x, w, h;
        uint32_t colour;
    };
    const Block blocks[] = {{52, 30, 58, 0xffb36a},
                            {80, 28, 92, 0xf4e2c8},
                            {106, 44, 124, 0xffd75e},
                            {148, 30, 84, 0xe87a5a},
                            {176, 30, 54, 0xa8d4ff}};
    for (const Block& b : blocks) {
        float top = 190 - b.h;
        FillPath(img, {RoundRect(b.x, top, b.w, b.h, 4)}, Hex(b.colour));
        StrokeLine(img, RoundRect(b.x, top, b.w, b.h, 4), 2.0f, kInk, true);
        for (float y = top + 10; y < 178; y += 16) // windows
            for (float x = b.x + 6; x + 6 < b.x + b.w; x += 10)
                FillPath(img, {RoundRect(x, y, 5, 8, 1)}, Hex(0x2a4a7a, 0.85f));
    }
    FillPath(img, {Star({128, 44}, 26, 11, 5, -kPi / 2)}, Hex(0xffe45a));
    StrokeLine(img, Star({128, 44}, 26, 11, 5, -kPi / 2), 2.0f, Hex(0x8a5a10), true);
    return img;
}

// Behind the bars beside the 9:16 view: the sky's colours over rolling ground, plain enough to be
// stretched to any shape of screen.
Image Letterbox() {
    Image img(64, 256);
    FillPath(img, {Polygon({{0, 0}, {64, 0}, {64, 256}, {0, 256}})},
             LinearGradient({0, 0}, Hex(0x6fc3f5), {0, 190}, Hex(0xd8f1ff)));
    Contour hills = {{0, 196}};
    for (int x = 0; x <= 64; x += 4)
        hills.push_back({static_cast<float>(x), 192 + 5 * std::sin(static_cast<float>(x) * 0.11f)});
    hills.push_back({64, 256});
    hills.push_back({0, 256});
    FillPath(img, {hills}, LinearGradient({0, 190}, Hex(0x8fd16a), {0, 256}, Hex(0x4f9a3a)));
    FillPath(img, {Polygon({{0, 236}, {64, 236}, {64, 256}, {0, 256}})},
             LinearGradient({0, 236}, Hex(0x6b4a2e, 0.0f), {0, 256}, Hex(0x6b4a2e, 0.55f)));
    return img;
}

// The soft shadow under a lifted building.
Image LiftShadow() {
    Image img(128, 64);
    FillPath(img, {Ellipse({64, 32}, 60, 28, 64)},
             RadialGradient({64, 32}, 60, Hex(0x10180c, 0.6f), Hex(0x10180c, 0.0f)));
    return img;
}

// The round plate behind a building's level number.
Image Badge() {
    return Outlined(48, 48, [](Image& img) {
        Vec2 c{24, 24};
        FillPath(img, {Circle(c, 20, 48)}, RadialGradient({18, 16}, 28, Hex(0x5b8cff), Hex(0x2b4fc4)));
        StrokeLine(img, Circle(c, 19, 48), 2.2f, Hex(0xffffff, 0.9f), true);
    });
}

// The roulette: six wedges, clockwise from the top, on a rim of lights. The arrow turns over it.
Image RouletteWheel() {
    Image img(512, 512);
    const Vec2 c{256, 256};
    FillPath(img, {Circle(c, 252, 128)}, Hex(0x5a2a1a));
    FillPath(img, {Circle(c, 244, 128)}, LinearGradient({0, 12}, Hex(0xffd75e), {0, 500}, Hex(0xd8901a)));
    const uint32_t colours[6] = {0xe8503a, 0xfff4dc, 0x3f8ff0, 0xfff4dc, 0x4fb032, 0xfff4dc};
    const float r = 214;
    for (int k = 0; k < 6; ++k) {
        const float mid = static_cast<float>(k) * kPi / 3;
        Contour wedge = {c};
        for (int i = 0; i <= 24; ++i) {
            const float a = mid - kPi / 6 + (kPi / 3) * static_cast<float>(i) / 24.0f;
            wedge.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
        }
        const Rgba base = Hex(colours[k]);
        FillPath(img, {wedge},
                 RadialGradient(c, r, base, Hex(colours[k] == 0xfff4dc ? 0xf0d8a8 : colours[k], 1.0f)));
        const float a = mid - kPi / 6;
        StrokeLine(img, {c, {c.x + r * std::sin(a), c.y - r * std::cos(a)}}, 4, Hex(0x8a5a10));
    }
    // The top wedge is the big prize: a gold star behind its label.
    FillPath(img, {Star({256, 120}, 34, 15, 5)}, Hex(0xffe45a, 0.55f));
    StrokeLine(img, Circle(c, r, 128), 5, Hex(0x8a5a10), true);
    for (int k = 0; k < 24; ++k) {
        const float a = static_cast<float>(k) * kPi / 12 + kPi / 24;
        const Vec2 p{c.x + 230 * std::sin(a), c.y - 230 * std::cos(a)};
        FillPath(img, {Circle(p, 7, 20)}, k % 2 ? Hex(0xfffbe0) : Hex(0xff8a3a));
        FillPath(img, {Circle({p.x - 2, p.y - 2}, 2.5f, 12)}, Hex(0xffffff, 0.8f));
    }
    return img;
}

// The arrow about the wheel's centre, pointing up: turning the whole picture turns the arrow.
Image RouletteArrow() {
    Image body(512, 512);
    const Vec2 c{256, 256};
    FillPath(body, {Polygon({{256, 58}, {282, 250}, {256, 300}, {230, 250}})},
             LinearGradient({230, 0}, Hex(0xff6a4a), {282, 0}, Hex(0xc0281a)));
    FillPath(body, {Polygon({{256, 58}, {256, 300}, {230, 250}})}, Hex(0xffffff, 0.18f));
    FillPath(body, {Circle(c, 46, 64)}, RadialGradient({244, 240}, 60, Hex(0xfff08a), Hex(0xd8901a)));
    StrokeLine(body, Circle(c, 34, 64), 3, Hex(0x8a5a10, 0.8f), true);
    Image out = Outline(body, 3.0f, kInk);
    out.Draw(body, 0, 0);
    return out;
}

// The gift box: red with a gold ribbon and bow.
Image GiftBox() {
    return Outlined(192, 192, [](Image& img) {
        FillPath(img, {RoundRect(30, 80, 132, 96, 10)},
                 LinearGradient({30, 80}, Hex(0xff6a5a), {162, 176}, Hex(0xc0281a)));
        FillPath(img, {RoundRect(20, 58, 152, 34, 10)},
                 LinearGradient({20, 58}, Hex(0xff8a7a), {172, 92}, Hex(0xd83a2a)));
        FillPath(img, {Polygon({{84, 58}, {108, 58}, {108, 176}, {84, 176}})}, Hex(0xffd23f));
        FillPath(img, {Polygon({{30, 118}, {162, 118}, {162, 136}, {30, 136}})}, Hex(0xffd23f));
        StrokeLine(img, {{84, 92}, {108, 92}}, 2, Hex(0xc8940f));
        for (float s : {-1.0f, 1.0f}) {
            FillPath(img, {Ellipse({96 + s * 24, 42}, 26, 15, 32, s * 0.4f)}, Hex(0xffd23f));
            StrokeLine(img, Ellipse({96 + s * 22, 42}, 13, 6, 24, s * 0.4f), 2, Hex(0xc8940f), true);
            FillPath(img, {Polygon({{96, 50}, {96 + s * 26, 78}, {96 + s * 14, 80}})}, Hex(0xf0b82a));
        }
        FillPath(img, {Circle({96, 48}, 11, 24)}, Hex(0xffe070));
        Shine(img, RoundRect(20, 58, 152, 34, 10), 20, 58, 172, 74, 0.35f);
        for (Vec2 p : {Vec2{150, 106}, Vec2{46, 156}})
            FillPath(img, {Star(p, 8, 2, 4)}, Hex(0xfff4c0));
    });
}

// A soft halo, white so the game tints it.
Image Glow() {
    Image img(128, 128);
    FillPath(img, {Circle({64, 64}, 63, 96)},
             RadialGradient({64, 64}, 63, Hex(0xffffff, 0.9f), Hex(0xffffff, 0.0f)));
    return img;
}

// A video: a screen with a play mark.
Image VideoIcon() {
    return Outlined(96, 96, [](Image& img) {
        FillPath(img, {RoundRect(10, 20, 76, 56, 12)},
                 LinearGradient({0, 20}, Hex(0xffffff), {0, 76}, Hex(0xd8e4f4)));
        FillPath(img, {Polygon({{40, 34}, {64, 48}, {40, 62}})}, Hex(0xe8503a));
    });
}

const std::map<std::string, std::function<Image()>>& Table() {
    static const std::map<std::string, std::function<Image()>> kTable = {
        {"tile", Tile},
        {"tile_green", [] { return TileMarker(Hex(0x5cff7a)); }},
        {"tile_red", [] { return TileMarker(Hex(0xff2a2a)); }},
        {"tile_marker", TileMarkerWhite},
        {"edit_marker", EditMarker},
        {"merge_fx", MergeFx},
        {"leaf_fx", LeafFx},
        {"icon_gold", Coin},
        {"icon_diamond", Diamond},
        {"icon_star", StarIcon},
        {"icon_fever", Flame},
        {"icon_ticket", Ticket},
        {"icon_blue_item", Potion},
        {"icon_auto", AutoIcon},
        {"generator", Generator},
        {"random_box", RandomBox},
        {"box", Crate},
        {"platform", Platform},
        {"lock", Lock},
        {"check", Check},
        {"icon_calendar", CalendarIcon},
        {"button", [] { return Button(false); }},
        {"button_pressed", [] { return Button(true); }},
        {"panel", Panel},
        {"bar_bg", [] { return Bar(false); }},
        {"bar_fill", [] { return Bar(true); }},
        {"ring", RingPic},
        {"bg_sky", Sky},
        {"icon_gear", Gear},
        {"icon_close", CloseIcon},
        {"icon_sound_on", SoundOn},
        {"icon_sound_off", SoundOff},
        {"logo", Logo},
        {"bg_letterbox", Letterbox},
        {"lift_shadow", LiftShadow},
        {"badge", Badge},
        {"roulette_wheel", RouletteWheel},
        {"roulette_arrow", RouletteArrow},
        {"giftbox", GiftBox},
        {"glow", Glow},
        {"icon_video", VideoIcon},
    };
    return kTable;
}

} // namespace

// Returns the names in the map's sorted order, from bar_bg to tile_red, not in the order they are
// listed. Each can be passed to RenderUi.
std::vector<std::string> UiNames() {
    std::vector<std::string> out;
    for (const auto& [name, fn] : Table())
        out.push_back(name);
    return out;
}

Image RenderUi(const std::string& name) {
    // Table returns a reference to one static map, so this iterator can be compared with the end
    // taken from a later call. Were it to return a copy, the comparison would be invalid.
    auto it = Table().find(name);
    // The name must match a key exactly, including case; an unknown one throws instead of yielding
    // an empty picture.
    if (it == Table().end()) throw std::out_of_range("no ui picture named " + name);
    // Runs the painter on each call and keeps no result, so a caller that needs the picture again
    // should hold on to it.
    return it->second();
}

} // namespace artgen
