#pragma once
// A texture owned by one of the caches of Graphics; released with it, before its renderer. With the
// software renderer a picture also has its pixels, from which its scaled copies are made; a picture
// read from a file lets them go once its copies are made and reads them again if a new size is asked.
#include "engine/platform/PixelImage.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace engine::platform {

struct Texture {
    SDL_Texture* sdl = nullptr;
    int width = 0, height = 0;
    std::uint64_t id = 0; // unique for the life of the process: keys of scaled copies
    mutable std::shared_ptr<const PixelImage> pixels;
    // Reads the pixels again after they were let go; empty: the pixels are kept for good.
    std::function<std::shared_ptr<const PixelImage>()> reload;
    mutable std::uint64_t pixelsUsed = 0; // the scaled cache's frame that last used them
    mutable bool reread = false;          // asked for a second size: keep them a while

    Texture(SDL_Texture* t, int w, int h) : sdl(t), width(w), height(h), id(NextId()) {}
    ~Texture() {
        if (sdl) SDL_DestroyTexture(sdl);
    }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

private:
    static std::uint64_t NextId() {
        static std::uint64_t next = 1;
        return next++;
    }
};

} // namespace engine::platform
