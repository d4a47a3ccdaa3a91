#pragma once
// A texture owned by one of the caches of Graphics; released with it, before its renderer. With the
// software renderer a picture also has its pixels, from which its scaled copies are made; a picture
// read from a file lets them go once its copies are made and reads them again if a new size is asked.
// Such a picture gets its SDL texture only when it is drawn at its own size, turned or as triangles:
// most are only ever drawn through their scaled copies, and the software renderer's texture would be
// one more full copy of the pixels.
#include "engine/platform/PixelImage.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace engine::platform {

struct Texture {
    int width = 0, height = 0;
    std::uint64_t id = 0; // unique for the life of the process: keys of scaled copies
    mutable std::shared_ptr<const PixelImage> pixels;
    // Reads the pixels again after they were let go; empty: the pixels are kept for good.
    std::function<std::shared_ptr<const PixelImage>()> reload;
    mutable std::uint64_t pixelsUsed = 0; // the scaled cache's frame that last used them
    mutable bool reread = false;          // asked for a second size: keep them a while

    // On an accelerated target a sprite may lie on a shared page of pictures (Atlas), at `atlasX`,
    // `atlasY` of a page of `pageW` x `pageH`; the page is not this texture's to destroy.
    int atlasX = 0, atlasY = 0, pageW = 0, pageH = 0;
    std::function<void()> release; // gives its room on the page back

    Texture(SDL_Texture* t, int w, int h) : width(w), height(h), id(NextId()), sdl_(t) {}
    Texture(SDL_Texture* page, int w, int h, int x, int y, int pw, int ph)
        : width(w), height(h), id(NextId()), atlasX(x), atlasY(y), pageW(pw), pageH(ph), sdl_(page),
          shared_(true) {}
    // A picture whose SDL texture is made from its pixels on first use.
    Texture(SDL_Renderer* renderer, int w, int h) : width(w), height(h), id(NextId()), renderer_(renderer) {}
    ~Texture() {
        if (sdl_ && !shared_) SDL_DestroyTexture(sdl_);
        if (release) release();
    }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The SDL texture, made now if it is not there yet; null when it cannot be made.
    SDL_Texture* Sdl() const;
    bool HasSdl() const { return sdl_ != nullptr; }
    bool OnPage() const { return shared_; }

private:
    static std::uint64_t NextId() {
        static std::uint64_t next = 1;
        return next++;
    }
    mutable SDL_Texture* sdl_ = nullptr;
    mutable SDL_Renderer* renderer_ = nullptr; // set while the SDL texture is still to be made
    bool shared_ = false;
};

} // namespace engine::platform
