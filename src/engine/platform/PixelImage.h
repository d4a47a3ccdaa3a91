#pragma once
// A picture in memory as 8-bit RGBA, row by row from the top. Screenshots are read into it and saved
// as PNG; tests and generated textures build one pixel by pixel.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::platform {

struct PixelImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels; // 0xRRGGBBAA

    PixelImage() = default;
    PixelImage(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(std::size_t(w) * h, fill) {}

    std::uint32_t& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }

    static constexpr std::uint32_t Rgba(int r, int g, int b, int a = 255) {
        return std::uint32_t(r) << 24 | std::uint32_t(g) << 16 | std::uint32_t(b) << 8 | std::uint32_t(a);
    }
    static constexpr int R(std::uint32_t p) { return int(p >> 24); }
    static constexpr int G(std::uint32_t p) { return int(p >> 16 & 0xff); }
    static constexpr int B(std::uint32_t p) { return int(p >> 8 & 0xff); }
    static constexpr int A(std::uint32_t p) { return int(p & 0xff); }

    // The region (x, y, w, h) resampled to outW x outH: a tent filter as wide as the scale when
    // shrinking (no aliasing at far zoom), bilinear when enlarging; alpha is premultiplied while
    // filtering so transparent edges stay clean.
    PixelImage Resized(int x, int y, int w, int h, int outW, int outH) const;

    // Runs `band(first, end)` over the rows [0, rows), split among a few threads (this one among them)
    // when `work`, the pixels touched, is worth them; else as one band here. Bands never overlap.
    static void InBands(int rows, std::size_t work, const std::function<void(int, int)>& band);

    // Pictures larger than this on a side are refused before decoding: a damaged or hostile file that
    // claims 100000 x 100000 pixels would ask for 40 GB.
    static constexpr std::uint32_t kMaxSide = 16384;
    // "" when `file` is not a PNG or claims a sane size; else why it is refused. Reads only the header.
    static std::string RefuseHugePng(const std::filesystem::path& file);

    bool SavePng(const std::filesystem::path& file, std::string& error) const;
    static std::optional<PixelImage> LoadPng(const std::filesystem::path& file, std::string& error);
};

} // namespace engine::platform
