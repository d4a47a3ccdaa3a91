#pragma once
// Two frames' draw calls compared: where on the target the newer one differs from the older, so that
// a software target, which keeps its pixels between frames, redraws only there. Calls are matched in
// order (a few inserted or dropped ones are skipped over); every unmatched call of either frame marks
// its bounds, and so does every call drawn under a clip that differs. A changed clear marks
// everything. Outside the marked rectangles the same calls touch every pixel in the same order under
// the same clip, so the pixels there are those the older frame left.
#include "engine/platform/DrawRecording.h"

#include <SDL.h>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace engine::platform {

struct FrameChange {
    bool whole = false;          // draw the whole frame again
    std::vector<SDL_Rect> rects; // otherwise only these; none: the frames are the same
};

// A texture made, or given new pixels, since a frame was drawn.
struct TextureChange {
    SDL_Texture* texture = nullptr;
    std::optional<SDL_Rect> texels; // where its pixels changed; none: all of it (it may be a new one
                                    // at a freed texture's address)
};

// `fresh`: the textures changed since `older` was drawn; a call that reads changed texels differs
// whatever it looks like.
FrameChange ChangedBetween(const DrawRecording& older, const DrawRecording& newer,
                           std::span<const TextureChange> fresh, int width, int height);

// Runs one recorded call as it was made. `pixels`: the surface a software renderer draws into, where
// translucent fills are blended directly (the same pixels, sooner).
void RunCall(SDL_Renderer* r, const DrawRecording::Call& c, SDL_Surface* pixels = nullptr);
// The frame's calls again for inside `area` only, handed to `run` in order: the clips cut to `area`,
// a clear as an opaque fill of it, and the drawing calls that reach into it. Run, they give there the
// pixels the whole frame gives.
void ReplayInside(const DrawRecording& frame, const SDL_Rect& area,
                  const std::function<void(const DrawRecording::Call&)>& run);

} // namespace engine::platform
