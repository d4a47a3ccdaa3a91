#include "engine/platform/TextureCache.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/platform/StartupLoader.h"

#include <SDL_image.h>

#include <mutex>
#include <utility>
#include <vector>

namespace engine::platform {

namespace {

// Made on the main thread only; kept until taken, up to a bound.
constexpr std::size_t kMadeKept = 1024;
std::vector<TextureChange> texturesMade;
bool texturesOverflowed = false;

// ARGB is what the software renderer's targets are in: blending then takes SDL's fast path instead
// of converting every pixel. Opaque pictures may come without alpha (XRGB, the same order).
void CountMade(SDL_Texture* t, const SDL_Rect* texels = nullptr) {
    if (texturesMade.size() < kMadeKept)
        texturesMade.push_back({t, texels ? std::optional<SDL_Rect>(*texels) : std::nullopt});
    else
        texturesOverflowed = true;
}

SDL_Texture* SdlTextureOf(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* t = nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
        surface->format->format == SDL_PIXELFORMAT_RGB888) {
        t = SDL_CreateTextureFromSurface(renderer, surface);
    } else if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
        t = SDL_CreateTextureFromSurface(renderer, argb);
        SDL_FreeSurface(argb);
    }
    if (!t) return nullptr;
    CountMade(t);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// A surface over the picture's own pixels (no copy), to be freed before they go; null when empty.
SDL_Surface* SurfaceOver(const PixelImage& img) {
    if (img.width <= 0 || img.height <= 0) return nullptr;
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(img.pixels.data()), img.width,
                                              img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA8888);
}

} // namespace

std::vector<TextureChange> TextureCache::TakeTexturesMade(bool& overflowed) {
    overflowed = std::exchange(texturesOverflowed, false);
    return std::exchange(texturesMade, {});
}

void TextureCache::NoteMade(SDL_Texture* t, const SDL_Rect* texels) {
    CountMade(t, texels);
}

std::unique_ptr<Texture> TextureCache::Placed(SDL_Renderer* renderer, Atlas* atlas, SDL_Surface* surface) {
    if (atlas) {
        SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? surface
                                : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        std::optional<Atlas::Place> at = argb ? atlas->Add(argb) : std::nullopt;
        if (argb && argb != surface) SDL_FreeSurface(argb);
        if (at) {
            auto tex = std::make_unique<Texture>(at->page, surface->w, surface->h, at->x, at->y, at->pageW,
                                                 at->pageH);
            tex->release = [atlas, place = *at] { atlas->Release(place); };
            return tex;
        }
    }
    return FromSurface(renderer, surface);
}

SDL_Texture* Texture::Sdl() const {
    if (sdl_ || !renderer_) return sdl_;
    // Pixels read again for this are not kept: the texture holds them from now on.
    std::shared_ptr<const PixelImage> px = pixels ? pixels : reload ? reload() : nullptr;
    SDL_Surface* s = px ? SurfaceOver(*px) : nullptr;
    if (!s) return nullptr;
    sdl_ = SdlTextureOf(renderer_, s);
    SDL_FreeSurface(s);
    if (!sdl_) log::Warn("a picture of {} x {} cannot become a texture: {}", width, height, SDL_GetError());
    renderer_ = nullptr; // tried once
    // A picture read from a file need not keep its pixels beside the texture: it can read them again.
    if (sdl_ && reload && !reread) pixels.reset();
    return sdl_;
}

std::unique_ptr<Texture> TextureCache::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface,
                                                   bool keepPixels) {
    SDL_Texture* t = SdlTextureOf(renderer, surface);
    if (!t) return nullptr;
    auto tex = std::make_unique<Texture>(t, surface->w, surface->h);
    if (keepPixels) tex->pixels = PixelsOf(surface);
    return tex;
}

std::unique_ptr<Texture> TextureCache::FromPixels(SDL_Renderer* renderer, const PixelImage& img,
                                                  bool keepPixels) {
    SDL_Surface* s = SurfaceOver(img);
    if (!s) return nullptr;
    auto tex = FromSurface(renderer, s, keepPixels);
    SDL_FreeSurface(s);
    return tex;
}

