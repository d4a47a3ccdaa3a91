#pragma once
// Draws scenes from their objects, knowing nothing of the game: the whole target black or the main
// camera's letterbox picture, its background inside its viewport, the world sprites in
// depth order through that camera, then every scene's UI draw list on top, all inside the viewport.
// One per window or off-screen target; it keeps text layouts between frames.
#include "engine/render/UiPainter.h"

#include <span>

namespace engine {
class Scene;
}
namespace engine::platform {
class Graphics;
}

namespace engine::render {

class SceneRenderer {
public:
    struct Stats {
        int sprites = 0;  // world sprites drawn
        int graphics = 0; // UI graphics in the draw lists
    };

    // engine::Screen must hold the target's size (the window and the screenshot set it).
    Stats Draw(platform::Graphics& g, std::span<Scene* const> scenes);
    // The active scene, then the persistent one (its panels lie above).
    Stats DrawGame(platform::Graphics& g);

private:
    int DrawSprites(platform::Graphics& g, std::span<Scene* const> scenes, Rect view);
    UiPainter ui_;
};

} // namespace engine::render
