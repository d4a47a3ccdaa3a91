#pragma once
// Anti-aliased vector filling: paths become coverage masks, masks are painted onto images.
#include "Image.h"

#include <functional>
#include <vector>

namespace artgen {

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float k) {
    return {a.x * k, a.y * k};
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

using Contour = std::vector<Vec2>;
// Contours are unioned (non-zero winding after each is turned to the same orientation).
using Path = std::vector<Contour>;

constexpr float kPi = 3.14159265358979f;

// Coverage 0..1 per pixel over the whole image size, with a bounding box of what was touched.
class Mask {
public:
    Mask(int width, int height);
    int Width() const { return w_; }
    int Height() const { return h_; }
    float At(int x, int y) const { return a_[static_cast<size_t>(y) * w_ + x]; }
    float& At(int x, int y) { return a_[static_cast<size_t>(y) * w_ + x]; }
    void Touch(int x0, int y0, int x1, int y1);
    int X0() const { return x0_; }
    int Y0() const { return y0_; }
    int X1() const { return x1_; }
    int Y1() const { return y1_; }
    bool Empty() const { return x1_ <= x0_ || y1_ <= y0_; }

    void Union(const Mask& o);     // max
    void Intersect(const Mask& o); // product
    void Subtract(const Mask& o);  // a * (1 - b)

private:
    int w_, h_;
    std::vector<float> a_;
    int x0_, y0_, x1_ = 0, y1_ = 0;
};

Mask Rasterize(const Path& path, int width, int height);

using Paint = std::function<Rgba(float x, float y)>;
Paint Solid(Rgba c);
Paint LinearGradient(Vec2 p0, Rgba c0, Vec2 p1, Rgba c1);
Paint RadialGradient(Vec2 centre, float radius, Rgba inner, Rgba outer);

void PaintMask(Image& img, const Mask& mask, const Paint& paint, float opacity = 1.0f);
void FillPath(Image& img, const Path& path, const Paint& paint, float opacity = 1.0f);
void FillPath(Image& img, const Path& path, Rgba c);

// Shapes.
Contour Polygon(std::initializer_list<Vec2> pts);
Contour Ellipse(Vec2 c, float rx, float ry, int segments = 48, float rotation = 0.0f);
Contour Circle(Vec2 c, float r, int segments = 40);
Contour RoundRect(float x, float y, float w, float h, float r);
Contour Star(Vec2 c, float outer, float inner, int points, float rotation = 0.0f);
Contour ConvexHull(std::vector<Vec2> pts);
// Thick polyline with round joins and caps.
Path Stroke(const std::vector<Vec2>& pts, float width, bool closed = false);
void StrokeLine(Image& img, const std::vector<Vec2>& pts, float width, Rgba c, bool closed = false);

// Effects on whole images.
Image BlurAlpha(const Image& src, float radius, Rgba colour); // a soft glow of the silhouette
Image Outline(const Image& src, float radius, Rgba colour);   // a hard dilated silhouette
void BoxBlur(Image& img, int radius);

// Deterministic hash noise in 0..1.
float Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0);

} // namespace artgen
