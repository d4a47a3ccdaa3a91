#pragma once
// Loads committed sprites through SDL_image, the same loader the game uses.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace assets_test {

inline std::filesystem::path SpriteDir() {
    const char* root = std::getenv("CITYLOOM_ASSETS");
    return std::filesystem::path(root ? root : "assets") / "sprites";
}

struct Pixels {
    int w = 0, h = 0;
    bool formatHasAlpha = false;
    std::vector<uint8_t> rgba; // straight RGBA, row after row
    uint8_t Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * w + x) * 4 + 3]; }
};

// Empty result (w == 0) when the file is missing or not an image.
inline Pixels Load(const std::filesystem::path& file) {
    Pixels out;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> raw(IMG_Load(file.string().c_str()),
                                                                 SDL_FreeSurface);
    if (!raw) return out;
    out.formatHasAlpha = SDL_ISPIXELFORMAT_ALPHA(raw->format->format);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> conv(
        SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!conv) return out;
    out.w = conv->w;
    out.h = conv->h;
    out.rgba.resize(static_cast<size_t>(out.w) * out.h * 4);
    for (int y = 0; y < out.h; ++y) {
        const auto* row = static_cast<const uint8_t*>(conv->pixels) + static_cast<size_t>(y) * conv->pitch;
        std::copy(row, row + out.w * 4, out.rgba.begin() + static_cast<long>(y) * out.w * 4);
    }
    return out;
}

} // namespace assets_test
