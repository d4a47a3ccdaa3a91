#pragma once
// Sprite textures by resource name, loaded on first use and kept for the life of the renderer
// (the game's art is small: a few hundred pictures). A missing picture is remembered as missing.
#include "engine/platform/PixelImage.h"
#include "engine/platform/Texture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine::platform {

class TextureCache {
public:
    // `keepPixels`: pictures keep their pixels for ScaledCache (software renderer).
    TextureCache(SDL_Renderer* renderer, bool keepPixels) : renderer_(renderer), keepPixels_(keepPixels) {}

    const Texture* Sprite(std::string_view name);
    const Texture* Generated(std::string_view key, const std::function<PixelImage()>& make);

    // A texture of a surface, blended, linearly filtered; the surface stays the caller's.
    static std::unique_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface,
                                                bool keepPixels = false);
    // The surface's pixels in RGBA order, or null.
    static std::shared_ptr<const PixelImage> PixelsOf(SDL_Surface* surface);

private:
    SDL_Renderer* renderer_;
    bool keepPixels_;
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> sprites_; // null: missing
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> generated_;
};

} // namespace engine::platform
