#pragma once
// Float RGBA canvas with premultiplied alpha, plus the PNG writer the sprites go through.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// Straight (not premultiplied) colour, sRGB, channels 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

Rgba Hex(uint32_t rgb, float alpha = 1.0f);
Rgba Shade(Rgba c, float k);       // multiply brightness, alpha kept
Rgba Mix(Rgba a, Rgba b, float t); // t = 0 gives a
Rgba WithAlpha(Rgba c, float alpha);

class Image {
public:
    Image() = default;
    Image(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Premultiplied access.
    Rgba& At(int x, int y) { return px_[static_cast<size_t>(y) * width_ + x]; }
    const Rgba& At(int x, int y) const { return px_[static_cast<size_t>(y) * width_ + x]; }

    // Source-over of a straight colour with the given coverage.
    void Blend(int x, int y, Rgba c, float coverage);
    // Source-over of a whole image (premultiplied) at an integer offset.
    void Draw(const Image& top, int dx, int dy, float opacity = 1.0f);
    // Puts this image on top of `below` (same size) and keeps the result here.
    void PutOver(const Image& below);

    // 8-bit straight RGBA rows, fully transparent pixels zeroed so the bytes stay canonical.
    std::vector<uint8_t> ToRgba8() const;

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba> px_;
};

std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba, int width, int height);
// Throws std::runtime_error when the file cannot be written.
void SavePng(const Image& img, const std::filesystem::path& path);

} // namespace artgen
