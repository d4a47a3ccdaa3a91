#include "app/WindowApp.h"

#include "app/SessionRecord.h"

#include "engine/Audio.h"
#include "engine/Device.h"
#include "engine/FramePacer.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/platform/LateAudio.h"
#include "engine/platform/MixerAudio.h"
#include "engine/platform/ProcessStats.h"
#include "engine/platform/SdlServices.h"
#include "engine/platform/StartupLoader.h"
#include "engine/platform/WebPage.h"
#include "engine/platform/Window.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/InputField.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>

namespace app {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

// A stall does not become one huge step of game time; above the idle frame interval, so a slow idle
// frame keeps every microsecond.
constexpr microseconds kMaxStep{250'000};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The persistent scene's fields first: its screens (the sign-in dialog) cover the active scene.
engine::InputField* FocusedField() {
    engine::InputField* found = nullptr;
    for (engine::Scene* s : {engine::SceneManager::persistentIfMade(), engine::SceneManager::active()}) {
        if (!s || found) continue;
        s->ForEachComponent([&](engine::Component& c) {
            auto* f = dynamic_cast<engine::InputField*>(&c);
            if (!found && f && f->focused && f->isActiveAndEnabled()) found = f;
        });
    }
    return found;
}

void Type(const engine::platform::Window::Events& ev) {
    if (ev.typed.empty() && ev.backspaces == 0 && !ev.submit) return;
    engine::InputField* field = FocusedField();
    if (!field) return;
    if (!ev.typed.empty()) field->AppendText(ev.typed);
    for (int i = 0; i < ev.backspaces; ++i)
        field->Backspace();
    if (ev.submit) field->Submit();
}

// Puts the sound and the system services back to their silent forms when the window goes.
struct BackendsGuard {
    ~BackendsGuard() {
        engine::Audio::SetBackend(nullptr);
        engine::SystemServices::Use(nullptr);
    }
};

// Everything the frame loop keeps between frames. It lives on the heap: in the browser the loop runs
// on the page's animation frames after Run() has handed control back to the page.
struct Loop {
    std::unique_ptr<engine::platform::Window> window;
    BackendsGuard guard;
    engine::platform::LateAudio* sound = nullptr;
    engine::platform::MixerAudio* mixer = nullptr;
    std::unique_ptr<engine::render::SceneRenderer> renderer;
    engine::FramePacer pacer;
    bool paused = false, first = true;
    long long frames = 0;
    long long unchanged = 0; // frames whose picture stood still: not presented
    Clock::time_point opening, windowOpen, sceneBuilt, processStart;
    Clock::duration sceneTime{}, videoTime{}, windowTime{};
    Clock::time_point last, next, loopStart;
    double cpuAtStart = 0;
    Clock::duration tickTime{}, drawTime{}, presentTime{};
    SessionRecord* record = nullptr;
};

// The running loop's state, for Times().
const Loop* running = nullptr;

void BuildFirstScene(Loop& s, const std::string& scene) {
    if (s.record) {
        s.record->Screen(engine::Screen::width(), engine::Screen::height());
        s.record->Load(scene);
    }
    const auto begin = Clock::now();
    engine::SceneManager::LoadNow(scene);
    s.sceneBuilt = Clock::now();
    s.sceneTime = s.sceneBuilt - begin;
}

// Opens the window and notes how long the video driver and the window took; false when it cannot.
bool OpenWindow(Loop& s, engine::platform::Window::Options options) {
    const auto asked = Clock::now();
    std::string error;
    s.window = engine::platform::Window::Open(options, error);
    if (!s.window) {
        engine::log::Error("cannot open the game window: {}", error);
        return false;
    }
    s.windowOpen = Clock::now();
    s.videoTime = s.window->videoStarted() - asked;
    s.windowTime = s.windowOpen - s.window->videoStarted();
    return true;
}

// What differs between the desktop and the browser, in one place. The desktop owns its loop: it
// builds the first scene on a worker while the window opens and sleeps between frames. The browser
// calls the loop once per animation frame, which paces it, and sizes its canvas before the scene is
// built.
class Host {
public:
    virtual ~Host() = default;
    // Opens the window and builds the first scene, in this host's order; false when no window opens.
    virtual bool OpenAndBuild(Loop& s, const std::string& scene) = 0;
    // Whether a frame called before it is due, with nothing new to answer, passes without work.
    virtual bool SkipsUndueFrames() const = 0;
    // Whether a frame whose picture stands still is neither drawn again nor presented, and one that
    // changed is drawn again only where it changed when the target keeps its pixels.
    virtual bool PresentsOnlyChanges() const = 0;
    // After a paused frame: waits a while for the window to come back.
    virtual void WaitWhilePaused(engine::platform::Window& window) = 0;
    // After a frame begun at `now`: waits out `interval`, or notes when the next frame is due.
    virtual void Pace(Loop& s, Clock::time_point now, microseconds interval) = 0;
    // Runs `frame` until the window closes; false when the loop outlives Run() (the page keeps `s`).
    virtual bool RunFrames(std::unique_ptr<Loop>& s, std::function<bool()> frame) = 0;
};

class DesktopHost final : public Host {
public:
    bool OpenAndBuild(Loop& s, const std::string& scene) override {
        using namespace engine;
        // While this thread starts the video driver and opens the window, one worker builds the scene
        // (it needs no window, only the size it will have) and queues its first pictures, and the
        // loader's workers open the fonts and decode those pictures. The first scene's Awakes therefore
        // run on the worker, before the window's services exist. Until the join below this thread
        // touches no engine state.
        platform::Window::Options options;
        options.loader = std::make_shared<platform::StartupLoader>();
        Screen::Set(options.width, options.height);
        std::exception_ptr failed;
        auto build = [&, loader = options.loader] {
            try {
                BuildFirstScene(s, scene);
                Scene* scenes[] = {SceneManager::active(), &SceneManager::persistent()};
                loader->Decode(render::SceneRenderer::PicturesInDrawOrder(scenes));
            } catch (...) {
                failed = std::current_exception();
            }
        };
        std::thread builder;
        try {
            builder = std::thread(build);
        } catch (const std::system_error&) {
            build(); // no thread to be had: built here, before the window
        }
        const bool open = OpenWindow(s, options);
        options.loader.reset(); // the window's graphics hold it now
        if (builder.joinable()) builder.join();
        if (failed) std::rethrow_exception(failed);
        return open;
    }
    bool SkipsUndueFrames() const override { return false; }
    bool PresentsOnlyChanges() const override { return true; }
    void WaitWhilePaused(engine::platform::Window& window) override { window.Wait(100); }
    void Pace(Loop& s, Clock::time_point, microseconds interval) override {
        s.next += interval;
        const Clock::time_point after = Clock::now();
        if (s.next < after - interval) {
            s.next = after; // too far behind: do not race to catch up
        } else if (s.pacer.idle()) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(s.next - after);
            if (left.count() > 0 && s.window->Wait(int(left.count())))
                s.next = Clock::now(); // woken by the player: the next frame runs now
        } else {
            std::this_thread::sleep_until(s.next);
        }
    }
    bool RunFrames(std::unique_ptr<Loop>&, std::function<bool()> frame) override {
        engine::platform::WebPage::RunFrames(std::move(frame));
        return true;
    }
};

class BrowserHost final : public Host {
public:
    bool OpenAndBuild(Loop& s, const std::string& scene) override {
        if (!OpenWindow(s, {})) return false;
        BuildFirstScene(s, scene); // the page has sized its canvas
        return true;
    }
    bool SkipsUndueFrames() const override { return true; }
    // A canvas not drawn on shows what it showed; WebGL in software pays for every pixel drawn.
    bool PresentsOnlyChanges() const override { return true; }
    // The page calls again; on animation frames, which a hidden page does not get.
    void WaitWhilePaused(engine::platform::Window&) override {
        engine::platform::WebPage::CallFramesEvery(0);
    }
    void Pace(Loop& s, Clock::time_point now, microseconds interval) override {
        s.next = now + interval - microseconds{2000}; // an animation frame may come a little early
        // Idle, the page is called on a timer at the idle interval rather than on all 60 animation
        // frames a second; a touch brings those back before the game sees it (pre.js).
        const auto everyMs = std::chrono::duration_cast<std::chrono::milliseconds>(interval).count();
        engine::platform::WebPage::CallFramesEvery(s.pacer.idle() ? static_cast<int>(everyMs) : 0);
    }
    bool RunFrames(std::unique_ptr<Loop>& s, std::function<bool()> frame) override {
        (void)s.release(); // the page's animation frames keep running it after Run() returns
        engine::platform::WebPage::RunFrames(std::move(frame));
        return false;
    }
};

Host& ThisHost() {
    static DesktopHost desktop;
    static BrowserHost browser;
    if constexpr (engine::platform::WebPage::kInBrowser) return browser;
    return desktop;
}

// Start-up: the late sound, the window and the first scene, the system services and the renderer.
std::unique_ptr<Loop> StartUp(const WindowApp::Options& options, Host& host) {
    using namespace engine;
    auto s = std::make_unique<Loop>();
    s->opening = Clock::now();
    s->processStart = options.processStart;
    s->record = options.record;
    // The sound device opens after the first frame is shown (it can take a tenth of a second); music
    // started before that begins then.
    auto late = std::make_unique<platform::LateAudio>();
    s->sound = late.get();
    Audio::SetBackend(std::move(late));
    Audio::SetListenerVolume(Audio::listenerVolume());

    if (!host.OpenAndBuild(*s, options.scene)) return nullptr;
    platform::Graphics& graphics = s->window->graphics();
    Screen::Set(graphics.width(), graphics.height());
    SystemServices::Use(std::make_unique<platform::SdlServices>(*s->window));
    s->renderer = std::make_unique<render::SceneRenderer>();
    s->last = s->next = s->loopStart = Clock::now();
    s->cpuAtStart = platform::ProcessStats::Read().cpuSeconds;
    return s;
}

void FollowPause(Loop& s, const engine::platform::Window::Events& ev) {
    if (!ev.pause || *ev.pause == s.paused) return;
    s.paused = *ev.pause;
    engine::SceneManager::Pause(s.paused);
    if (s.record) s.record->Pause(s.paused);
    if (s.mixer) s.mixer->PauseAll(s.paused);
    engine::log::Info("game {}", s.paused ? "paused" : "resumed");
}

// Draws the game; the picture goes to the screen only when it differs from the one shown (or
// `force`: the first frame, input, an uncovered or resized window), so an idle window whose picture
// stands still costs no blits and no present. Returns whether it presented.
bool DrawAndPresentIfChanged(engine::render::SceneRenderer& renderer, engine::platform::Graphics& g,
                             bool defer, bool force, Clock::duration& presentTime) {
    if (defer) g.BeginDeferredFrame();
    renderer.DrawGame(g);
    if (defer && !g.EndDeferredFrame(force)) return false;
    const Clock::time_point drawn = Clock::now();
    g.Present();
    presentTime += Clock::now() - drawn;
    return true;
}

// One engine frame, drawn and presented when its picture changed, its times added up.
void SceneFrame(Loop& s, const Host& host, Clock::time_point now, bool input) {
    auto step = std::clamp(std::chrono::duration_cast<microseconds>(now - s.last), microseconds{0}, kMaxStep);
    if (s.first) step = microseconds(1'000'000 / std::max(1, engine::Device::targetFrameRate));
    s.last = now;
    if (s.record) s.record->Frame(engine::Input::Current(), step.count());
    engine::SceneManager::Frame(step.count());
    const Clock::time_point ticked = Clock::now();
    Clock::duration presented{};
    if (!DrawAndPresentIfChanged(*s.renderer, s.window->graphics(), host.PresentsOnlyChanges(),
                                 s.first || input, presented))
        ++s.unchanged;
    ++s.frames;
    s.tickTime += ticked - now;
    s.drawTime += Clock::now() - ticked - presented;
    s.presentTime += presented;
}

// After the first frame is on screen: how long start-up took, and the sound device opens.
void FirstFrameShown(Loop& s) {
    s.first = false;
    const Clock::time_point shown = Clock::now();
    engine::log::Info(
        "first frame presented {:.1f} ms after the window was asked for ({:.1f} ms after start; "
        "scene {:.1f}, video driver {:.1f}, window {:.1f}, first frame {:.1f})",
        Ms(shown - s.opening), Ms(shown - s.processStart), Ms(s.sceneTime), Ms(s.videoTime), Ms(s.windowTime),
        Ms(shown - std::max(s.windowOpen, s.sceneBuilt)));
    std::string soundError;
    if (auto audio = engine::platform::MixerAudio::Open(soundError)) {
        s.mixer = audio.get();
        s.sound->Attach(std::move(audio));
    } else {
        engine::log::Warn("playing without sound: {}", soundError);
    }
}

// The game sleeps between frames instead of spinning. Always, even with vsync: not every renderer that
// claims it waits (SDL's software one does not), and a fast display should not run the game faster.
// With nothing to watch it sleeps longer; an event ends the sleep at once, so a touch is answered in
// the next frame.
void Pace(Loop& s, Host& host, Clock::time_point now, bool input) {
    using engine::Device;
    int fps = Device::targetFrameRate > 0 ? Device::targetFrameRate : 60;
    if (Device::frameRateCap > 0) fps = std::min(fps, Device::frameRateCap);
    s.pacer.SetFullRate(fps);
    const bool wasIdle = s.pacer.idle();
    s.pacer.Frame(std::chrono::duration_cast<microseconds>(now - s.loopStart).count(), input,
                  engine::FramePacer::TakeAwake());
    if (s.pacer.idle() != wasIdle) engine::log::Debug("frame rate {} fps", s.pacer.rate());
    host.Pace(s, now, microseconds{s.pacer.intervalMicros()});
}

// One pass of the loop: input, pause, the scene's frame, drawing and presenting, pacing. False when the
// window closes.
bool Frame(Loop& s, Host& host) {
    auto ev = s.window->Poll();
    if (ev.quit) return false;
    FollowPause(s, ev);
    Type(ev);
    s.window->SetKeepAwake(engine::Device::keepScreenAwake);
    if (s.paused) {
        // Nothing moves while the game is away; the picture is only redrawn when uncovered.
        if (ev.exposed) {
            s.renderer->DrawGame(s.window->graphics());
            s.window->graphics().Present();
        }
        host.WaitWhilePaused(*s.window);
        s.last = s.next = Clock::now();
        return true;
    }
    const Clock::time_point now = Clock::now();
    const bool input = ev.input || ev.resized || ev.exposed;
    // At the idle rate most of the page's animation frames pass with nothing done until the next frame
    // is due or the player does something.
    if (host.SkipsUndueFrames() && !s.first && s.pacer.idle() && !input && now < s.next) return true;
    SceneFrame(s, host, now, input);
    if (s.first) FirstFrameShown(s);
    Pace(s, host, now, input);
    return true;
}

void LogSummary(const Loop& s) {
    const auto stats = engine::platform::ProcessStats::Read();
    const double seconds = std::max(1e-9, Ms(Clock::now() - s.loopStart) / 1000);
    const double n = double(std::max(1LL, s.frames));
    engine::log::Info(
        "window closed after {} frames ({:.1f} fps), {} of them unchanged and not presented, CPU {:.0f}% "
        "of one core, peak memory {:.1f} MB; a frame took {:.2f} ms of game, {:.2f} ms of drawing, {:.2f} ms "
        "to present",
        s.frames, double(s.frames) / seconds, s.unchanged, 100 * (stats.cpuSeconds - s.cpuAtStart) / seconds,
        double(stats.peakResidentBytes) / (1024.0 * 1024.0), Ms(s.tickTime) / n, Ms(s.drawTime) / n,
        Ms(s.presentTime) / n);
}

} // namespace

