#include "engine/platform/Window.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/platform/GraphicsImpl.h"
#include "engine/platform/PointerTracker.h"
#include "engine/platform/WebPage.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine::platform {

struct Window::Impl {
    SDL_Window* window = nullptr;
    std::unique_ptr<Graphics> graphics;
    bool videoStarted = false;
    bool keepAwake = false;
    PointerTracker pointer;
    std::chrono::steady_clock::time_point videoStartedAt;

    ~Impl() {
        graphics.reset(); // the renderer goes before its window
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Hands over the size in window units and in pixels, which differ on high-DPI screens: a
    // 540x960 window may have 1080x1920 pixels. Needs both window and graphics to be set.
    void Measure() {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        pointer.SetSizes(ww, wh, graphics->width(), graphics->height());
    }
};

namespace {

enum class RendererChoice { Software, Accelerated };

// Without a GPU, SDL's accelerated path runs through a software OpenGL that is slower than SDL's own
// software renderer and costs far more memory, so a GPU has to be seen before it is used.
RendererChoice ChooseRenderer() {
    // The variable overrides detection. Empty counts as unset, and an unknown value is logged and
    // then ignored.
    if (const char* env = std::getenv("CITYLOOM_RENDERER"); env && *env) {
        std::string_view v(env);
        if (v == "software") return RendererChoice::Software;
        if (v == "accelerated") return RendererChoice::Accelerated;
        log::Warn("CITYLOOM_RENDERER='{}' is neither software nor accelerated", v);
    }
#ifdef __linux__
    std::error_code ec;
    // A render node such as renderD128 counts as a GPU; card0 alone does not. If the directory is
    // missing or unreadable, ec ends the loop and the software renderer is chosen.
    for (auto it = std::filesystem::directory_iterator("/dev/dri", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->path().filename().string().rfind("renderD", 0) == 0) return RendererChoice::Accelerated;
    return RendererChoice::Software;
#else
    return RendererChoice::Accelerated;
#endif
}

std::optional<Key> KeyOf(SDL_Scancode sc) {
    switch (sc) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        return Key::Back;
    case SDL_SCANCODE_M:
        return Key::M;
    case SDL_SCANCODE_S:
        return Key::S;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    default:
        return std::nullopt;
    }
}

} // namespace

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

namespace {

constexpr const char* kNoDisplay = "no display: use --screenshot or --headless";

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

} // namespace

std::string Window::NoDisplay() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY") && !EnvSet("SDL_VIDEODRIVER")) return kNoDisplay;
#endif
    return {};
}

std::unique_ptr<Window> Window::Open(const Options& o, std::string& error) {
    RendererChoice choice = ChooseRenderer();
    if (choice == RendererChoice::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Fingers are read as fingers; the mouse is the finger of a desktop.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    auto impl = std::make_unique<Impl>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video driver: ") + SDL_GetError();
        return nullptr;
    }
    impl->videoStarted = true;
    impl->videoStartedAt = std::chrono::steady_clock::now();
    // SDL falls back to drivers that show nothing; only a player who asked for one gets it.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    log::Info("video driver '{}'", driver);
    if ((driver == "offscreen" || driver == "dummy") && !EnvSet("SDL_VIDEODRIVER")) {
        error = kNoDisplay;
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | (o.resizable ? SDL_WINDOW_RESIZABLE : 0);
    impl->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                    o.height, flags);
    if (!impl->window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* r = nullptr;
    if (choice == RendererChoice::Accelerated) {
        r = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!r) log::Warn("no accelerated renderer ({}); using the software one", SDL_GetError());
    }
    if (!r) r = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    auto gimpl = Graphics::Impl::Make(r, impl->window, nullptr, error, o.loader);
    if (!gimpl) return nullptr;
    // The page's canvas keeps what was drawn on it when its context was asked to (pre.js).
    if (WebPage::kInBrowser && !gimpl->keepsPixels) gimpl->keepsPixels = WebPage::CanvasKeepsPixels();
    impl->graphics = std::make_unique<Graphics>(std::move(gimpl));
    impl->Measure();
    log::Info("window {}x{} px, renderer '{}'{}", impl->graphics->width(), impl->graphics->height(),
              impl->graphics->rendererName(), impl->graphics->vsync() ? " with vsync" : "");
    return std::make_unique<Window>(std::move(impl));
}

Graphics& Window::graphics() {
    return *impl_->graphics;
}

std::chrono::steady_clock::time_point Window::videoStarted() const {
    return impl_->videoStartedAt;
}

Window::Events Window::Poll() {
    Impl& w = *impl_;
    Events ev;
    w.pointer.Begin();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            ev.input = true;
            break;
        default:
            break;
        }
        switch (e.type) {
        case SDL_QUIT:
            ev.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            ev.pause = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            ev.pause = false;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                w.graphics->RefreshSize();
                w.Measure();
                Screen::Set(w.graphics->width(), w.graphics->height());
                ev.resized = ev.exposed = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                ev.pause = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                ev.pause = false;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                ev.exposed = true;
                break;
            default:
                break;
            }
            break;
        // Touches also come as fingers; their copies as mouse events are left out.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                w.pointer.MouseDown(e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) w.pointer.MouseMove(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                w.pointer.MouseUp(e.button.x, e.button.y);
            break;
        case SDL_FINGERDOWN:
            w.pointer.FingerDown(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
            break;
        case SDL_FINGERMOTION:
            w.pointer.FingerMove(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
            break;
        case SDL_FINGERUP:
            w.pointer.FingerUp(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) {
                ++ev.backspaces; // repeats too
            } else if (e.key.repeat) {
                break;
            } else if (auto k = KeyOf(e.key.keysym.scancode)) {
                Input::KeyDown(*k);
            } else if (e.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                       e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) {
                ev.submit = true;
            }
            break;
        case SDL_KEYUP:
            if (auto k = KeyOf(e.key.keysym.scancode)) Input::KeyUp(*k);
            break;
        case SDL_TEXTINPUT:
            ev.typed += e.text.text;
            break;
        default:
            break;
        }
    }
    w.pointer.End();
    return ev;
}

bool Window::Wait(int ms) {
    return SDL_WaitEventTimeout(nullptr, ms) == 1;
}

void Window::Minimize() {
    SDL_MinimizeWindow(impl_->window);
}

void Window::SetKeepAwake(bool on) {
    // Repeating the current value does nothing, so SDL is called only on a change.
    if (on == impl_->keepAwake) return;
    impl_->keepAwake = on;
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void Window::SetClipboardText(const std::string& text) {
#ifdef __EMSCRIPTEN__
    // The page's clipboard; SDL keeps its own copy too, for ClipboardText().
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
    EM_ASM(
        {
            if (navigator.clipboard) navigator.clipboard.writeText(UTF8ToString($0)).catch(function(){});
        },
        text.c_str());
#pragma clang diagnostic pop
#endif
    if (SDL_SetClipboardText(text.c_str()) != 0) log::Warn("clipboard refused the text: {}", SDL_GetError());
}

std::string Window::ClipboardText() const {
    char* t = SDL_GetClipboardText();
    std::string s = t ? t : "";
    // SDL hands over the buffer, so it is freed here once copied. A null result becomes an empty
    // string.
    SDL_free(t);
    return s;
}

} // namespace engine::platform
