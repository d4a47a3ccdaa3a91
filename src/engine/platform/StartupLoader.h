#pragma once
// Start-up work that needs no window, done on worker threads while the main thread builds the first
// scene, starts the video driver and opens the window: the font faces are opened, and the pictures
// the first frames draw are read and decoded, in the order they are drawn. Only files, decoding and
// FreeType run on the workers, never the renderer or the video driver; the main thread makes the
// textures from what they leave. Without threads (the browser) each job runs where it is asked for.
//
// The window's graphics hold the loader: the text cache takes the faces once, the texture cache takes
// each picture the first time it is drawn. Destroying the loader stops and joins the workers at once
// (a quit during loading) and frees whatever was decoded and never taken.
#include "engine/platform/FontFiles.h"
#include "engine/platform/PixelImage.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

typedef struct _TTF_Font TTF_Font; // as SDL_ttf declares it

namespace engine::platform {

class StartupLoader {
public:
    // The faces of both weights, opened at kFacePx. A face is null when its file is missing (bold) or
    // cannot be opened; `error` then says why for the regular one.
    struct Fonts {
        std::optional<FontFiles> files;
        std::string error;
        TTF_Font* regular = nullptr;
        TTF_Font* bold = nullptr;
        int regularIndex = -1, boldIndex = -1; // face in the collection
    };
    static constexpr int kFacePx = 24;

    // A decoded picture as RGBA pixels: the software renderer keeps them for its scaled copies, the
    // others make their texture straight from them. Null when the file is missing or unreadable.
    // Only this one copy is held while a picture waits to be taken: a surface in the renderer's
    // order beside it would double what loading holds at its peak.
    struct Picture {
        std::shared_ptr<const PixelImage> pixels;
        std::string problem; // why there is none: logged by the taker
    };

    // Starts opening the font faces at once.
    StartupLoader();
    ~StartupLoader();
    StartupLoader(const StartupLoader&) = delete;
    StartupLoader& operator=(const StartupLoader&) = delete;

    // Queues pictures by resource name ("ui/logo"), first wanted first; names queued before are skipped.
    void Decode(const std::vector<std::string>& names);
    // A queued picture: waits while a worker decodes it, decodes it here when its turn has not come.
    // Null when the name was never queued or was taken already (the caller reads it itself then).
    std::optional<Picture> Take(std::string_view name);
    // The faces (waits for them); the caller owns them. Empty after the first call.
    Fonts TakeFonts();
    // Every queued picture was taken.
    bool Drained();

    // Decodes a picture file on any thread (the decoder is not entered by two threads at once).
    static Picture DecodeFile(std::string_view name);
    // Every PNG read of the process holds this: SDL_image keeps unguarded global state.
    static std::mutex& DecoderLock();
    // Searches a font collection for the Korean face and returns it opened at `px` (its index in
    // `index`); a single-face file is face 0. Null when nothing opens.
    static TTF_Font* OpenKoreanFace(const std::filesystem::path& file, int px, int& index);

private:
    enum class State { Queued, Running, Done };
    struct Slot {
        State state = State::Queued;
        Picture picture;
    };
    void DecodeLoop();
    void OpenFonts();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Slot, std::less<>> slots_;
    std::deque<std::string> queue_;
    std::vector<std::string> seen_; // every name ever queued
    std::size_t waiting_ = 0;       // decoded pictures nobody took yet
    bool stop_ = false;
    bool fontsTaken_ = false;
    Fonts fonts_;
    bool ttfStarted_ = false;
    std::thread fontWorker_, pictureWorker_;
};

} // namespace engine::platform
