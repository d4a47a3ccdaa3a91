// The application icon: a corner of the town on the sky, in a rounded square.
#include "Art.h"
#include "Raster.h"

#include <cmath>

namespace artgen {

namespace {

void PlaceOnTile(Image& dst, const Image& picture, int level, float x, float y) {
    // The tile centre sits GroundY px below the picture's top.
    dst.Draw(picture, static_cast<int>(std::lround(x - picture.Width() * 0.5f)),
             static_cast<int>(std::lround(y - GroundY(SizeClass(level)))));
}

// Averages k x k blocks (premultiplied, so edges stay clean).
Image Downscale(const Image& src, int k) {
    Image out(src.Width() / k, src.Height() / k);
    const float n = static_cast<float>(k * k);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            Rgba sum;
            for (int dy = 0; dy < k; ++dy)
                for (int dx = 0; dx < k; ++dx) {
                    const Rgba& p = src.At(x * k + dx, y * k + dy);
                    sum.r += p.r;
                    sum.g += p.g;
                    sum.b += p.b;
                    sum.a += p.a;
                }
            out.At(x, y) = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
        }
    return out;
}

} // namespace

Image AppIcon() {
    // Drawn at twice the size and averaged down: the buildings' detail survives, the edges stay soft.
    constexpr int kBig = 512;
    Image town(kBig, kBig);
    const Image tile = Upscale(RenderUi("tile"), 2);
    // A 2x2 patch of tiles, back to front, each with a building of a later band.
    struct Spot {
        float x, y;
        int level;
    };
    const Spot spots[] = {{256, 200, 34}, {128, 264, 14}, {384, 264, 24}, {256, 328, 6}};
    for (const Spot& s : spots)
        town.Draw(tile, static_cast<int>(s.x) - 128, static_cast<int>(s.y) - 64);
    for (const Spot& s : spots)
        PlaceOnTile(town, Upscale(RenderBuilding(s.level), 2), s.level, s.x, s.y);

    Image icon(kBig, kBig);
    const Path square{RoundRect(8, 8, kBig - 16, kBig - 16, 96)};
    FillPath(icon, square, LinearGradient({0, 0}, Hex(0x7fc8f8), {0, kBig}, Hex(0xd8f0ff)));
    // The town is clipped to the rounded square.
    const Mask inside = Rasterize(square, kBig, kBig);
    Image clipped(kBig, kBig);
    PaintMask(clipped, inside, [&town](float x, float y) {
        const Rgba& p = town.At(static_cast<int>(x), static_cast<int>(y));
        return p.a > 0 ? Rgba{p.r / p.a, p.g / p.a, p.b / p.a, p.a} : Rgba{};
    });
    icon.Draw(clipped, 0, 0);
    return Downscale(icon, 2);
}

} // namespace artgen
