#pragma once
// Which pixels of a sprite picture are drawn: its alpha, read once from the picture's PNG file and kept.
// A press touches a picture only where it is drawn, so picking asks this instead of a coarse outline.
// A picture that cannot be read (missing, damaged, a form not handled) has no mask; callers then use
// their outline.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class SpriteMask {
public:
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha; // row by row from the top

    // The pixel at (u, v), both 0..1 from the picture's left and top edges, is drawn visibly.
    bool Opaque(float u, float v) const;

    // The mask of a sprite by resource name, or null.
    static const SpriteMask* Of(std::string_view sprite);
    // An 8-bit, non-interlaced PNG (grey, RGB, palette, grey with alpha, RGBA); empty when it is not one.
    static SpriteMask Decode(std::string_view png);
};

} // namespace engine
