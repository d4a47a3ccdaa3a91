#include "app/WindowApp.h"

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
};

// The running loop's state, for Times().
const Loop* running = nullptr;

// Draws the game; the picture goes to the screen only when it differs from the one shown (or
// `force`: the first frame, input, an uncovered or resized window), so an idle window whose picture
// stands still costs no blits and no present. Returns whether it presented. In the browser every
// drawn frame is presented, as the page's canvas expects.
bool DrawAndPresentIfChanged(engine::render::SceneRenderer& renderer, engine::platform::Graphics& g,
                             bool force, Clock::duration& presentTime) {
    const bool defer = !engine::platform::WebPage::kInBrowser;
    if (defer) g.BeginDeferredFrame();
    renderer.DrawGame(g);
    if (defer && !g.EndDeferredFrame(force)) return false;
    const Clock::time_point drawn = Clock::now();
    g.Present();
    presentTime += Clock::now() - drawn;
    return true;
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
    return t;
}

int WindowApp::Run() {
    using namespace engine;
    auto state = std::make_unique<Loop>();
    state->opening = Clock::now();
    state->processStart = options_.processStart;

    // The sound device opens after the first frame is shown (it can take a tenth of a second);
    // music started before that begins then.
    auto late = std::make_unique<platform::LateAudio>();
    state->sound = late.get();
    Audio::SetBackend(std::move(late));
    Audio::SetListenerVolume(Audio::listenerVolume());

    platform::Window::Options windowOptions;
    auto buildScene = [&] {
        const auto begin = Clock::now();
        SceneManager::LoadNow(options_.scene);
        state->sceneBuilt = Clock::now();
        state->sceneTime = state->sceneBuilt - begin;
    };
    std::thread builder;
    std::exception_ptr buildFailed;
    if (!platform::WebPage::kInBrowser) {
        // While this thread starts the video driver and opens the window, one worker builds the
        // scene (it needs no window, only the size it will have) and queues its first pictures, and
        // the loader's workers open the fonts and decode those pictures. Until the join below this
        // thread touches no engine state.
        windowOptions.loader = std::make_shared<platform::StartupLoader>();
        Screen::Set(windowOptions.width, windowOptions.height);
        auto build = [&, loader = windowOptions.loader] {
            try {
                buildScene();
                Scene* scenes[] = {SceneManager::active(), &SceneManager::persistent()};
                loader->Decode(render::SceneRenderer::PicturesInDrawOrder(scenes));
            } catch (...) {
                buildFailed = std::current_exception();
            }
        };
        try {
            builder = std::thread(build);
        } catch (const std::system_error&) {
            build(); // no thread to be had: built here, before the window
        }
    }
    const auto asked = Clock::now();
    std::string error;
    state->window = platform::Window::Open(windowOptions, error);
    windowOptions.loader.reset(); // the window's graphics hold it now
    if (builder.joinable()) builder.join();
    if (buildFailed) std::rethrow_exception(buildFailed);
    if (!state->window) {
        log::Error("cannot open the game window: {}", error);
        return 2;
    }
    state->windowOpen = Clock::now();
    state->videoTime = state->window->videoStarted() - asked;
    state->windowTime = state->windowOpen - state->window->videoStarted();
    platform::Graphics& graphics = state->window->graphics();
    Screen::Set(graphics.width(), graphics.height());
    SystemServices::Use(std::make_unique<platform::SdlServices>(*state->window));
    if (platform::WebPage::kInBrowser) buildScene(); // the page sizes its canvas first
    state->renderer = std::make_unique<render::SceneRenderer>();

    state->last = state->next = state->loopStart = Clock::now();
    state->cpuAtStart = platform::ProcessStats::Read().cpuSeconds;
    // One pass per frame; false when the window closes. In the browser it runs on the page's animation
    // frame, which also paces it.
    auto frame = [loop = state.get()]() -> bool {
        Loop& s = *loop;
        auto& window = s.window;
        platform::Graphics& g = window->graphics();
        auto& renderer = *s.renderer;
        auto& pacer = s.pacer;
        auto& sound = s.sound;
        auto& mixer = s.mixer;
        auto& paused = s.paused;
        auto& first = s.first;
        auto& frames = s.frames;
        auto& last = s.last;
        auto& next = s.next;
        const auto loopStart = s.loopStart;
        const auto opening = s.opening;
        const auto ready = std::max(s.windowOpen, s.sceneBuilt);
        auto ev = window->Poll();
        if (ev.quit) return false;
        if (ev.pause && *ev.pause != paused) {
            paused = *ev.pause;
            SceneManager::Pause(paused);
            if (mixer) mixer->PauseAll(paused);
            log::Info("game {}", paused ? "paused" : "resumed");
        }
        Type(ev);
        window->SetKeepAwake(Device::keepScreenAwake);
        if (paused) {
            // Nothing moves while the game is away; the picture is only redrawn when uncovered.
            if (ev.exposed) {
                renderer.DrawGame(g);
                g.Present();
            }
            if (!platform::WebPage::kInBrowser) window->Wait(100);
            last = next = Clock::now();
            return true;
        }

        Clock::time_point now = Clock::now();
        bool input = ev.input || ev.resized || ev.exposed;
        // The browser calls every animation frame; at the idle rate most of them pass with nothing done
        // until the next frame is due or the player does something.
        if (platform::WebPage::kInBrowser && !first && pacer.idle() && !input && now < next) return true;
        auto step =
            std::clamp(std::chrono::duration_cast<microseconds>(now - last), microseconds{0}, kMaxStep);
        if (first) step = microseconds(1'000'000 / std::max(1, Device::targetFrameRate));
        last = now;
        SceneManager::Frame(step.count());
        Clock::time_point ticked = Clock::now();
        Clock::duration presented{};
        if (!DrawAndPresentIfChanged(renderer, g, first || input, presented)) ++s.unchanged;
        ++frames;
        s.tickTime += ticked - now;
        s.drawTime += Clock::now() - ticked - presented;
        s.presentTime += presented;
        if (first) {
            first = false;
            Clock::time_point shown = Clock::now();
            log::Info(
                "first frame presented {:.1f} ms after the window was asked for ({:.1f} ms after start; "
                "scene {:.1f}, video driver {:.1f}, window {:.1f}, first frame {:.1f})",
                Ms(shown - opening), Ms(shown - s.processStart), Ms(s.sceneTime), Ms(s.videoTime),
                Ms(s.windowTime), Ms(shown - ready));
            std::string soundError;
            if (auto audio = platform::MixerAudio::Open(soundError)) {
                mixer = audio.get();
                sound->Attach(std::move(audio));
            } else {
                log::Warn("playing without sound: {}", soundError);
            }
        }

        // The game sleeps between frames instead of spinning. Always, even with vsync: not every
        // renderer that claims it waits (SDL's software one does not), and a fast display should
        // not run the game faster. With nothing to watch it sleeps longer; an event ends the sleep
        // at once, so a touch is answered in the next frame.
        int fps = Device::targetFrameRate > 0 ? Device::targetFrameRate : 60;
        if (Device::frameRateCap > 0) fps = std::min(fps, Device::frameRateCap);
        pacer.SetFullRate(fps);
        bool wasIdle = pacer.idle();
        pacer.Frame(std::chrono::duration_cast<microseconds>(now - loopStart).count(), input,
                    FramePacer::TakeAwake());
        if (pacer.idle() != wasIdle) log::Debug("frame rate {} fps", pacer.rate());
        microseconds interval{pacer.intervalMicros()};
        if (platform::WebPage::kInBrowser) {
            next = now + interval - microseconds{2000}; // an animation frame may come a little early
            return true;
        }
        next += interval;
        Clock::time_point after = Clock::now();
        if (next < after - interval) {
            next = after; // too far behind: do not race to catch up
        } else if (pacer.idle()) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - after);
            if (left.count() > 0 && window->Wait(int(left.count())))
                next = Clock::now(); // woken by the player: the next frame runs now
        } else {
            std::this_thread::sleep_until(next);
        }
        return true;
    };
    running = state.get();
    // In the browser RunFrames does not come back and the page keeps the state.
    if (platform::WebPage::kInBrowser) (void)state.release();
    platform::WebPage::RunFrames(frame);

    running = nullptr;
    const Loop& s = *state;
    const long long frames = s.frames;
    const double cpuAtStart = s.cpuAtStart;
    const Clock::duration tickTime = s.tickTime, drawTime = s.drawTime, presentTime = s.presentTime;
    const Clock::time_point loopStart = s.loopStart;
    auto stats = platform::ProcessStats::Read();
    double seconds = std::max(1e-9, Ms(Clock::now() - loopStart) / 1000);
    double n = double(std::max(1LL, frames));
    log::Info("window closed after {} frames ({:.1f} fps), {} of them unchanged and not presented, CPU "
              "{:.0f}% of one core, peak memory {:.1f} MB; a frame took {:.2f} ms of game, {:.2f} ms of "
              "drawing, {:.2f} ms to present",
              frames, double(frames) / seconds, s.unchanged, 100 * (stats.cpuSeconds - cpuAtStart) / seconds,
              double(stats.peakResidentBytes) / (1024.0 * 1024.0), Ms(tickTime) / n, Ms(drawTime) / n,
              Ms(presentTime) / n);
    return 0;
}

} // namespace app
