#include "engine/SpriteMask.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace engine {

namespace {

constexpr std::uint8_t kVisible = 32; // fainter pixels (soft shadows, glow edges) do not count

std::uint32_t Be32(std::string_view s, std::size_t at) {
    auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

int Paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

} // namespace

bool SpriteMask::Opaque(float u, float v) const {
    if (width <= 0 || height <= 0 || !(u >= 0 && u < 1 && v >= 0 && v < 1)) return false;
    auto x = static_cast<std::size_t>(u * static_cast<float>(width));
    auto y = static_cast<std::size_t>(v * static_cast<float>(height));
    return alpha[y * static_cast<std::size_t>(width) + x] >= kVisible;
}

SpriteMask SpriteMask::Decode(std::string_view png) {
    static constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
    if (png.size() < 8 || png.substr(0, 8) != kSignature) return {};
    std::uint32_t w = 0, h = 0;
    int colourType = -1;
    std::string packed, palette, transparency;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = Be32(png, at);
        if (length > png.size() - at - 12) return {};
        const std::string_view type = png.substr(at + 4, 4), data = png.substr(at + 8, length);
        if (type == "IHDR" && length >= 13) {
            w = Be32(data, 0);
            h = Be32(data, 4);
            if (data[8] != 8 || data[12] != 0) return {}; // 8 bits a sample, not interlaced
            colourType = static_cast<unsigned char>(data[9]);
        } else if (type == "PLTE") {
            palette = data;
        } else if (type == "tRNS") {
            transparency = data;
        } else if (type == "IDAT") {
            packed += data;
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    const int channels = colourType == 0   ? 1
                         : colourType == 2 ? 3
                         : colourType == 3 ? 1
                         : colourType == 4 ? 2
                         : colourType == 6 ? 4
                                           : 0;
    if (channels == 0 || w == 0 || h == 0 || w > 4096 || h > 4096) return {};
    const std::size_t stride = w * static_cast<std::size_t>(channels);
    std::string raw((stride + 1) * h, '\0');
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                   reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size())
        return {};

    SpriteMask mask;
    mask.width = static_cast<int>(w);
    mask.height = static_cast<int>(h);
    mask.alpha.resize(static_cast<std::size_t>(w) * h);
    std::vector<std::uint8_t> prev(stride, 0), line(stride);
    const std::size_t bpp = static_cast<std::size_t>(channels);
    for (std::size_t y = 0; y < h; ++y) {
        const char* row = raw.data() + y * (stride + 1);
        const int filter = static_cast<unsigned char>(row[0]);
        for (std::size_t x = 0; x < stride; ++x) {
            const int left = x >= bpp ? line[x - bpp] : 0, up = prev[x],
                      corner = x >= bpp ? prev[x - bpp] : 0;
            int v = static_cast<unsigned char>(row[1 + x]);
            switch (filter) {
            case 1:
                v += left;
                break;
            case 2:
                v += up;
                break;
            case 3:
                v += (left + up) / 2;
                break;
            case 4:
                v += Paeth(left, up, corner);
                break;
            default:
                break;
            }
            line[x] = static_cast<std::uint8_t>(v);
        }
        for (std::size_t x = 0; x < w; ++x) {
            std::uint8_t a = 255;
            if (colourType == 6 || colourType == 4) {
                a = line[x * bpp + bpp - 1];
            } else if (colourType == 3 && line[x] < transparency.size()) {
                a = static_cast<std::uint8_t>(transparency[line[x]]);
            }
            mask.alpha[y * w + x] = a;
        }
        prev.swap(line);
    }
    return mask;
}

const SpriteMask* SpriteMask::Of(std::string_view sprite) {
    // Read on the game thread only (picking), so the cache needs no lock.
    static std::map<std::string, std::unique_ptr<SpriteMask>, std::less<>> cache;
    if (auto it = cache.find(sprite); it != cache.end()) return it->second.get();
    std::unique_ptr<SpriteMask> mask;
    if (auto path = Resources::SpritePath(sprite)) {
        std::ifstream in(*path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SpriteMask decoded = Decode(bytes);
        if (decoded.width > 0)
            mask = std::make_unique<SpriteMask>(std::move(decoded));
        else
            log::Warn("the picture '{}' could not be read for picking; its outline is used", sprite);
    }
    return cache.emplace(std::string(sprite), std::move(mask)).first->second.get();
}

} // namespace engine
