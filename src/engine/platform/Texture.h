#pragma once
// A texture owned by one of the caches of Graphics; released with it, before its renderer. With the
// software renderer a picture also keeps its pixels, from which its scaled copies are made.
#include "engine/platform/PixelImage.h"

#include <SDL.h>

#include <cstdint>
#include <memory>

namespace engine::platform {

struct Texture {
    SDL_Texture* sdl = nullptr;
    int width = 0, height = 0;
    std::uint64_t id = 0; // unique for the life of the process: keys of scaled copies
    std::shared_ptr<const PixelImage> pixels;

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
