#pragma once
// The drawing target of one frame: an SDL renderer on a window or on an off-screen surface, with its
// sprite texture cache and its cache of rendered strings. Coordinates are pixels with the origin at
// the top-left (the renderer's own convention); the scene renderer converts from the engine's
// bottom-left screen space. Created by Window or CreateOffscreen; lives as long as its target.
#include "engine/Math.h"
#include "engine/platform/PixelImage.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine::platform {

class StartupLoader;

struct Texture; // owned by the caches of Graphics

struct Vertex {
    Vec2 position; // pixels, top-left origin
    Color color;
    Vec2 uv; // 0..1 across the texture
};

// A string rendered in white (tinted when drawn) and, when asked for, its outline: black at
// Graphics::kOutlineAlpha255, drawn untinted.
struct TextImage {
    const Texture* fill = nullptr;
    const Texture* outline = nullptr; // larger by outlinePx on every side
    int width = 0, height = 0;
    int outlinePx = 0;
};

struct TextCacheStats {
    std::uint64_t renders = 0; // cache misses: strings rasterised
    std::uint64_t hits = 0;
    std::uint64_t evictions = 0;
    std::size_t entries = 0;
    std::size_t bytes = 0; // pixels of every rendered string
};

class Graphics {
public:
    // A rendered string not drawn for this many frames is released.
    static constexpr std::uint64_t kTextKeepFrames = 120;
    // Over this many bytes of rendered strings, those drawn neither in this frame nor the last go.
    static constexpr std::size_t kTextBudgetBytes = 1u << 20;
    static constexpr std::uint32_t kOutlineAlpha255 = 204;

    struct Impl;
    explicit Graphics(std::unique_ptr<Impl> impl);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // A software renderer on a surface in memory: needs no display and starts no video driver.
    // `loader`: fonts and pictures prepared ahead, as the window takes them. `batched`: it draws as an
    // accelerated target does (pictures on shared pages, calls in batches), for tests of that way.
    static std::unique_ptr<Graphics> CreateOffscreen(int width, int height, std::string& error,
                                                     std::shared_ptr<StartupLoader> loader = nullptr,
                                                     bool batched = false);

    int width() const;
    int height() const;
    const std::string& rendererName() const;
    bool vsync() const;

    // --- textures ---
    // A sprite by resource name ("Tree/Tree_3"); null when it is missing or unreadable (logged once).
    const Texture* Sprite(std::string_view name);
    // A texture made by the caller once and kept under `key` (masks, gradients).
    const Texture* Generated(std::string_view key, const std::function<PixelImage()>& make);
    static int TextureWidth(const Texture& t);
    static int TextureHeight(const Texture& t);

    // --- drawing ---
    void Clear(Color c); // the whole target, whatever the clip
    void SetClip(const Rect* pixels);
    void FillRect(Rect pixels, Color c);
    // `src` in texels; `angle` in degrees clockwise on screen, about the centre of `dst`.
    void DrawTexture(const Texture& t, Rect src, Rect dst, Color tint, float angle = 0, bool flipX = false);
    // Triangles; `texture` may be null for plain colour.
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);

    // --- text (Noto Sans CJK KR) ---
    const TextImage* Text(std::string_view utf8, int px, bool bold, bool outline);
    int TextWidth(std::string_view utf8, int px, bool bold);
    int LineHeight(int px, bool bold);
    // True when the font has a glyph for every character.
    bool CanShow(std::string_view utf8);
    TextCacheStats textStats() const;

    // Ends a drawn frame: strings not drawn for a while are released.
    void EndFrame();
    // Shows the frame (an off-screen target finishes its drawing).
    void Present();
    PixelImage ReadPixels();
    // Benchmarks: keep every SDL call from now on in `into` (null stops), and run such calls again.
    void Record(struct DrawRecording* into);
    void Replay(const DrawRecording& recording);
    // A frame drawn between these is kept as a list of calls instead of drawn; EndDeferredFrame runs
    // them only when they differ from the last deferred frame that ran, or with `force` (the window
    // was uncovered or resized): returns whether it drew, so the window presents only then and an
    // idle picture that stands still costs neither blits nor a present.
    void BeginDeferredFrame();
    bool EndDeferredFrame(bool force);
    // How the deferred frames went: drawn whole, drawn again only in the rectangles that changed (on a
    // target that keeps its pixels), or not drawn at all.
    struct Redraws {
        std::uint64_t whole = 0, inRects = 0, unchanged = 0;
        double rectShare = 0; // of the target's pixels, added up over the frames drawn in rectangles
    };
    Redraws redraws() const;
    // How many pixels the target shows otherwise than the last deferred frame drawn again whole now
    // (it is drawn so, which changes nothing when they agree); none before a deferred frame was shown.
    // The page's test of the frames drawn again in rectangles.
    std::optional<std::size_t> PixelsUnlikeWholeRedraw();
    // The renderer's draw calls (copies, fills, batches of triangles, clears) made so far: on an
    // accelerated target, consecutive draws from one texture go as one batch.
    std::uint64_t drawCalls() const;
    // Window targets follow the window's size; call after a resize.
    void RefreshSize();

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace engine::platform