WindowApp::FrameTimes WindowApp::Times() {
    FrameTimes t;
    if (!running) return t;
    t.frames = running->frames;
    const double n = double(std::max(1LL, t.frames));
    t.gameMs = Ms(running->tickTime) / n;
    t.drawMs = Ms(running->drawTime) / n;
    t.presentMs = Ms(running->presentTime) / n;
    const engine::platform::Graphics::Redraws r = running->window->graphics().redraws();
    t.drawnWhole = static_cast<long long>(r.whole);
    t.drawnInRects = static_cast<long long>(r.inRects);
    t.unchanged = static_cast<long long>(r.unchanged);
    t.rectShare = r.inRects ? r.rectShare / double(r.inRects) : 0;
    t.idle = running->pacer.idle();
    t.onTimer = engine::platform::WebPage::FramesOnTimer();
    return t;
}

std::optional<std::size_t> WindowApp::PixelsUnlikeWholeRedraw() {
    if (!running) return std::nullopt;
    return running->window->graphics().PixelsUnlikeWholeRedraw();
}

int WindowApp::Run() {
    Host& host = ThisHost();
    std::unique_ptr<Loop> state = StartUp(options_, host);
    if (!state) return 2;
    running = state.get();
    if (!host.RunFrames(state, [loop = state.get(), &host] { return Frame(*loop, host); })) return 0;
    running = nullptr;
    LogSummary(*state);
    return 0;
}

} // namespace app
