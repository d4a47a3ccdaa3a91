#pragma once
// Building pictures in the interface are sized by the size class of their level: each place has its
// own width per class at a common height.
#include <array>

namespace engine {
class Image;
}

namespace shop {

struct ClassSizes {
    std::array<float, 4> widths; // classes 1 to 4
    float height;
};

inline constexpr ClassSizes kLevelPopup{{150, 120, 100, 67}, 150};
inline constexpr ClassSizes kGoldbuyIcon{{80, 64, 54, 36}, 80};
inline constexpr ClassSizes kRandomResult{{200, 160, 134, 90}, 200};

// Sizes `image` for a building of `level`; a level in no class keeps the picture's size.
void SizeByClass(engine::Image& image, int level, const ClassSizes& sizes);

} // namespace shop
