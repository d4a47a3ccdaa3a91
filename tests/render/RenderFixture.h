#pragma once
// A small world to draw in tests and benchmarks: a temporary assets folder with pictures made here
// (so results do not hang on the shipped art), a scene with a main camera, and an off-screen target.
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/platform/Graphics.h"
#include "engine/platform/PixelImage.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace rendertest {

using engine::platform::PixelImage;

// Pure colours the tests paint and look for.
constexpr std::uint32_t kWhite = PixelImage::Rgba(255, 255, 255), kRed = PixelImage::Rgba(255, 0, 0),
                        kGreen = PixelImage::Rgba(0, 255, 0), kBlue = PixelImage::Rgba(0, 0, 255);

// Pictures, each 0xRRGGBBAA.
PixelImage Solid(int w, int h, std::uint32_t rgba);
PixelImage Diamond(int w, int h, std::uint32_t rgba); // a 2:1 tile
PixelImage Ring(int size, int thickness, std::uint32_t rgba);
PixelImage Framed(int size, int border, std::uint32_t frame, std::uint32_t inside);

class ArtFolder {
public:
    ArtFolder();
    ~ArtFolder();
    ArtFolder(const ArtFolder&) = delete;
    ArtFolder& operator=(const ArtFolder&) = delete;
    void Sprite(const std::string& name, const PixelImage& img); // sprites/<name>.png
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_, previous_;
};

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1; // inclusive; top-left origin
    bool empty() const { return x1 < x0; }
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};
Box BoundsOf(const PixelImage& img, const std::function<bool(std::uint32_t)>& match);
long Count(const PixelImage& img, const std::function<bool(std::uint32_t)>& match, int x0 = 0, int y0 = 0,
           int x1 = -1, int y1 = -1);
bool IsRed(std::uint32_t p);
bool IsGreen(std::uint32_t p);
bool IsBlue(std::uint32_t p);
bool IsBlack(std::uint32_t p);

// A scene with a main camera, drawn off-screen at a chosen size.
class World {
public:
    explicit World(int width = 720, int height = 1280);
    ~World();

    engine::Scene& scene() { return *scene_; }
    engine::Camera& camera() { return *camera_; }
    engine::GameObject& Canvas();
    engine::GameObject& IsoSprite(const std::string& name, const std::string& sprite, engine::Vec3 iso,
                                  int order = 0);
    engine::platform::Graphics& graphics();
    // Runs one scene frame (starts and updates) without drawing.
    void Tick();
    PixelImage Draw();

private:
    int width_, height_;
    std::unique_ptr<engine::Scene> scene_;
    engine::Camera* camera_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
    std::unique_ptr<engine::platform::Graphics> graphics_;
    struct RendererHolder;
    std::unique_ptr<RendererHolder> renderer_;
};

} // namespace rendertest
