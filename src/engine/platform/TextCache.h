#pragma once
// Rendered strings, keyed by text, pixel size, weight and outline. Each string is rasterised once in
// white and tinted when drawn, so a colour change costs nothing; a string not drawn for kKeepFrames
// frames is released, and sooner once all strings take more than kBudgetBytes (a dialogue typed out
// letter by letter leaves one string per letter behind, each nearly a line wide). A face of the whole CJK
// collection costs about 2.7 MB and 5 ms to open (the game's own cut-down face a few hundred kB), so one face
// per weight is open; it is switched to a new size or outline when needed (which drops its glyph cache;
// rendered strings stay cached, so switching is rare once a screen has been drawn).
#include "engine/platform/FontFiles.h"
#include "engine/platform/Graphics.h"
#include "engine/platform/Texture.h"

#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::platform {

class Atlas;

class TextCache {
public:
    static constexpr std::uint64_t kKeepFrames = Graphics::kTextKeepFrames;
    static constexpr std::size_t kMaxEntries = 2048;
    static constexpr std::size_t kBudgetBytes = Graphics::kTextBudgetBytes; // then oldest first

    TextCache(SDL_Renderer* renderer, FontFiles files);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Takes over a face opened ahead (StartupLoader) of the regular or bold file; `index` is its face
    // in the collection. Adopt both weights before the first text.
    void Adopt(TTF_Font* font, bool bold, int px, int index);
    // Opens the regular face once, so that a broken font file is found at start.
    bool Check(std::string& error);
    // Strings go onto the pages of `atlas` where they fit (accelerated targets, whose draws are batched).
    void UseAtlas(Atlas* atlas) { atlas_ = atlas; }

    const TextImage* Get(std::string_view utf8, int px, bool bold, bool outline);
    int Width(std::string_view utf8, int px, bool bold);
    int LineHeight(int px, bool bold);
    bool CanShow(std::string_view utf8);
    void EndFrame();
    TextCacheStats stats() const;

    static int OutlineFor(int px) { return px < 14 ? 1 : (px + 7) / 14; }

private:
    struct Entry {
        TextImage image;
        std::unique_ptr<Texture> fill, outline;
        std::uint64_t lastUsed = 0;
        std::size_t bytes = 0;
    };
    static constexpr std::size_t kMaxFaces = 2; // one per weight
    struct Face {
        TTF_Font* font = nullptr;
        bool bold = false; // the bold file (not a synthetic bold)
        int px = 0, outline = 0;
        std::uint64_t lastUse = 0;
    };
    TTF_Font* Font(int px, bool bold, int outlinePx);
    void Evict(bool all);
    void KeepWithinBudget();

    SDL_Renderer* renderer_;
    Atlas* atlas_ = nullptr; // not owned: outlives this cache
    FontFiles files_;
    int regularIndex_ = -1, boldIndex_ = -1; // face of the collection that is the Korean one
    std::vector<Face> faces_;
    std::uint64_t useCount_ = 0;
    bool broken_ = false; // the font file cannot be opened: not retried every string
    std::unordered_map<std::string, Entry> entries_;
    // Measured widths, kept as the strings are: layout measures every word of every text each frame.
    struct Measured {
        int width = 0;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, Measured> widths_;
    std::uint64_t frame_ = 0;
    std::size_t bytes_ = 0; // of every rendered string
    TextCacheStats stats_;
};

} // namespace engine::platform
