#include "engine/platform/StartupLoader.h"

#include "engine/Resources.h"
#include "engine/platform/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <system_error>

namespace engine::platform {

namespace {

// Decoded pictures a worker keeps ready ahead of the frames that draw them; it waits for them to be
// taken before it decodes more.
constexpr std::size_t kAhead = 4;

#ifdef __EMSCRIPTEN__
constexpr bool kThreads = false; // the page runs without threads
#else
constexpr bool kThreads = true;
#endif

} // namespace

std::mutex& StartupLoader::DecoderLock() {
    static std::mutex lock;
    return lock;
}

StartupLoader::Picture StartupLoader::DecodeFile(std::string_view name) {
    Picture p;
    auto path = Resources::SpritePath(name);
    if (!path) {
        p.problem = "not found under " + (Resources::Root() / "sprites").string();
        return p;
    }
    if (std::string huge = PixelImage::RefuseHugePng(*path); !huge.empty()) {
        p.problem = "refused: " + huge;
        return p;
    }
    SDL_Surface* loaded = nullptr;
    {
        std::lock_guard<std::mutex> hold(DecoderLock());
        loaded = IMG_Load(path->c_str());
        if (!loaded) p.problem = std::string("cannot be read: ") + IMG_GetError();
    }
    if (!loaded) return p;
    p.pixels = TextureCache::PixelsOf(loaded);
    SDL_FreeSurface(loaded);
    if (!p.pixels) p.problem = std::string("cannot be converted: ") + SDL_GetError();
    return p;
}

TTF_Font* StartupLoader::OpenKoreanFace(const std::filesystem::path& file, int px, int& index) {
    // Noto's collections hold the same glyphs in several regional faces; the Korean one draws Hangul
    // as Korean readers expect. The face that matches stays open.
    TTF_Font* first = nullptr;
    for (int i = 0; i < 10; ++i) {
        TTF_Font* f = TTF_OpenFontIndex(file.c_str(), px, i);
        if (!f) break;
        const char* family = TTF_FontFaceFamilyName(f);
        std::string fam = family ? family : "";
        if (fam.find("CJK KR") != std::string::npos || fam.find("Korean") != std::string::npos) {
            if (first) TTF_CloseFont(first);
            index = i;
            return f;
        }
        if (!first) {
            first = f;
            index = i;
        } else {
            TTF_CloseFont(f);
        }
    }
    return first;
}

StartupLoader::StartupLoader() {
    // Both libraries start here, on the main thread, before any worker uses them.
    {
        std::lock_guard<std::mutex> hold(DecoderLock());
        IMG_Init(IMG_INIT_PNG);
    }
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) {
        fonts_.error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return;
    }
    if (kThreads) {
        try {
            fontWorker_ = std::thread([this] { OpenFonts(); });
            return;
        } catch (const std::system_error&) {
            // No thread to be had: the faces open here.
        }
    }
    OpenFonts();
}

StartupLoader::~StartupLoader() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (fontWorker_.joinable()) fontWorker_.join();
    if (pictureWorker_.joinable()) pictureWorker_.join();
    if (!fontsTaken_) {
        if (fonts_.regular) TTF_CloseFont(fonts_.regular);
        if (fonts_.bold) TTF_CloseFont(fonts_.bold);
    }
    if (ttfStarted_) TTF_Quit();
}

void StartupLoader::OpenFonts() {
    Fonts f;
    f.files = FontFiles::Find(f.error);
    if (f.files) {
        f.regular = OpenKoreanFace(f.files->regular, kFacePx, f.regularIndex);
        if (!f.regular) f.error = "cannot open the font " + f.files->regular.string() + ": " + TTF_GetError();
        if (!f.files->bold.empty()) f.bold = OpenKoreanFace(f.files->bold, kFacePx, f.boldIndex);
    }
    std::lock_guard<std::mutex> hold(mutex_);
    fonts_ = std::move(f);
}

StartupLoader::Fonts StartupLoader::TakeFonts() {
    if (fontWorker_.joinable()) fontWorker_.join(); // the worker's FreeType calls end here
    std::lock_guard<std::mutex> hold(mutex_);
    if (fontsTaken_) return {};
    fontsTaken_ = true;
    return std::move(fonts_);
}

void StartupLoader::Decode(const std::vector<std::string>& names) {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        for (const std::string& n : names) {
            if (n.empty() || std::find(seen_.begin(), seen_.end(), n) != seen_.end()) continue;
            seen_.push_back(n);
            slots_.emplace(n, Slot{});
            queue_.push_back(n);
        }
        if (!kThreads || queue_.empty() || pictureWorker_.joinable()) {
            changed_.notify_all();
            return;
        }
    }
    try {
        pictureWorker_ = std::thread([this] { DecodeLoop(); });
    } catch (const std::system_error&) {
        // No thread to be had: each picture is decoded where it is taken.
    }
}

void StartupLoader::DecodeLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || (!queue_.empty() && waiting_ < kAhead); });
        if (stop_) return;
        std::string name = std::move(queue_.front());
        queue_.pop_front();
        auto it = slots_.find(name);
        if (it == slots_.end() || it->second.state != State::Queued) continue;
        it->second.state = State::Running;
        lock.unlock();
        Picture p = DecodeFile(name);
        lock.lock();
        // The slot stays while Running: Take waits for it and never erases it.
        it->second.picture = std::move(p);
        it->second.state = State::Done;
        ++waiting_;
        changed_.notify_all();
    }
}

std::optional<StartupLoader::Picture> StartupLoader::Take(std::string_view name) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = slots_.find(name);
    if (it == slots_.end()) return std::nullopt;
    if (it->second.state == State::Queued) {
        // Not begun: read here rather than wait for the pictures queued before it.
        slots_.erase(it);
        lock.unlock();
        return DecodeFile(name);
    }
    changed_.wait(lock, [&] { return it->second.state == State::Done; });
    Picture p = std::move(it->second.picture);
    it->second.picture = {};
    slots_.erase(it);
    --waiting_;
    changed_.notify_all();
    return p;
}

bool StartupLoader::Drained() {
    std::lock_guard<std::mutex> hold(mutex_);
    return slots_.empty();
}

} // namespace engine::platform
