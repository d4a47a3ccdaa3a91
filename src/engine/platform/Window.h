#pragma once
// The game's window: an SDL window with its renderer (software, or accelerated where a GPU is
// present), and the translation of its events into engine::Input, engine::Screen and the few
// application events the frame loop acts on. Opened once at start, closed at quit.
#include "engine/platform/Graphics.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace engine::platform {

class StartupLoader;

class Window {
public:
    struct Options {
        std::string title = "Cityloom";
        int width = 540, height = 960;
        bool resizable = true;
        // The fonts and first pictures, prepared on workers while the window opens.
        std::shared_ptr<StartupLoader> loader;
    };
    // What happened since the last Poll besides pointer and keys (those went to engine::Input).
    struct Events {
        bool quit = false;
        std::optional<bool> pause; // the application went to the background (true) or came back
        bool resized = false;      // engine::Screen already holds the new size
        bool exposed = false;      // the picture must be drawn again
        std::string typed;         // text typed this frame (UTF-8)
        int backspaces = 0;
        bool submit = false; // Enter
        bool input = false;  // the player pointed, touched, typed or pressed a key
    };

    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // "" when a window can be shown, else the one line to tell the player: on Linux that is an X11 or
    // Wayland display, or a video driver named in SDL_VIDEODRIVER. Starts nothing.
    static std::string NoDisplay();

    // Touches no engine state (the first scene may be built meanwhile): engine::Screen is the
    // caller's to set from graphics() once the window stands.
    static std::unique_ptr<Window> Open(const Options& options, std::string& error);

    Graphics& graphics();
    // When the video driver had started, before the window itself was made.
    std::chrono::steady_clock::time_point videoStarted() const;
    // Reads every pending event: pointer, touches and keys into engine::Input, the drawable size
    // into engine::Screen.
    Events Poll();
    // Sleeps until an event arrives or `ms` pass (used while the game is paused).
    bool Wait(int ms); // true when an event is waiting
    void Minimize();
    void SetKeepAwake(bool on);
    void SetClipboardText(const std::string& text);
    std::string ClipboardText() const;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace engine::platform
