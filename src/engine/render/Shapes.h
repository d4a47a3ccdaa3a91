#pragma once
// Geometry the UI is drawn with: the polygon of a radial fill (a fan from the centre, cut at the
// picture's edges so the texture is never stretched) and the anti-aliased quarter-circle mask that
// rounds the corners of plain panels.
#include "engine/Math.h"
#include "engine/platform/PixelImage.h"

#include <vector>

namespace engine::render {

struct FanPoint {
    Vec2 position; // pixels, top-left origin
    Vec2 uv;
};

class Shapes {
public:
    // The filled share of `r` for a radial fill from 12 o'clock: the centre first, then the outline
    // points in order. Empty for amount <= 0.
    static std::vector<FanPoint> RadialFill(Rect r, float amount, bool clockwise);
    // A white rounded square of 2r + 2 pixels with corners of `radius`, the edge anti-aliased; its
    // two middle rows and columns stretch when nine-sliced with a border of `radius`.
    static platform::PixelImage RoundMask(int radius);
};

} // namespace engine::render
