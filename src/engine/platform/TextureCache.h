#pragma once
// Sprite textures by resource name, loaded on first use and kept for the life of the renderer
// (the game's art is small: a few hundred pictures). A missing picture is remembered as missing.
#include "engine/platform/Atlas.h"
#include "engine/platform/FrameDiff.h"
#include "engine/platform/PixelImage.h"
#include "engine/platform/Texture.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

class StartupLoader;

class TextureCache {
public:
    // The SDL textures made by any cache (every picture, scaled copy and string passes through here)
    // since the last call, which empties the list: a frame's draws that name the same textures as the
    // last frame's show the same pixels only where none of them is new, as a new one may take a freed
    // one's address. `overflowed`: too many to keep, take them all as new.
    static std::vector<TextureChange> TakeTexturesMade(bool& overflowed);
    // Counts a texture as made now: also one whose pixels changed under the same address, only inside
    // `texels` when given (a picture put on a shared page).
    static void NoteMade(SDL_Texture* t, const SDL_Rect* texels = nullptr);

    // `keepPixels`: pictures keep their pixels for ScaledCache (software renderer).
    // `loader`: pictures decoded ahead of the first frames are taken from it.
    // `atlas`: sprites go onto shared pages (accelerated targets, whose draws are batched).
    TextureCache(SDL_Renderer* renderer, bool keepPixels, std::shared_ptr<StartupLoader> loader = nullptr,
                 bool atlas = false)
        : renderer_(renderer), keepPixels_(keepPixels), loader_(std::move(loader)),
          atlas_(atlas ? std::make_unique<Atlas>(renderer) : nullptr) {}

    const Texture* Sprite(std::string_view name);
    const Texture* Generated(std::string_view key, const std::function<PixelImage()>& make);
    Atlas* atlas() { return atlas_.get(); }
    // A picture's texture: on a page of `atlas` when there is one and the picture fits, else its own.
    static std::unique_ptr<Texture> Placed(SDL_Renderer* renderer, Atlas* atlas, SDL_Surface* surface);
    // Lets the start-up loader go once its pictures are taken, or after the first seconds of frames
    // (pictures queued but never drawn are freed with it).
    void EndFrame();
    static constexpr int kLoaderFrames = 300;

    // A texture of a surface, blended, linearly filtered; the surface stays the caller's.
    static std::unique_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface,
                                                bool keepPixels = false);
    // The same for pixels in memory, which stay the caller's (`keepPixels` keeps a copy).
    static std::unique_ptr<Texture> FromPixels(SDL_Renderer* renderer, const PixelImage& img,
                                               bool keepPixels = false);
    // The surface's pixels in RGBA order, or null.
    static std::shared_ptr<const PixelImage> PixelsOf(SDL_Surface* surface);

private:
    static SDL_Surface* LoadLocked(const std::filesystem::path& file);
    static std::function<std::shared_ptr<const PixelImage>()> Reload(const std::filesystem::path& file);

    SDL_Renderer* renderer_;
    bool keepPixels_;
    std::shared_ptr<StartupLoader> loader_;
    std::unique_ptr<Atlas> atlas_; // before the sprites on its pages, which give their room back
    int frames_ = 0;
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> sprites_; // null: missing
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> generated_;
};

} // namespace engine::platform
