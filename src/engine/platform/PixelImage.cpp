#include "engine/platform/PixelImage.h"

#include "engine/platform/StartupLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <mutex>

#include <SDL.h>
#include <SDL_image.h>

namespace engine::platform {

bool PixelImage::SavePng(const std::filesystem::path& file, std::string& error) const {
    if (width <= 0 || height <= 0) {
        error = "empty picture";
        return false;
    }
    // The surface borrows the vector's memory, with rows of width * 4 bytes; freeing it leaves the
    // pixels alone. The const_cast is there because SDL takes a mutable pointer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.data()), width,
                                                        height, 32, width * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    int rc = IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

std::string PixelImage::RefuseHugePng(const std::filesystem::path& file) {
    // Signature (8 bytes), then the IHDR chunk: length, "IHDR", width and height big-endian.
    std::uint8_t head[24] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {};
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head) ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return {};
    auto be32 = [&](int at) {
        return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 |
               std::uint32_t(head[at + 2]) << 8 | std::uint32_t(head[at + 3]);
    };
    const std::uint32_t w = be32(16), h = be32(20);
    if (w <= kMaxSide && h <= kMaxSide) return {};
    return fmt::format("{} claims {} x {} pixels, more than the {} a side this game reads", file.string(), w,
                       h, kMaxSide);
}

std::optional<PixelImage> PixelImage::LoadPng(const std::filesystem::path& file, std::string& error) {
    if (std::string why = RefuseHugePng(file); !why.empty()) {
        error = why;
        return std::nullopt;
    }
    SDL_Surface* loaded = nullptr;
    {
        std::lock_guard<std::mutex> hold(StartupLoader::DecoderLock());
        loaded = IMG_Load(file.c_str());
    }
    if (!loaded) {
        error = "cannot read " + file.string() + ": " + IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        error = SDL_GetError();
        return std::nullopt;
    }
    PixelImage img(s->w, s->h);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                                 std::ptrdiff_t(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            img.at(x, y) = row[x];
    }
    SDL_FreeSurface(s);
    return img;
}

} // namespace engine::platform
