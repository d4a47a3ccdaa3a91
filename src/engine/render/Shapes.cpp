/*
 * Both functions compute their result from their arguments alone and keep no state. RadialFill
 * walks round the rectangle by angle and returns fan points with matching texture coordinates;
 * RoundMask samples a rounded square into a white image whose alpha carries the shape.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::render {

std::vector<FanPoint> Shapes::RadialFill(Rect r, float amount, bool clockwise) {
    std::vector<FanPoint> pts;
    amount = Clamp01(amount);
    if (amount <= 0 || r.w <= 0 || r.h <= 0) return pts;
    const float hw = r.w / 2, hh = r.h / 2;
    const Vec2 c{r.x + hw, r.y + hh};
    const float twoPi = 2 * std::numbers::pi_v<float>;
    const float end = amount * twoPi;

    // Angles measured from 12 o'clock in the direction of the fill; the corners of the rectangle
    // sit at the same angles either way round.
    auto at = [&](float a) {
        float dx = std::sin(a) * (clockwise ? 1.0f : -1.0f), dy = -std::cos(a); // y grows downwards
        // The ray from the centre is stretched until it meets the nearer side. The 1e-6 guard
        // avoids a division by zero: at angle 0 dx is 0, so t is hh.
        float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f,
                           std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f);
        Vec2 p{c.x + dx * t, c.y + dy * t};
        return FanPoint{p, {Clamp01((p.x - r.x) / r.w), Clamp01((p.y - r.y) / r.h)}};
    };
    float corner = std::atan2(hw, hh);
    const float corners[] = {corner, std::numbers::pi_v<float> - corner, std::numbers::pi_v<float> + corner,
                             twoPi - corner};

    pts.push_back({c, {0.5f, 0.5f}});
    pts.push_back(at(0));
    // Half of a square ends at 180 degrees, so the corners at 45 and 135 are added: five points
    // with centre, start and end. The strict comparison avoids a duplicate when the fill ends on a
    // corner.
    for (float k : corners)
        if (k < end) pts.push_back(at(k));
    pts.push_back(at(end));
    return pts;
}

platform::PixelImage Shapes::RoundMask(int radius) {
    radius = std::max(1, radius);
    int n = 2 * radius + 2; // a two-pixel solid middle to stretch
    platform::PixelImage img(n, n);
    const int kSub = 4; // 4x4 samples per pixel for the edge
    const float lo = float(radius), hi = float(radius + 2);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int inside = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    float px = float(x) + (float(sx) + 0.5f) / kSub,
                          py = float(y) + (float(sy) + 0.5f) / kSub;
                    // The distance to the solid middle is zero inside it, so only samples in the
                    // corners can fail the circle test.
                    float dx = px - std::clamp(px, lo, hi), dy = py - std::clamp(py, lo, hi);
                    inside += dx * dx + dy * dy <= float(radius * radius);
                }
            // Coverage becomes alpha: 8 of 16 samples give 127.
            img.at(x, y) = platform::PixelImage::Rgba(255, 255, 255, inside * 255 / (kSub * kSub));
        }
    return img;
}

} // namespace engine::render
