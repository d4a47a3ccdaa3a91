#include "engine/platform/TextCache.h"

#include "engine/Log.h"
#include "engine/platform/StartupLoader.h"
#include "engine/platform/TextureCache.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine::platform {

namespace {

constexpr int kMaxPx = 400;

// For example 24 px, bold, outlined "Hi" gives "24boHi". The letter after the digits ends the
// size, so a text that starts with a digit cannot be confused with it.
std::string KeyOf(std::string_view utf8, int px, bool bold, bool outline) {
    std::string k;
    k.reserve(utf8.size() + 8);
    k += std::to_string(px);
    k += bold ? 'b' : 'r';
    k += outline ? 'o' : '-';
    k += utf8;
    return k;
}

SDL_Surface* RenderWhite(TTF_Font* font, const std::string& text) {
    return TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
}

// The outline comes out in its final colour, so that drawing it needs no tint (the software
// renderer blends untinted pictures on a much faster path).
SDL_Surface* RenderOutline(TTF_Font* font, const std::string& text) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{0, 0, 0, 255});
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(s) != 0) return s;
    for (int y = 0; y < s->h; ++y) {
        // Rows are found through pitch, which may be larger than the width in bytes.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                     std::ptrdiff_t(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            std::uint32_t a = row[x] >> 24;
            // Only the alpha byte is scaled: 255 becomes exactly kOutlineAlpha255, 0 stays 0, and
            // the colour bits are kept.
            row[x] = ((a * Graphics::kOutlineAlpha255 / 255) << 24) | (row[x] & 0x00ffffff);
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

// Code points of a UTF-8 string; a broken sequence reads as U+FFFD.
std::vector<std::uint32_t> CodePoints(std::string_view s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length; 0 marks a byte that cannot start a sequence. A sequence
        // cut off by the end of the string is treated the same way, and reading resumes one byte
        // later.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits. For EA B0 80, n is 3 and the mask 0x0F: 0x0A, then
        // 0x2B0, then 0xAC00, the syllable 가.
        std::uint32_t cp = n == 1 ? c : (c & (0x7F >> n));
        for (int k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

} // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontFiles files)
    : renderer_(renderer), files_(std::move(files)) {}

void TextCache::Adopt(TTF_Font* font, bool bold, int px, int index) {
    if (!font) return;
    (bold ? boldIndex_ : regularIndex_) = index;
    faces_.push_back({font, bold, px, 0, 0});
}

// Textures go here, so the renderer must still exist, and SDL_ttf must still be running for the
// fonts. Face does not close its font by itself.
TextCache::~TextCache() {
    entries_.clear();
    for (auto& f : faces_)
        TTF_CloseFont(f.font);
}

bool TextCache::Check(std::string& error) {
    if (!Font(24, false, 0)) {
        error = "cannot open the font " + files_.regular.string() + ": " + TTF_GetError();
        return false;
    }
    return true;
}

TTF_Font* TextCache::Font(int px, bool bold, int outlinePx) {
    px = std::clamp(px, 1, kMaxPx);
    bool ownBold = bold && !files_.bold.empty();
    ++useCount_;
    Face* pick = nullptr;
    for (auto& f : faces_)
        if (f.bold == ownBold && f.px == px && f.outline == outlinePx) pick = &f;
    if (!pick) {
        // The face of this weight is switched over; one is opened when the weight has none yet.
        Face* lru = nullptr;
        for (auto& f : faces_)
            if (f.bold == ownBold && (!lru || f.lastUse < lru->lastUse)) lru = &f;
        if (!lru) {
            if (broken_) return nullptr;
            if (faces_.size() >= kMaxFaces) { // full with the other weight: close its oldest
                auto oldest =
                    std::min_element(faces_.begin(), faces_.end(),
                                     [](const Face& a, const Face& b) { return a.lastUse < b.lastUse; });
                TTF_CloseFont(oldest->font);
                faces_.erase(oldest);
            }
            const auto& file = ownBold ? files_.bold : files_.regular;
            int& index = ownBold ? boldIndex_ : regularIndex_;
            TTF_Font* font = index < 0 ? StartupLoader::OpenKoreanFace(file, px, index)
                                       : TTF_OpenFontIndex(file.c_str(), px, index);
            if (!font) {
                log::Error("cannot open the font {}: {}", file.string(), TTF_GetError());
                broken_ = true;
                return nullptr;
            }
            faces_.push_back({font, ownBold, px, 0, 0});
            pick = &faces_.back();
        } else {
            pick = lru;
            if (pick->px != px) TTF_SetFontSize(pick->font, px);
            pick->px = px;
        }
        if (pick->outline != outlinePx) TTF_SetFontOutline(pick->font, outlinePx);
        pick->outline = outlinePx;
    }
    pick->lastUse = useCount_;
    // Without its own bold file the regular face is emboldened.
    int style = bold && !ownBold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    if (TTF_GetFontStyle(pick->font) != style) TTF_SetFontStyle(pick->font, style);
    return pick->font;
}

const TextImage* TextCache::Get(std::string_view utf8, int px, bool bold, bool outline) {
    std::string key = KeyOf(utf8, px, bold, outline);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        ++stats_.hits;
        return &it->second.image;
    }
    if (entries_.size() >= kMaxEntries) Evict(true);
    ++stats_.renders;
    Entry e;
    e.lastUsed = frame_;
    std::string text(utf8);
    if (TTF_Font* f = Font(px, bold, 0); f && !text.empty()) {
        if (SDL_Surface* s = RenderWhite(f, text)) {
            e.fill = TextureCache::Placed(renderer_, atlas_, s);
            e.image.width = s->w;
            e.image.height = s->h;
            if (e.fill) e.bytes += std::size_t(s->w) * std::size_t(s->h) * 4;
            SDL_FreeSurface(s);
        }
        int o = outline ? OutlineFor(px) : 0;
        if (TTF_Font* of = o > 0 ? Font(px, bold, o) : nullptr) {
            if (SDL_Surface* s = RenderOutline(of, text)) {
                e.outline = TextureCache::Placed(renderer_, atlas_, s);
                e.image.outlinePx = o;
                if (e.outline) e.bytes += std::size_t(s->w) * std::size_t(s->h) * 4;
                SDL_FreeSurface(s);
            }
        }
    }
    e.image.fill = e.fill.get();
    e.image.outline = e.outline.get();
    bytes_ += e.bytes;
    auto [it, ok] = entries_.emplace(std::move(key), std::move(e));
    if (bytes_ > kBudgetBytes) KeepWithinBudget();
    return &it->second.image;
}

int TextCache::Width(std::string_view utf8, int px, bool bold) {
    if (utf8.empty()) return 0;
    std::string key = KeyOf(utf8, px, bold, false);
    if (auto it = widths_.find(key); it != widths_.end()) {
        it->second.lastUsed = frame_;
        return it->second.width;
    }
    TTF_Font* f = Font(px, bold, 0);
    if (!f) return 0;
    int w = 0, h = 0;
    std::string text(utf8);
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    if (widths_.size() >= 4 * kMaxEntries) widths_.clear();
    widths_.emplace(std::move(key), Measured{w, frame_});
    return w;
}

int TextCache::LineHeight(int px, bool bold) {
    TTF_Font* f = Font(px, bold, 0);
    return f ? TTF_FontHeight(f) : px;
}

// Asks the regular face only. Broken UTF-8 counts as U+FFFD, so the answer then depends on that
// glyph.
bool TextCache::CanShow(std::string_view utf8) {
    TTF_Font* f = Font(24, false, 0);
    if (!f) return false;
    for (std::uint32_t cp : CodePoints(utf8)) {
        if (cp == '\n' || cp == ' ') continue;
        if (!TTF_GlyphIsProvided32(f, cp)) return false;
    }
    return true;
}

void TextCache::EndFrame() {
    ++frame_;
    // Scanning every 30th frame keeps the cost low; a string last drawn in frame 100 goes at the
    // first multiple of 30 above 100 + kKeepFrames.
    if (frame_ % 30 == 0) Evict(false);
}

void TextCache::Evict(bool all) {
    std::erase_if(widths_,
                  [&](const auto& w) { return w.second.lastUsed + (all ? 0 : kKeepFrames) < frame_; });
    for (auto it = entries_.begin(); it != entries_.end();) {
        // When full, everything not drawn in this very frame goes.
        std::uint64_t keep = all ? 0 : kKeepFrames;
        if (it->second.lastUsed + keep < frame_) {
            bytes_ -= it->second.bytes;
            it = entries_.erase(it);
            ++stats_.evictions;
        } else {
            ++it;
        }
    }
}

void TextCache::KeepWithinBudget() {
    // Strings of this frame and the last stay whatever they cost: they are on screen.
    std::vector<decltype(entries_)::iterator> old;
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.lastUsed + 1 < frame_) old.push_back(it);
    std::sort(old.begin(), old.end(), [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : old) {
        if (bytes_ <= kBudgetBytes) break;
        bytes_ -= it->second.bytes;
        entries_.erase(it);
        ++stats_.evictions;
    }
}

TextCacheStats TextCache::stats() const {
    TextCacheStats s = stats_;
    s.entries = entries_.size();
    s.bytes = bytes_;
    return s;
}

} // namespace engine::platform
