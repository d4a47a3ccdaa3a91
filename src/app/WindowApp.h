#pragma once
// The windowed game: opens the window, sound and system services, loads the first scene and runs
// the frame loop (events → one engine frame → draw → present → sleep to the frame rate) until the
// window is closed. Minimising or leaving the window pauses the game; coming back resumes it.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace app {

class SessionRecord;

class WindowApp {
public:
    struct Options {
        std::string scene = "Play_01";
        std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
        SessionRecord* record = nullptr; // --record: the session written down as a driver script
    };

    // The frames shown so far and their mean times (the page's tests and benchmarks read them).
    struct FrameTimes {
        long long frames = 0;
        double gameMs = 0, drawMs = 0, presentMs = 0;
        // Of the frames: drawn whole, drawn again only where they changed (`rectShare`: the mean share
        // of the screen those drew), and not drawn or presented as nothing changed.
        long long drawnWhole = 0, drawnInRects = 0, unchanged = 0;
        double rectShare = 0;
        bool idle = false;    // at the idle frame rate
        bool onTimer = false; // the page calls the loop on a timer, not on animation frames
    };
    static FrameTimes Times();
    // How many pixels on screen differ from drawing the last shown frame again whole (none before one
    // is shown): the page's test that drawing only what changed leaves the right picture.
    static std::optional<std::size_t> PixelsUnlikeWholeRedraw();

    explicit WindowApp(Options options) : options_(std::move(options)) {}
    // The exit status: 0, or 2 when the window cannot be opened.
    int Run();

private:
    Options options_;
};

} // namespace app
