/*
 * Turns vector outlines into antialiased coverage and paints them onto images. The shape builders
 * return contours, Rasterize converts a path into a Mask of per-pixel coverage, and PaintMask
 * blends a colour function through that mask; FillPath chains the last two. A Mask also carries a
 * bounding box that limits the loops over it, so coverage written outside the box is not painted
 * until Touch widens it. The blur and outline functions work on finished images instead, sharing
 * one running-sum line filter for the blurs.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// The box's upper left starts at the far edges, so the first Touch replaces it through std::min.
Mask::Mask(int width, int height)
    : w_(width), h_(height), a_(static_cast<size_t>(width) * height, 0.0f), x0_(width), y0_(height) {}

// Grows the half-open box to include the given one, cut to the mask's size. It never shrinks: at
// width 10, a first call with x from -3 to 5 gives 0 to 5.
void Mask::Touch(int x0, int y0, int x1, int y1) {
    x0_ = std::min(x0_, std::max(0, x0));
    y0_ = std::min(y0_, std::max(0, y0));
    x1_ = std::max(x1_, std::min(w_, x1));
    y1_ = std::max(y1_, std::min(h_, y1));
}

// Both masks must have the same size, since the other's coordinates are used directly here. Taking
// the larger coverage keeps values within 0..1 where the shapes overlap, and the box is widened
// afterwards so that the new area gets painted.
void Mask::Union(const Mask& o) {
    for (int y = o.y0_; y < o.y1_; ++y)
        for (int x = o.x0_; x < o.x1_; ++x)
            At(x, y) = std::max(At(x, y), o.At(x, y));
    Touch(o.x0_, o.y0_, o.x1_, o.y1_);
}

// Multiplies coverage, so two half-covered pixels give 0.25. The whole of this mask's own box is
// visited, because pixels the other mask leaves at zero must be cleared. The box is not tightened
// and may end up larger than the shape.
void Mask::Intersect(const Mask& o) {
    for (int y = y0_; y < y1_; ++y)
        for (int x = x0_; x < x1_; ++x)
            At(x, y) *= o.At(x, y);
}

// Only the overlap of the two boxes is visited; elsewhere the other mask has nothing to take away.
void Mask::Subtract(const Mask& o) {
    for (int y = std::max(y0_, o.y0_); y < std::min(y1_, o.y1_); ++y)
        for (int x = std::max(x0_, o.x0_); x < std::min(x1_, o.x1_); ++x)
            At(x, y) *= 1.0f - o.At(x, y);
}

namespace {

// Shoelace sum, with the last point joined to the first. Only the sign matters to Rasterize:
// (0,0), (1,0), (1,1), (0,1) gives +1, and the reverse order gives -1.
float SignedArea(const Contour& c) {
    float a = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        const Vec2& p = c[i];
        const Vec2& q = c[(i + 1) % c.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

// Stored with y0 < y1, so the crossing test needs one comparison order and the division by y1 - y0
// is never by zero. `dir` keeps the direction the contour ran, +1 for increasing y.
struct Edge {
    float x0, y0, x1, y1;
    int dir;
};

// Adds a horizontal span [xa, xb) with weight w to one row, exact at fractional ends.
void AddSpan(std::vector<float>& row, float xa, float xb, float w) {
    const float width = static_cast<float>(row.size());
    xa = std::clamp(xa, 0.0f, width);
    xb = std::clamp(xb, 0.0f, width);
    if (xb <= xa) return;
    // A span from 1.25 to 3.5 adds 0.75 w to pixel 1, w to pixel 2 and 0.5 w to pixel 3.
    int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
    if (ia == ib) {
        row[ia] += (xb - xa) * w;
        return;
    }
    row[ia] += (static_cast<float>(ia + 1) - xa) * w;
    for (int i = ia + 1; i < ib; ++i)
        row[i] += w;
    // A span clamped to the right border has ib equal to the row size, one past the last pixel,
    // and nothing left to add.
    if (ib < static_cast<int>(row.size())) row[ib] += (xb - static_cast<float>(ib)) * w;
}

} // namespace

// Scanline filling with 16 sub-rows per pixel; each sub-row's coverage is exact horizontally.
Mask Rasterize(const Path& path, int width, int height) {
    Mask m(width, height);
    std::vector<Edge> edges;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Contour& c : path) {
        if (c.size() < 3) continue;
        // Contours are all turned to the same orientation, so overlapping ones merge instead of
        // cancelling. A contour therefore cannot cut a hole by running the other way; that takes
        // Mask::Subtract.
        bool flip = SignedArea(c) < 0;
        for (size_t i = 0; i < c.size(); ++i) {
            Vec2 p = c[i], q = c[(i + 1) % c.size()];
            if (flip) std::swap(p, q);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
            // Horizontal edges bound no part of a sub-row, but their points have already counted
            // toward the bounds.
            if (p.y == q.y) continue;
            if (p.y < q.y)
                edges.push_back({p.x, p.y, q.x, q.y, 1});
            else
                edges.push_back({q.x, q.y, p.x, p.y, -1});
        }
    }
    if (edges.empty()) return m;
    int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int y1 = std::min(height, static_cast<int>(std::ceil(maxY)) + 1);
    int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    int x1 = std::min(width, static_cast<int>(std::ceil(maxX)) + 1);
    if (y1 <= y0 || x1 <= x0) return m;
    m.Touch(x0, y0, x1, y1);

    constexpr int kSub = 16;
    constexpr float kW = 1.0f / kSub;
    std::vector<float> row(static_cast<size_t>(width));
    std::vector<std::pair<float, int>> hits;
    for (int y = y0; y < y1; ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        for (int s = 0; s < kSub; ++s) {
            float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) * kW;
            hits.clear();
            for (const Edge& e : edges) {
                // The half-open range makes a vertex shared by two stacked edges count once.
                // Counting it twice would upset the winding for the rest of the sub-row.
                if (sy < e.y0 || sy >= e.y1) continue;
                float t = (sy - e.y0) / (e.y1 - e.y0);
                hits.emplace_back(e.x0 + (e.x1 - e.x0) * t, e.dir);
            }
            std::sort(hits.begin(), hits.end());
            // Filling runs between neighbouring crossings while the winding is non-zero. Squares
            // spanning 0..4 and 2..6 give windings -1, -2, -1, so 0..6 is filled once with no
            // doubled coverage in the middle.
            int winding = 0;
            for (size_t i = 0; i + 1 < hits.size(); ++i) {
                winding += hits[i].second;
                if (winding != 0) AddSpan(row, hits[i].first, hits[i + 1].first, kW);
            }
        }
        // Sixteen full sub-rows of 1/16 add up to 1; the cap catches rounding in the fractional
        // parts.
        for (int x = x0; x < x1; ++x)
            m.At(x, y) = std::min(1.0f, row[x]);
    }
    return m;
}

Paint Solid(Rgba c) {
    return [c](float, float) { return c; };
}

Paint LinearGradient(Vec2 p0, Rgba c0, Vec2 p1, Rgba c1) {
    Vec2 d = p1 - p0;
    // The floor avoids dividing by zero when both points coincide; t is then 0 and the paint is c0
    // everywhere.
    float len2 = std::max(1e-6f, d.x * d.x + d.y * d.y);
    return [=](float x, float y) {
        // Projects the pixel onto the line from p0 to p1. From (0, 0) to (10, 0), x = 2.5 gives t
        // = 0.25 at any y; beyond the ends the clamp holds the end colours.
        float t = ((x - p0.x) * d.x + (y - p0.y) * d.y) / len2;
        return Mix(c0, c1, std::clamp(t, 0.0f, 1.0f));
    };
}

Paint RadialGradient(Vec2 centre, float radius, Rgba inner, Rgba outer) {
    return [=](float x, float y) {
        float t = std::hypot(x - centre.x, y - centre.y) / std::max(radius, 1e-3f);
        return Mix(inner, outer, std::clamp(t, 0.0f, 1.0f));
    };
}

void PaintMask(Image& img, const Mask& mask, const Paint& paint, float opacity) {
    for (int y = mask.Y0(); y < mask.Y1(); ++y)
        for (int x = mask.X0(); x < mask.X1(); ++x) {
            float cov = mask.At(x, y);
            if (cov <= 0.0f) continue;
            // Paint is sampled at the pixel's centre, hence the added half.
            img.Blend(x, y, paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), cov * opacity);
        }
}

void FillPath(Image& img, const Path& path, const Paint& paint, float opacity) {
    PaintMask(img, Rasterize(path, img.Width(), img.Height()), paint, opacity);
}

void FillPath(Image& img, const Path& path, Rgba c) {
    FillPath(img, path, Solid(c));
}

Contour Polygon(std::initializer_list<Vec2> pts) {
    return Contour(pts);
}

Contour Ellipse(Vec2 c, float rx, float ry, int segments, float rotation) {
    Contour out;
    float cr = std::cos(rotation), sr = std::sin(rotation);
    // Stops one step short of the full turn, as contours close themselves and the first point need
    // not be repeated.
    for (int i = 0; i < segments; ++i) {
        float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        float x = std::cos(t) * rx, y = std::sin(t) * ry;
        out.push_back({c.x + x * cr - y * sr, c.y + x * sr + y * cr});
    }
    return out;
}

Contour Circle(Vec2 c, float r, int segments) {
    return Ellipse(c, r, r, segments);
}

Contour RoundRect(float x, float y, float w, float h, float r) {
    // Limits the radius to half the shorter side so the corner arcs cannot cross: 20 by 10 with r
    // = 8 uses 5.
    r = std::min({r, w * 0.5f, h * 0.5f});
    Contour out;
    const Vec2 centres[4] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    // Four quarter arcs of nine points each, starting at the top of the upper right corner. The
    // straight sides come from joining one arc's end to the next one's start.
    for (int k = 0; k < 4; ++k) {
        float start = -kPi * 0.5f + static_cast<float>(k) * kPi * 0.5f;
        for (int i = 0; i <= 8; ++i) {
            float t = start + kPi * 0.5f * static_cast<float>(i) / 8.0f;
            out.push_back({centres[k].x + std::cos(t) * r, centres[k].y + std::sin(t) * r});
        }
    }
    return out;
}

Contour Star(Vec2 c, float outer, float inner, int points, float rotation) {
    Contour out;
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting a quarter turn points the first tip upward, since y grows downward. Five
        // points give ten vertices 36 degrees apart, alternating between the outer and inner
        // radius.
        float t = rotation - kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(points);
        float r = (i % 2 == 0) ? outer : inner;
        out.push_back({c.x + std::cos(t) * r, c.y + std::sin(t) * r});
    }
    return out;
}

// Monotone chain: after sorting by x, one pass builds one side of the hull and a backward pass the
// other. Fewer than three points come back sorted but otherwise unchanged, which also keeps size()
// - 1 from wrapping on empty input.
Contour ConvexHull(std::vector<Vec2> pts) {
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return pts;
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    Contour hull(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        // Dropping points on a zero cross product as well removes duplicates and points along a
        // straight side.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0)
            --k;
        hull[k++] = pts[i];
    }
    // The limit t protects the first chain from being popped by the second pass.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0)
            --k;
        hull[k++] = pts[i - 1];
    }
    // The backward pass ends on the starting point again, so the last entry is cut.
    hull.resize(k - 1);
    return hull;
}

// Builds one quad per segment and a disc on each point, which rounds joins and open ends alike.
// The pieces overlap freely because Rasterize merges them, so a translucent stroke shows no darker
// joints. A single point gives a dot.
Path Stroke(const std::vector<Vec2>& pts, float width, bool closed) {
    Path out;
    float r = width * 0.5f;
    size_t n = pts.size();
    size_t segs = closed ? n : (n > 0 ? n - 1 : 0);
    for (size_t i = 0; i < segs; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n];
        Vec2 d = b - a;
        float len = std::hypot(d.x, d.y);
        // Avoids dividing by a near-zero length; the discs still cover the spot.
        if (len < 1e-5f) continue;
        Vec2 nrm{-d.y / len * r, d.x / len * r};
        out.push_back({a + nrm, b + nrm, b - nrm, a - nrm});
    }
    // Round joins only where they show; tiny strokes skip them to stay crisp.
    int seg = std::clamp(static_cast<int>(r * 6.0f), 8, 24);
    for (const Vec2& p : pts)
        out.push_back(Circle(p, r, seg));
    return out;
}

void StrokeLine(Image& img, const std::vector<Vec2>& pts, float width, Rgba c, bool closed) {
    FillPath(img, Stroke(pts, width, closed), c);
}

namespace {

std::vector<float> BlurLine(const std::vector<float>& in, int w, int h, int radius, bool horizontal) {
    std::vector<float> out(in.size(), 0.0f);
    int n = horizontal ? w : h, lines = horizontal ? h : w;
    float inv = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        auto idx = [&](int i) {
            return horizontal ? static_cast<size_t>(l) * w + i : static_cast<size_t>(i) * w + l;
        };
        float acc = 0;
        for (int i = -radius; i <= radius; ++i)
            if (i >= 0 && i < n) acc += in[idx(i)];
        for (int i = 0; i < n; ++i) {
            out[idx(i)] = acc * inv;
            // Moves the window on for the next position: the sample entering at the far end is
            // added, the one falling behind is removed.
            int add = i + radius + 1, sub = i - radius;
            if (add < n) acc += in[idx(add)];
            if (sub >= 0) acc -= in[idx(sub)];
        }
    }
    return out;
}

} // namespace

Image BlurAlpha(const Image& src, float radius, Rgba colour) {
    int w = src.Width(), h = src.Height();
    std::vector<float> a(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[static_cast<size_t>(y) * w + x] = src.At(x, y).a;
    // Three box passes approximate a gaussian.
    int r = std::max(1, static_cast<int>(radius / 1.7f));
    for (int pass = 0; pass < 3; ++pass) {
        a = BlurLine(a, w, h, r, true);
        a = BlurLine(a, w, h, r, false);
    }
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.Blend(x, y, colour, std::min(1.0f, a[static_cast<size_t>(y) * w + x]));
    return out;
}

// Widens the source's alpha by `radius` in a single colour. Each pixel takes the strongest nearby
// alpha times a falloff: with radius 2, a neighbour 1 px away counts fully, 2 px away half, 3 px
// away not at all. The area under the shape is filled too, so the source belongs on top of the
// result.
Image Outline(const Image& src, float radius, Rgba colour) {
    int w = src.Width(), h = src.Height();
    int r = static_cast<int>(std::ceil(radius + 0.5f));
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float best = 0;
            for (int dy = -r; dy <= r && best < 1.0f; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    float fall =
                        std::clamp(radius + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)),
                                   0.0f, 1.0f);
                    best = std::max(best, src.At(sx, sy).a * fall);
                }
            out.Blend(x, y, colour, best);
        }
    return out;
}

// Blurs in place with a single box pass each way. The channels, alpha included, are averaged
// separately as stored, and the picture fades at its borders as BlurLine counts outside samples as
// zero.
void BoxBlur(Image& img, int radius) {
    int w = img.Width(), h = img.Height();
    std::vector<float> ch[4];
    for (auto& c : ch)
        c.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba& p = img.At(x, y);
            size_t i = static_cast<size_t>(y) * w + x;
            ch[0][i] = p.r, ch[1][i] = p.g, ch[2][i] = p.b, ch[3][i] = p.a;
        }
    for (auto& c : ch) {
        c = BlurLine(c, w, h, radius, true);
        c = BlurLine(c, w, h, radius, false);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = static_cast<size_t>(y) * w + x;
            img.At(x, y) = {ch[0][i], ch[1][i], ch[2][i], ch[3][i]};
        }
}

// The same three inputs give the same value on each run, with no stored state. Unsigned arithmetic
// makes the overflow well defined.
float Hash01(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Keeps 24 bits, which a float holds exactly, so the result lies in 0..1 and cannot round up
    // to 1.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

} // namespace artgen
