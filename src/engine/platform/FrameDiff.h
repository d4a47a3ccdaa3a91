#pragma once
// Two frames' draw calls compared: where on the target the newer one differs from the older, so that
// a software target, which keeps its pixels between frames, redraws only there. Calls are matched in
// order (a few inserted or dropped ones are skipped over); every unmatched call of either frame marks
// its bounds, and so does every call drawn under a clip that differs. A changed clear marks
// everything. Outside the marked rectangles the same calls touch every pixel in the same order under
// the same clip, so the pixels there are those the older frame left.
#include "engine/platform/DrawRecording.h"

#include <SDL.h>

#include <span>
#include <vector>

namespace engine::platform {

struct FrameChange {
    bool whole = false;          // draw the whole frame again
    std::vector<SDL_Rect> rects; // otherwise only these; none: the frames are the same
};

// `fresh`: textures made since `older` was drawn; a call naming one differs whatever it looks like
// (it may have taken a freed texture's address).
FrameChange ChangedBetween(const DrawRecording& older, const DrawRecording& newer,
                           std::span<SDL_Texture* const> fresh, int width, int height);

// Runs one recorded call as it was made. `pixels`: the surface a software renderer draws into, where
// translucent fills are blended directly (the same pixels, sooner).
void RunCall(SDL_Renderer* r, const DrawRecording::Call& c, SDL_Surface* pixels = nullptr);
// Runs the frame's calls again inside `area` only (those that reach into it), giving there the pixels
// the whole frame gives.
void ReplayInside(SDL_Renderer* r, const DrawRecording& frame, const SDL_Rect& area,
                  SDL_Surface* pixels = nullptr);

} // namespace engine::platform
