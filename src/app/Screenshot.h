#pragma once
// Renders the game's current frame into a PNG without a display: the software renderer on a surface
// of engine::Screen's size (720x1280 for --screenshot). The drawing target is made on first use, so a
// headless run that never asks for a picture never touches SDL.
#include "engine/render/SceneRenderer.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine::platform {
class Graphics;
}

namespace app {

class Screenshot {
public:
    static constexpr int kWidth = 720, kHeight = 1280;

    Screenshot();
    ~Screenshot();

    // The frame as it stands now (no frame is run); the file name must end in ".png".
    bool Save(const std::filesystem::path& file, std::string& error);

private:
    std::unique_ptr<engine::platform::Graphics> graphics_;
    engine::render::SceneRenderer renderer_;
};

} // namespace app
