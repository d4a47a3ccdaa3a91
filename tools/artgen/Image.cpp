/*
 * Holds the pixel canvas, the colour arithmetic and the PNG encoder. Colours arrive straight and
 * are multiplied by alpha when blended, so layers can be stacked with one source-over formula. On
 * the way out ToRgba8 divides alpha back out and rounds to bytes, EncodePng filters and compresses
 * those rows, and SavePng writes the result.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <zlib.h>

namespace artgen {

Rgba Hex(uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

// Clamping lets k go above 1 without overflow: 0.9 at k = 1.25 stops at 1. A channel that hits the
// limit shifts the hue slightly.
Rgba Shade(Rgba c, float k) {
    auto f = [k](float v) { return std::clamp(v * k, 0.0f, 1.0f); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba WithAlpha(Rgba c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

// Pixels start at the Rgba defaults, fully transparent black, so a new image can be drawn on at
// once.
Image::Image(int width, int height)
    : width_(width), height_(height), px_(static_cast<size_t>(width) * height) {}

// Points outside the canvas are ignored, so shapes may hang over the edge. Half-covered opaque
// white on opaque black gives 0.5 in each colour and alpha 1.
void Image::Blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    Rgba& d = At(x, y);
    float k = 1.0f - a;
    d.r = c.r * a + d.r * k;
    d.g = c.g * a + d.g * k;
    d.b = c.b * a + d.b * k;
    d.a = a + d.a * k;
}

void Image::Draw(const Image& top, int dx, int dy, float opacity) {
    for (int y = 0; y < top.height_; ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < top.width_; ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= width_) continue;
            Rgba s = top.At(x, y);
            if (s.a <= 0.0f) continue;
            Rgba& d = At(tx, ty);
            // The source is already premultiplied, so opacity scales its colour and alpha alike;
            // multiplying by alpha again would darken soft edges.
            float k = 1.0f - s.a * opacity;
            d.r = s.r * opacity + d.r * k;
            d.g = s.g * opacity + d.g * k;
            d.b = s.b * opacity + d.b * k;
            d.a = s.a * opacity + d.a * k;
        }
    }
}

// Works on a copy, because drawing straight into this image would put the layers in the wrong
// order.
void Image::PutOver(const Image& below) {
    Image result = below;
    result.Draw(*this, 0, 0);
    *this = std::move(result);
}

std::vector<uint8_t> Image::ToRgba8() const {
    std::vector<uint8_t> out(px_.size() * 4);
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < px_.size(); ++i) {
        const Rgba& p = px_[i];
        uint8_t a = q(p.a);
        // Tests the rounded alpha, so nearly invisible pixels also become four zero bytes, and the
        // division below never sees zero.
        if (a == 0) continue;
        float inv = 1.0f / p.a;
        // Undoes the premultiplication: 0.25 at alpha 0.5 becomes 0.5 and is stored as 128.
        out[i * 4 + 0] = q(p.r * inv);
        out[i * 4 + 1] = q(p.g * inv);
        out[i * 4 + 2] = q(p.b * inv);
        out[i * 4 + 3] = a;
    }
    return out;
}

namespace {

// Highest byte first, as PNG requires whatever the machine's own byte order.
void PutU32(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x >> 24));
    v.push_back(static_cast<uint8_t>(x >> 16));
    v.push_back(static_cast<uint8_t>(x >> 8));
    v.push_back(static_cast<uint8_t>(x));
}

// The length counts the data alone, while the checksum covers type and data but not the length;
// start marks that boundary. The type must have four characters.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<uint32_t>(crc));
}

// Picks the neighbour closest to a + b - c. Ties go to a, then b, an order fixed by PNG, since a
// decoder has to reach the same choice. With a = 10, b = 20, c = 12 the estimate is 18, so b wins.
uint8_t Paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    if (pb <= pc) return static_cast<uint8_t>(b);
    return static_cast<uint8_t>(c);
}

} // namespace

// Expects width * height * 4 bytes with no padding between rows.
std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba, int width, int height) {
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * height);
    std::vector<uint8_t> zero(stride, 0), best, cand(stride);
    // Per row, keep the filter with the smallest sum of absolute residuals (the usual heuristic).
    for (int y = 0; y < height; ++y) {
        const uint8_t* cur = rgba.data() + y * stride;
        // PNG treats the row above the first as zeros, so the predictors need no special case for
        // it.
        const uint8_t* up = y > 0 ? rgba.data() + (y - 1) * stride : zero.data();
        long bestScore = -1;
        uint8_t bestType = 0;
        for (uint8_t type = 0; type < 5; ++type) {
            long score = 0;
            for (size_t i = 0; i < stride; ++i) {
                // Four bytes back is the same channel of the pixel to the left.
                int a = i >= 4 ? cur[i - 4] : 0, b = up[i], c = i >= 4 ? up[i - 4] : 0;
                int pred = 0;
                switch (type) {
                case 1:
                    pred = a;
                    break;
                case 2:
                    pred = b;
                    break;
                case 3:
                    pred = (a + b) / 2;
                    break;
                case 4:
                    pred = Paeth(a, b, c);
                    break;
                default:
                    break;
                }
                // The difference wraps modulo 256, and the decoder's addition wraps back. A byte
                // of 3 predicted as 5 is stored as 254, which the score counts as 2.
                cand[i] = static_cast<uint8_t>(cur[i] - pred);
                score += std::min<int>(cand[i], 256 - cand[i]);
            }
            // The strict comparison keeps the lowest filter number on a tie, so output stays
            // repeatable.
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                bestType = type;
                best = cand;
            }
        }
        // Each row is preceded by its filter number, which the decoder needs to undo it.
        raw.push_back(bestType);
        raw.insert(raw.end(), best.begin(), best.end());
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    // packedSize goes in as the buffer's capacity and comes back as the bytes used, hence the
    // resize afterwards.
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        throw std::runtime_error("zlib compress failed");
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    PutU32(ihdr, static_cast<uint32_t>(width));
    PutU32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace
    PutChunk(out, "IHDR", ihdr);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

void SavePng(const Image& img, const std::filesystem::path& path) {
    // Encoding finishes before the file is opened and truncated, so a compression failure leaves
    // an existing file intact.
    std::vector<uint8_t> bytes = EncodePng(img.ToRgba8(), img.Width(), img.Height());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also makes the write fail, so this one check covers both, including a missing
    // folder.
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

} // namespace artgen
