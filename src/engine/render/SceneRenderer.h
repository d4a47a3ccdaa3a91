#pragma once
// Draws scenes from their objects, knowing nothing of the game: the whole target black or the main
// camera's letterbox picture, its background inside its viewport, the world sprites in
// depth order through that camera, then every scene's UI draw list on top, all inside the viewport.
// One per window or off-screen target; it keeps text layouts between frames.
//
// A plain opaque picture over the whole canvas (a loading screen) hides everything drawn before it:
// that frame draws only the cover and what lies above it, and spends a few milliseconds drawing the
// hidden part piece by piece under the cover, so its pictures and texts are decoded and scaled by the
// time the cover goes.
#include "engine/render/SpriteOrder.h"
#include "engine/render/UiPainter.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Scene;
} // namespace engine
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

    // The pictures of the scenes by resource name, each once, in the order the first frames want them:
    // what the first frame shows (above a cover), then what the cover hides.
    static std::vector<std::string> PicturesInDrawOrder(std::span<Scene* const> scenes);

    // Milliseconds a covered frame may spend on what the cover hides.
    double warmBudgetMs = 4;

private:
    int DrawSprites(platform::Graphics& g, std::span<Scene* const> scenes, Rect view);
    // `settledOnly`: a sprite in the middle of a scale animation is left out (warming its passing
    // size would only make a copy that is never drawn again).
    bool DrawSprite(platform::Graphics& g, const Camera& cam, const SpriteDraw& d, Rect view,
                    bool settledOnly = false);
    UiPainter ui_;
    std::size_t warmWorld_ = 0, warmUi_ = 0; // where the next covered frame goes on
    bool coveredBefore_ = false;
};

} // namespace engine::render
