/*
 * Paints small pictures pixel by pixel, stores them in a temporary asset folder, draws a scene
 * off-screen and measures the resulting pixels. A test usually creates an ArtFolder and saves
 * sprites, then builds a World whose objects refer to them by name, and passes the image from Draw
 * to BoundsOf or Count. The asset root and the screen size are global: ArtFolder restores the root
 * it found, and World sets the screen size again before each drawing. Ticking and drawing are
 * separate steps, so components that work in updates need a Tick before Draw.
 */
#include "RenderFixture.h"

#include "engine/Input.h"
#include "engine/IsoWorld.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace rendertest {

using engine::platform::PixelImage;

PixelImage Solid(int w, int h, std::uint32_t rgba) {
    return PixelImage(w, h, rgba);
}

PixelImage Diamond(int w, int h, std::uint32_t rgba) {
    PixelImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float dx = std::abs((x + 0.5f) - w / 2.0f) / (w / 2.0f),
                  dy = std::abs((y + 0.5f) - h / 2.0f) / (h / 2.0f);
            // The slack keeps the left and right corners. In a 128x64 tile, pixel (0, 31) has dx
            // 0.992 and dy 0.016, a sum of 1.008: over 1, but under the limit of 1.0156.
            if (dx + dy <= 1.0f + 2.0f / float(w)) img.at(x, y) = rgba; // corners reach the edges
        }
    return img;
}

PixelImage Ring(int size, int thickness, std::uint32_t rgba) {
    PixelImage img(size, size);
    float c = size / 2.0f, outer = c, inner = c - float(thickness);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres: size 200 with thickness 24 fills distances 76 to 100.
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            if (d <= outer && d >= inner) img.at(x, y) = rgba;
        }
    return img;
}

PixelImage Framed(int size, int border, std::uint32_t frame, std::uint32_t inside) {
    PixelImage img(size, size, inside);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (x < border || y < border || x >= size - border || y >= size - border) img.at(x, y) = frame;
    return img;
}

ArtFolder::ArtFolder() : previous_(engine::Resources::Root()) {
    std::string templ = (std::filesystem::temp_directory_path() / "cityloom-art-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs the string's writable buffer; each instance
    // gets its own folder.
    if (!mkdtemp(templ.data())) throw std::runtime_error("no temporary folder");
    root_ = templ;
    engine::Resources::SetRoot(root_);
}

ArtFolder::~ArtFolder() {
    engine::Resources::SetRoot(previous_);
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void ArtFolder::Sprite(const std::string& name, const PixelImage& img) {
    auto file = root_ / "sprites" / (name + ".png");
    // The name may hold a folder, as "ui/ring" does, so the parent is created for each sprite.
    std::filesystem::create_directories(file.parent_path());
    std::string error;
    if (!img.SavePng(file, error)) throw std::runtime_error(error);
}

Box BoundsOf(const PixelImage& img, const std::function<bool(std::uint32_t)>& match) {
    // The box starts inside out, so the first match sets all four sides; without a match it stays
    // empty().
    Box b;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (match(img.at(x, y))) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

long Count(const PixelImage& img, const std::function<bool(std::uint32_t)>& match, int x0, int y0, int x1,
           int y1) {
    // A negative end means the last column or row. Both ends are inclusive, so y0 = y1 = 640
    // counts a single row.
    if (x1 < 0) x1 = img.width - 1;
    if (y1 < 0) y1 = img.height - 1;
    long n = 0;
    for (int y = std::max(0, y0); y <= std::min(y1, img.height - 1); ++y)
        for (int x = std::max(0, x0); x <= std::min(x1, img.width - 1); ++x)
            n += match(img.at(x, y));
    return n;
}

bool IsRed(std::uint32_t p) {
    return PixelImage::R(p) > 200 && PixelImage::G(p) < 60 && PixelImage::B(p) < 60;
}
bool IsGreen(std::uint32_t p) {
    return PixelImage::G(p) > 200 && PixelImage::R(p) < 60 && PixelImage::B(p) < 60;
}
bool IsBlue(std::uint32_t p) {
    return PixelImage::B(p) > 200 && PixelImage::R(p) < 60 && PixelImage::G(p) < 60;
}
bool IsBlack(std::uint32_t p) {
    return PixelImage::R(p) == 0 && PixelImage::G(p) == 0 && PixelImage::B(p) == 0;
}

struct World::RendererHolder {
    engine::render::SceneRenderer renderer;
};

World::World(int width, int height)
    : width_(width), height_(height), scene_(std::make_unique<engine::Scene>("RenderTest")),
      renderer_(std::make_unique<RendererHolder>()) {
    engine::Screen::Set(width, height);
    auto& cam = scene_->CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {0, -0.65f, -100};
    camera_ = cam.AddComponent<engine::Camera>();
    // Half the view height: 17 world units fill the screen, about 75.3 pixels each at height 1280.
    camera_->orthographicSize = 8.5f;
}

// Defined here because deleting the holder needs its complete type, which the header only
// declares.
World::~World() = default;

engine::GameObject& World::Canvas() {
    // Created on first use and then shared; the scene owns it and this is a plain pointer.
    if (!canvas_) {
        canvas_ = &scene_->CreateObject("Canvas");
        canvas_->AddComponent<engine::Canvas>();
    }
    return *canvas_;
}

engine::GameObject& World::IsoSprite(const std::string& name, const std::string& sprite, engine::Vec3 iso,
                                     int order) {
    auto& o = scene_->CreateObject(name);
    o.AddComponent<engine::IsoObject>()->SetPosition(iso);
    auto* sr = o.AddComponent<engine::SpriteRenderer>();
    sr->sprite = sprite;
    sr->sortingOrder = order;
    return o;
}

engine::platform::Graphics& World::graphics() {
    // The target is made once, at the constructor's size, and only when something asks for it.
    if (!graphics_) {
        std::string error;
        graphics_ = engine::platform::Graphics::CreateOffscreen(width_, height_, error);
        if (!graphics_) throw std::runtime_error(error);
    }
    return *graphics_;
}

void World::Tick() {
    scene_->Tick();
}

PixelImage World::Draw() {
    // Another World may have set a different size since this one was built.
    engine::Screen::Set(width_, height_);
    engine::Scene* scenes[] = {scene_.get()};
    renderer_->renderer.Draw(graphics(), scenes);
    return graphics().ReadPixels();
}

} // namespace rendertest
