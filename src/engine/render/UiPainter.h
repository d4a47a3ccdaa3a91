#pragma once
// Draws the UI graphics of a scene's draw list: images (whole, nine-sliced, filled horizontally,
// vertically or radially; plain rectangles with rounded corners), texts with colour runs and a dark
// outline, the pressed and the disabled look of buttons, slider handles at their value, scroll
// clips. Keeps the layout of every text between frames; one per SceneRenderer.
#include "engine/Math.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/UiEvents.h"

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Scene;
class Slider;
class Text;
} // namespace engine

namespace engine::platform {
class Graphics;
}

namespace engine::render {

class UiPainter {
public:
    // Buttons show they are held or switched off through these factors.
    static constexpr float kPressedScale = 0.95f, kPressedShade = 0.8f;

    void BeginFrame(std::span<Scene* const> scenes);
    // `view` is the camera's viewport in pixels (top-left origin): the UI never leaves it.
    void Draw(platform::Graphics& g, const UiEvents::DrawItem& item, Rect view);
    void EndFrame();

private:
    struct Look {
        bool grey = false;
        float shade = 1; // rgb factor
        float scale = 1;
        Vec2 pivot{};
    };
    struct Layout {
        std::string text;
        int px = 0;
        bool bold = false, rich = true;
        float width = 0;
        Color color;
        std::vector<TextLine> lines;
        std::uint64_t frame = 0;
    };

    Look LookOf(const GameObject& o) const;
    float HandleShift(const GameObject& o) const;
    void DrawImage(platform::Graphics& g, const Image& img, Rect dst, Color c, float canvasScale,
                   float angle);
    void DrawText(platform::Graphics& g, const Text& t, Rect dst, Color c, const Look& look, float pxScale,
                  float k);
    const std::vector<TextLine>& LayoutOf(platform::Graphics& g, const Text& t, int px, float width, Color c);

    std::unordered_map<const GameObject*, float> handleShift_; // slider handles: canvas x offset
    std::unordered_map<const Image*, const Slider*> sliderFill_;
    std::unordered_map<const Text*, Layout> layouts_;
    std::uint64_t frame_ = 0;
};

} // namespace engine::render