std::shared_ptr<const PixelImage> TextureCache::PixelsOf(SDL_Surface* surface) {
    // Straight into the picture's own pixels where SDL can: a converted surface in between would be
    // one more full copy at the moment a big picture is read.
    if (!surface->format->palette && !SDL_HasColorKey(surface) && SDL_LockSurface(surface) == 0) {
        auto img = std::make_shared<PixelImage>(surface->w, surface->h);
        int rc =
            SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                              surface->pitch, SDL_PIXELFORMAT_RGBA8888, img->pixels.data(), surface->w * 4);
        SDL_UnlockSurface(surface);
        if (rc == 0) return img;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA8888, 0);
    if (!rgba) return nullptr;
    auto img = std::make_shared<PixelImage>(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch);
        std::copy(row, row + rgba->w, img->pixels.begin() + std::ptrdiff_t(y) * rgba->w);
    }
    SDL_FreeSurface(rgba);
    return img;
}

SDL_Surface* TextureCache::LoadLocked(const std::filesystem::path& file) {
    std::lock_guard<std::mutex> hold(StartupLoader::DecoderLock());
    return IMG_Load(file.c_str());
}

std::function<std::shared_ptr<const PixelImage>()> TextureCache::Reload(const std::filesystem::path& file) {
    return [file]() -> std::shared_ptr<const PixelImage> {
        SDL_Surface* s = LoadLocked(file);
        if (!s) return nullptr;
        auto pixels = PixelsOf(s);
        SDL_FreeSurface(s);
        return pixels;
    };
}

const Texture* TextureCache::Sprite(std::string_view name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
    std::unique_ptr<Texture> tex;
    // With the software renderer a picture keeps only its pixels; its full-size texture is made
    // when it is first drawn at its own size (Texture::Sdl).
    auto fromPixels = [&](std::shared_ptr<const PixelImage> px) {
        if (!px) return;
        tex = std::make_unique<Texture>(renderer_, px->width, px->height);
        tex->pixels = std::move(px);
    };
    auto path = Resources::SpritePath(name);
    if (auto early = loader_ ? loader_->Take(name) : std::nullopt) {
        // Decoded on a worker while the window opened.
        if (early->pixels) {
            if (keepPixels_) {
                fromPixels(std::move(early->pixels));
            } else {
                if (SDL_Surface* s = SurfaceOver(*early->pixels)) {
                    tex = Placed(renderer_, atlas_.get(), s);
                    SDL_FreeSurface(s);
                }
            }
        }
        if (!tex) log::Warn("sprite '{}' {}", name, early->problem.empty() ? SDL_GetError() : early->problem);
    } else if (path) {
        if (std::string huge = PixelImage::RefuseHugePng(*path); !huge.empty()) {
            log::Warn("sprite '{}' refused: {}", name, huge);
        } else {
            if (SDL_Surface* s = LoadLocked(*path)) {
                if (keepPixels_) {
                    fromPixels(PixelsOf(s));
                } else {
                    tex = Placed(renderer_, atlas_.get(), s);
                }
                SDL_FreeSurface(s);
            }
            if (!tex) log::Warn("sprite '{}' cannot be read: {}", name, SDL_GetError());
        }
    } else {
        log::Warn("sprite '{}' not found under {}", name, (Resources::Root() / "sprites").string());
    }
    if (tex && keepPixels_ && path) tex->reload = Reload(*path);
    const Texture* raw = tex.get();
    sprites_.emplace(std::string(name), std::move(tex));
    return raw;
}

void TextureCache::EndFrame() {
    ++frames_;
    if (loader_ && (frames_ > kLoaderFrames || loader_->Drained())) loader_.reset();
}

const Texture* TextureCache::Generated(std::string_view key, const std::function<PixelImage()>& make) {
    if (auto it = generated_.find(key); it != generated_.end()) return it->second.get();
    std::unique_ptr<Texture> tex = FromPixels(renderer_, make(), keepPixels_);
    const Texture* raw = tex.get();
    generated_.emplace(std::string(key), std::move(tex));
    return raw;
}

} // namespace engine::platform
