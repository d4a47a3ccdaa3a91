#pragma once
// The SDL calls of a drawn frame, kept so that they can be run again on their own: the bare cost
// of the same picture, against which the game's drawing is measured (bench/render_bench.cpp).
// A recording points at the textures of the Graphics it came from and is replayed only there.
#include <SDL.h>

#include <vector>

namespace engine::platform {

struct DrawRecording {
    enum class Kind { Clear, Clip, NoClip, Fill, Copy, Geometry };
    struct Call {
        Kind kind = Kind::Clear;
        SDL_Texture* texture = nullptr;
        SDL_Color color{};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Rect rect{};   // clip rectangle, or the copy's source
        bool whole = true; // a copy of the whole texture
        SDL_FRect dst{};
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Call> calls;
};

} // namespace engine::platform
