#pragma once
// The page the game runs in, when it runs in a browser; off the browser every call is a plain
// desktop form (no origin, nothing to persist, a loop that runs until told to stop).
#include <functional>
#include <string>

namespace engine::platform {

struct WebPage {
    static constexpr bool kInBrowser =
#ifdef __EMSCRIPTEN__
        true;
#else
        false;
#endif

    // "http://host:port" of the page, "" off the browser.
    static std::string Origin();

    // Copies the save's folder to the browser's lasting storage (IndexedDB). Asynchronous: a copy asked
    // for while one runs is made when it ends, so the last committed state always lands.
    static void PersistFiles();
    // False while the page's copies to lasting storage fail, when the browser keeps no site data, or
    // once another tab has taken the save over; true off the browser.
    static bool CopyKept();

    // The save as a file: a download of the export, and a file picker whose choice is imported (the
    // page then starts again on it). Nothing off the browser.
    static void ExportSave();
    static void ImportSave();

    // Whether the canvas's WebGL context preserves its drawing buffer, so that what was drawn stays
    // between frames and a frame may be drawn again only where it changed; false off the browser.
    static bool CanvasKeepsPixels();

    // True when the page was opened for its tests (the query hook answers only then).
    static bool TestHooks();

    // Runs `frame` until it returns false: on the desktop in a plain loop, in the browser once per
    // animation frame (this call then never returns; the page lives on).
    static void RunFrames(std::function<bool()> frame);
    // In the browser: with `everyMs` > 0 the loop is called on a timer that often instead of on every
    // animation frame, so that an idle page gives the browser no frames to make; the page's first
    // touch, key or change of the window brings the animation frames back at once (pre.js). 0: on
    // animation frames. Nothing off the browser.
    static void CallFramesEvery(int everyMs);
    // Whether the loop is called on a timer now.
    static bool FramesOnTimer();
};

} // namespace engine::platform
