#pragma once
// The SDL side of Graphics: the renderer, its target and its caches. Built by Graphics itself for an
// off-screen surface and by Window for a window; the caches go before the renderer they belong to.
#include "engine/platform/DrawBatch.h"
#include "engine/platform/DrawRecording.h"
#include "engine/platform/Graphics.h"
#include "engine/platform/ScaledCache.h"
#include "engine/platform/TextCache.h"
#include "engine/platform/TextureCache.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace engine::platform {

class StartupLoader;

struct Graphics::Impl {
    SDL_Renderer* renderer = nullptr; // owned
    SDL_Surface* surface = nullptr;   // owned, off-screen targets only
    SDL_Window* window = nullptr;     // not owned
    std::string name;
    bool vsync = false;
    int width = 0, height = 0;
    bool software = false; // draws scaled pictures through `scaled`
    // The target holds its pixels from one present to the next (a surface, a software window, a page's
    // canvas that preserves its drawing buffer), so a frame may be drawn again only where it changed.
    bool keepsPixels = false;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<ScaledCache> scaled;
    std::unique_ptr<TextCache> text;
    bool ttfStarted = false;
    // Accelerated targets: sprites on shared pages and the frame's calls sent in batches.
    std::unique_ptr<DrawBatch> batch;
    std::uint64_t draws = 0; // the renderer's draw calls, when not batched
    DrawRecording* recording = nullptr;
    // A deferred frame: its calls are kept in `frame`, not run, until EndDeferredFrame.
    bool deferring = false;
    DrawRecording frame, shown; // this frame's calls, and those of the last frame presented
    bool shownValid = false;
    bool endFrameDue = false; // EndFrame came while deferring: run once the calls have run
    Graphics::Redraws redraws;

    ~Impl();
    // Takes the renderer (and surface) over, also when it fails. `loader`: the fonts and first pictures
    // prepared while the window opened. `batched`: a software renderer draws as an accelerated one does.
    static std::unique_ptr<Impl> Make(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface,
                                      std::string& error, std::shared_ptr<StartupLoader> loader = nullptr,
                                      bool batched = false);
};

} // namespace engine::platform
