#pragma once
// A frame's calls run on an accelerated target: consecutive copies from one texture (a page of the
// atlas, most often), plain fills and triangles go to the renderer as one list of triangles instead
// of one draw each, which is what a GPU, and most of all a browser's WebGL, pays for. Each copy
// becomes the two triangles SDL itself would draw for it, with the same corners and texture
// coordinates, so the picture is the same. Clip changes take effect lazily: one that changes nothing
// before the next draw breaks no batch.
#include "engine/platform/DrawRecording.h"

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine::platform {

class Atlas;

class DrawBatch {
public:
    // `atlas`: where fills find a white texel to join a batch (null: fills are drawn on their own).
    DrawBatch(SDL_Renderer* renderer, const Atlas* atlas) : renderer_(renderer), atlas_(atlas) {}

    void Run(const DrawRecording::Call& c);
    // Sends what is held: before the frame is shown or read, and before a texture may go.
    void Flush();
    // Something else set the renderer's clip (reading the frame back).
    void ClipTouched() { clipKnown_ = false; }
    // The renderer's draw calls made so far.
    std::uint64_t draws() const { return draws_; }
    // Window targets follow their size: a clip covering the whole target is no clip.
    void SetSize(int width, int height) { width_ = width, height_ = height; }

private:
    void Join(SDL_Texture* t, SDL_BlendMode blend);
    void Quad(const SDL_FPoint (&corners)[4], SDL_Color color, float u0, float v0, float u1, float v1);
    void ApplyClip();

    SDL_Renderer* renderer_;
    const Atlas* atlas_;
    int width_ = 0, height_ = 0;
    std::uint64_t draws_ = 0;
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::optional<SDL_Rect> clip_, applied_; // none: the whole target
    bool clipKnown_ = false;                 // `applied_` is what the renderer has
};

} // namespace engine::platform
