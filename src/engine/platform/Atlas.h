#pragma once
// Pages of pictures shared by many sprites, so that consecutive draws of different sprites name one
// texture and go to the GPU as one batch of triangles (DrawBatch). Used on accelerated targets only:
// the software renderer draws every picture through its scaled copies instead. Each picture is
// framed by a copy of its own edge pixels, so that filtering at its border reads what a texture of
// its own would give (its edge, clamped) and never a neighbour. Every page also holds a small white
// square, on which plain fills join the batch as tinted quads.
#include <SDL.h>

#include <optional>
#include <vector>

namespace engine::platform {

class Atlas {
public:
    static constexpr int kPad = 2;       // edge copies around every picture
    static constexpr int kLargest = 512; // pictures wider or taller keep a texture of their own

    explicit Atlas(SDL_Renderer* renderer);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    struct Place {
        SDL_Texture* page = nullptr;
        int x = 0, y = 0; // the picture's top-left texel on the page
        int pageW = 0, pageH = 0;
    };
    // Copies the picture (ARGB8888) onto a page; nullopt when it is too large or no page can be made.
    std::optional<Place> Add(SDL_Surface* argb);

    // A texel of solid white: on `preferred` when that is a page, else on the first page.
    struct Solid {
        SDL_Texture* page = nullptr;
        float u = 0, v = 0;
    };
    std::optional<Solid> SolidOn(SDL_Texture* preferred) const;
    bool IsPage(SDL_Texture* t) const;

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int shelfY = 0, shelfH = 0, x = 0; // the shelf being filled
    };
    bool NewPage();

    SDL_Renderer* renderer_;
    int side_ = 2048;
    std::vector<Page> pages_;
};

} // namespace engine::platform
