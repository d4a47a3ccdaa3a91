#pragma once
// Pages of pictures shared by many sprites and strings, so that consecutive draws of different
// pictures name one texture and go to the GPU as one batch of triangles (DrawBatch). Used on
// accelerated targets only: the software renderer draws every picture through its scaled copies
// instead. Each picture is framed by a copy of its own edge pixels, so that filtering at its border
// reads what a texture of its own would give (its edge, clamped) and never a neighbour. Every page
// also holds a small white square, on which plain fills join the batch as tinted quads.
//
// A page is cut into shelves (rows) as pictures come; a released picture's place on its shelf is free
// for the next one that fits, so strings that come and go (a rolling counter) reuse the same room.
#include <SDL.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace engine::platform {

class Atlas {
public:
    static constexpr int kPad = 2;           // edge copies around every picture
    static constexpr int kTallest = 512;     // pictures taller, or wider than half a page, keep their own
    static constexpr std::size_t kPages = 4; // then pictures keep textures of their own

    explicit Atlas(SDL_Renderer* renderer, int side = 2048);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    struct Place {
        SDL_Texture* page = nullptr;
        int x = 0, y = 0; // the picture's top-left texel on the page
        int pageW = 0, pageH = 0;
        std::size_t pageIndex = 0, shelf = 0; // where to give it back
    };
    // Copies the picture (ARGB8888) onto a page; nullopt when it is too large or there is no room.
    std::optional<Place> Add(SDL_Surface* argb);
    // The picture's room is free again (its pixels stay until another picture takes it).
    void Release(const Place& p);

    // A texel of solid white: on `preferred` when that is a page, else on the first page.
    struct Solid {
        SDL_Texture* page = nullptr;
        float u = 0, v = 0;
    };
    std::optional<Solid> SolidOn(SDL_Texture* preferred) const;
    bool IsPage(SDL_Texture* t) const;
    std::size_t pages() const { return pages_.size(); }
    // Called before pixels go onto a page (the batch held is sent first).
    void BeforeUpload(std::function<void()> f) { beforeUpload_ = std::move(f); }

private:
    struct Slot {
        int x = 0, w = 0;
        bool used = false;
    };
    struct Shelf {
        int y = 0, h = 0;
        std::vector<Slot> slots; // covering the page's width, in order
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        std::vector<Shelf> shelves;
        int nextY = 0; // below the last shelf
    };
    bool NewPage();
    // A slot of `w` on a shelf of at least `h`: its page, shelf and x.
    std::optional<Place> Room(int w, int h);
    static bool Take(Shelf& s, int w, int& x);

    SDL_Renderer* renderer_;
    int side_;
    std::vector<Page> pages_;
    std::function<void()> beforeUpload_;
};

} // namespace engine::platform
