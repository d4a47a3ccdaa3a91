#include "app/HeadlessDriver.h"

#include "app/SessionRecord.h"
#include "app/TimeServerCommands.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/DateTime.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "engine/web/WebRequest.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

namespace app {

using engine::SceneManager;

// A rate of zero or less becomes 60. The test is repeated because frameUs_ is declared before fps_
// and so is initialised first; it cannot read fps_ yet. The step is rounded to whole microseconds:
// 60 fps gives 16667. The clock is held by reference and must outlive the driver.
HeadlessDriver::HeadlessDriver(int fps, engine::Clock& clock, GameHooks hooks)
    : frameUs_(static_cast<std::int64_t>(std::llround(1e6 / (fps > 0 ? fps : 60)))), fps_(fps > 0 ? fps : 60),
      clock_(clock), hooks_(std::move(hooks)) {}

HeadlessDriver::~HeadlessDriver() = default;

void HeadlessDriver::RunFrames(long long n) {
    for (long long i = 0; i < n; ++i) {
        // Every answer the network owes arrives before the frame that delivers it, so a script sees the
        // same frames however fast the server is. Requests carry their own deadlines; this only guards.
        engine::WebRequest::WaitIdle(std::chrono::seconds(30));
        SceneManager::Frame(frameUs_);
    }
}

int HeadlessDriver::Run(std::istream& in, std::ostream& out) {
    int status = 0;
    std::string line;
    long long lineNo = 0;
    while (!quit_ && std::getline(in, line)) {
        ++lineNo;
        DriverCommand cmd = ParseDriverLine(line);
        if (cmd.empty()) continue;
        if (!Execute(cmd, out)) {
            status = 1;
            engine::log::Debug("script line {} failed", lineNo);
        }
        // What a command wrote between frames (pref set, a tap) is saved before its answer is read.
        engine::PlayerPrefs::store().CommitFrame();
        out.flush();
    }
    return status;
}

bool HeadlessDriver::Fail(std::ostream& out, const std::string& message) {
    out << engine::JsonObject().Str("error", message).str() << "\n";
    return false;
}

namespace {

// The first object below `under` (depth-first, child order) that has the name.
engine::GameObject* FindBelow(const std::vector<engine::GameObject*>& under, std::string_view name) {
    for (auto* o : under) {
        if (o->destroyed()) continue;
        if (o->name == name) return o;
        if (auto* f = FindBelow(o->children(), name)) return f;
    }
    return nullptr;
}

// "A/B/C": C anywhere below a B that lies anywhere below an A. Every A (and B) in turn, so that a
// name used in several places is told apart by the part of the scene it sits in.
engine::GameObject* FindPath(const std::vector<engine::GameObject*>& under, std::string_view path) {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    if (head.empty()) return nullptr;
    for (auto* o : under) {
        if (o->destroyed()) continue;
        if (o->name == head) {
            if (slash == std::string_view::npos) return o;
            if (auto* f = FindPath(o->children(), path.substr(slash + 1))) return f;
        }
        if (auto* f = FindPath(o->children(), path)) return f;
    }
    return nullptr;
}

// By name or path, active scene first, hidden objects included (the caller decides about them).
engine::GameObject* FindObject(std::string_view name) {
    if (name.empty()) return nullptr;
    for (engine::Scene* s : {SceneManager::active(), SceneManager::persistentIfMade()}) {
        if (!s) continue;
        if (auto* o = name.find('/') == std::string_view::npos ? FindBelow(s->roots(), name)
                                                               : FindPath(s->roots(), name))
            return o;
    }
    return nullptr;
}

std::string RectJson(engine::Rect r) {
    return engine::JsonObject().Float("x", r.x).Float("y", r.y).Float("w", r.w).Float("h", r.h).str();
}

// The music source: the first looping sound source, active scene first.
const engine::AudioSource* MusicSource() {
    for (engine::Scene* s : {SceneManager::active(), SceneManager::persistentIfMade()}) {
        if (!s) continue;
        const engine::AudioSource* found = nullptr;
        s->ForEachComponent([&](engine::Component& c) {
            auto* a = dynamic_cast<engine::AudioSource*>(&c);
            if (!found && a && a->loop) found = a;
        });
        if (found) return found;
    }
    return nullptr;
}

std::string AudioJson() {
    engine::JsonObject j;
    const engine::AudioSource* music = MusicSource();
    j.Raw("music", music && !music->clip.empty() ? engine::JsonString(music->clip) : "null")
        .Bool("playing", music && music->isPlaying())
        .Raw("oneShot",
             engine::Audio::lastOneShot().empty() ? "null" : engine::JsonString(engine::Audio::lastOneShot()))
        .Bool("mute", music && music->mute())
        .Float("volume", music ? music->volume : 0)
        .Float("listenerVolume", engine::Audio::listenerVolume());
    return j.str();
}

std::optional<std::string> CameraJson() {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return std::nullopt;
    engine::Vec3 p = cam->transform().position();
    return engine::JsonObject()
        .Float("orthographicSize", cam->orthographicSize)
        .Raw("position", engine::JsonObject().Float("x", p.x).Float("y", p.y).Float("z", p.z).str())
        .Raw("viewport", RectJson(cam->rect))
        .Raw("pixelRect", RectJson(cam->pixelRect()))
        .Raw("screen",
             engine::JsonObject().Int("w", engine::Screen::width()).Int("h", engine::Screen::height()).str())
        .str();
}

} // namespace

// The script's commands, in the order docs/driver.md lists them.
std::span<const HeadlessDriver::Command> HeadlessDriver::Commands() {
    using D = HeadlessDriver;
    static constexpr Command kCommands[] = {
        {"frames", 1, 1, &D::Frames, "frames N", "run N frames (the device clock moves with them)"},
        {"wait", 1, 1, &D::Wait, "wait S", "run S seconds of game time"},
        {"clock", 1, 1, &D::ClockStep, "clock +S, clock -S", "move the device clock without running frames"},
        {"pref", 2, -1, &D::Pref, "pref get KEY, pref set KEY int\\|float\\|string VALUE",
         "`{\"key\":K,\"type\":\"int\"\\|\"float\"\\|\"string\",\"value\":V}` or "
         "`{\"key\":K,\"absent\":true}`; "
         "a key with blanks in quotes: `pref get \"Farm HouseQuarrytop\"`. `set` stores a value as the game "
         "would; a string value is the rest of the line as written"},
        {"tap", 1, 1, &D::Tap, "tap NAME",
         "click the button on the object as a press and release would (fails if hidden, not interactable, "
         "behind a screen that covers the game or outside the panel that owns the screen)"},
        {"text", 1, 1, &D::Text, "text NAME", "`{\"name\":N,\"text\":T}` with the markup"},
        {"shown", 1, 1, &D::Shown, "shown NAME", "`{\"name\":N,\"shown\":B}`"},
        {"board", 0, 0, &D::Board, "board", "the buildings in child order and the pool size"},
        {"drag", 4, 4, &D::Drag, "drag X1 Y1 X2 Y2",
         "a drag tile by tile through the real pointer path (an error, and nothing moved, when the press "
         "picks another building drawn over the one on X1 Y1, as a finger there would)"},
        {"pointer", 3, 3, &D::Pointer, "pointer down\\|move\\|up SX SY",
         "the raw pointer in screen pixels, then one frame"},
        {"key", 1, 1, &D::Key, "key NAME",
         "a key down for one frame: `back` (or `escape`), `m`, `s`, `space`"},
        {"pause", 0, 0, &D::Pause, "pause", "the application pause"},
        {"resume", 0, 0, &D::Resume, "resume", "the application resume"},
        {"scene", 0, 0, &D::SceneName, "scene", "`{\"scene\":N}`: the active scene"},
        {"load", 1, 1, &D::Load, "load NAME", "load a scene"},
        {"state", 0, 0, &D::State, "state",
         "the store's values, then `panel` (the panel the back key acts on, `{\"name\":N,\"number\":K}`, or "
         "null), `tab` (the list tab shown, `A` … `D`) and `paused`"},
        {"income", 0, 0, &D::Income, "income",
         "the HUD's totals as exact decimals: `{\"goldPerSec\":\"48\",\"Sp_goldPerSec\":\"0\"}`"},
        {"audio", 0, 0, &D::Audio, "audio",
         "`{\"music\":clip,\"playing\":B,\"oneShot\":clip,\"mute\":B,\"volume\":V,\"listenerVolume\":V}`: "
         "the "
         "music source (the first looping sound source), the last effect played once (none while muted), its "
         "mute switch and the volumes; null where there is none"},
        {"camera", 0, 0, &D::Camera, "camera",
         "`{\"orthographicSize\":S,\"position\":{x,y,z},\"viewport\":{x,y,w,h},\"pixelRect\":{x,y,w,h},"
         "\"screen\":{w,h}}`: the main camera, its viewport as fractions of the screen and in pixels"},
        {"screen", 2, 2, &D::ScreenSize, "screen W H",
         "resize the simulated screen and run a frame: the letterbox and the layout follow"},
        {"server", 1, -1, &D::Server,
         "server start, server time T, server +S, server -S, server move on\\|off, server fault MODE, server "
         "requests",
         "a time server of the script's own on loopback (the game's time address points at it from the next "
         "scene load); set, step or run its clock, inject a fault, `{\"requests\":N}`"},
        {"minigame", 2, 2, &D::Minigame, "minigame score N",
         "set the running score of the stacking game (\"BoxStacker\")"},
        {"ads", 0, 4, &D::Ads, "ads, ads MODE...",
         "the simulated video services' state; set how they behave"},
        {"games", 0, 4, &D::Games, "games, games MODE...",
         "the desktop game services' state; set how they behave"},
        {"share", 0, 0, &D::Share, "share",
         "the last share: "
         "`{\"shares\":N,\"title\":T,\"subject\":S,\"text\":X,\"clipboard\":C,\"notice\":B}`"},
        {"options", 0, 0, &D::Options, "options",
         "the player's display and sound choices as the engine applies them: `musicVolume`, `effectsVolume`, "
         "`reducedMotion`, `frameRateCap`"},
        {"step", 1, 1, &D::Step, "step US",
         "run one frame of US microseconds (1 to 250000), as a recorded window session does"},
        {"input", 6, 6, &D::SetInput, "input X Y FLAGS DOWN HELD TOUCHES",
         "the whole pointer and key state the next frame sees, as a recorded session writes it (FLAGS "
         "`p`\\|`-` `r`\\|`-` `h`\\|`-` for pressed, released, held; keys as `back,m` or `-`; touches as "
         "`x:y;x:y` "
         "or `-`)"},
        {"window", 2, 2, &D::WindowSize, "window W H",
         "set the simulated screen's size without running a frame, as the window was"},
        {"screenshot", 1, 1, &D::Screenshot, "screenshot FILE", "render the current frame to a PNG"},
        {"quit", 0, 0, &D::Quit, "quit", "end the script"},
    };
    return kCommands;
}

std::string HeadlessDriver::CommandTable() {
    std::string table = "| command | effect / answer |\n|---|---|\n";
    for (const Command& c : Commands()) {
        std::string usage;
        std::string_view rest = c.usage;
        // "a, b" becomes "`a`, `b`": each form in its own code span.
        while (!rest.empty()) {
            auto comma = rest.find(", ");
            usage += (usage.empty() ? "`" : ", `") + std::string(rest.substr(0, comma)) + "`";
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 2);
        }
        table += "| " + usage + " | " + std::string(c.help) + " |\n";
    }
    return table;
}

bool HeadlessDriver::Execute(const DriverCommand& cmd, std::ostream& out) {
    if (!cmd.error.empty()) return Fail(out, cmd.error);
    const auto commands = Commands();
    auto c =
        std::find_if(commands.begin(), commands.end(), [&](const Command& k) { return k.name == cmd.name; });
    if (c == commands.end()) return Fail(out, "unknown command '" + cmd.name.substr(0, 40) + "'");
    const int n = static_cast<int>(cmd.args.size());
    if (n < c->minArgs || (c->maxArgs >= 0 && n > c->maxArgs))
        return Fail(out, "wrong number of arguments for '" + cmd.name + "'");
    return (this->*c->run)(cmd.args, out);
}

bool HeadlessDriver::Frames(const Args& a, std::ostream& out) {
    auto count = ParseInteger(a[0]);
    if (!count || *count < 0 || *count > 100'000'000)
        return Fail(out, "frames needs a count from 0 to 100000000");
    RunFrames(*count);
    return true;
}

bool HeadlessDriver::Wait(const Args& a, std::ostream& out) {
    auto s = ParseNumber(a[0]);
    if (!s || *s < 0 || *s > 1e7) return Fail(out, "wait needs seconds from 0 to 10000000");
    RunFrames(std::llround(*s * fps_));
    return true;
}

bool HeadlessDriver::ClockStep(const Args& a, std::ostream& out) {
    auto s = ParseNumber(a[0]);
    if (!s || (a[0][0] != '+' && a[0][0] != '-') || std::abs(*s) > 1e10)
        return Fail(out, "clock needs +SECONDS or -SECONDS");
    clock_.Advance(static_cast<std::int64_t>(std::llround(*s * 1e6)));
    return true;
}

bool HeadlessDriver::Tap(const Args& a, std::ostream& out) {
    engine::GameObject* o = FindObject(a[0]);
    if (!o) return Fail(out, "no object named '" + a[0] + "'");
    if (!o->activeInHierarchy()) return Fail(out, "'" + a[0] + "' is hidden");
    // A full-window video, sign-in or leaderboard covers the game: a finger would hit it, not what is
    // behind it.
    if (SceneManager::activeFrozen() && &o->scene() == SceneManager::active())
        return Fail(out, "'" + a[0] + "' is behind the screen that covers the game");
    // A panel that owns the screen takes every press outside it, as its dim would under a finger.
    if (hooks_.coveredBy)
        if (const std::string panel = hooks_.coveredBy(*o); !panel.empty())
            return Fail(out, "'" + a[0] + "' is behind the panel '" + panel + "'");
    if (auto* b = o->GetComponent<engine::Button>(); b && (!b->interactable || !b->enabled()))
        return Fail(out, "'" + a[0] + "' is not interactable");
    if (!o->scene().ui().Tap(*o)) return Fail(out, "'" + a[0] + "' does not take taps");
    return true;
}

bool HeadlessDriver::Text(const Args& a, std::ostream& out) {
    engine::GameObject* o = FindObject(a[0]);
    if (!o) return Fail(out, "no object named '" + a[0] + "'");
    auto* t = o->GetComponent<engine::Text>();
    if (!t) t = o->GetComponentInChildren<engine::Text>(true);
    if (!t) return Fail(out, "'" + a[0] + "' has no text");
    out << engine::JsonObject().Str("name", a[0]).Str("text", t->text).str() << "\n";
    return true;
}

bool HeadlessDriver::Shown(const Args& a, std::ostream& out) {
    engine::GameObject* o = FindObject(a[0]);
    if (!o) return Fail(out, "no object named '" + a[0] + "'");
    out << engine::JsonObject().Str("name", a[0]).Bool("shown", o->activeInHierarchy()).str() << "\n";
    return true;
}

bool HeadlessDriver::Board(const Args&, std::ostream& out) {
    if (!hooks_.board) return Fail(out, "this scene has no board");
    std::string error;
    auto json = hooks_.board(error);
    if (!json) return Fail(out, error);
    out << *json << "\n";
    return true;
}

bool HeadlessDriver::Drag(const Args& a, std::ostream& out) {
    int v[4];
    for (std::size_t i = 0; i < 4; ++i) {
        auto p = ParseInteger(a[i]);
        if (!p || *p < -1000 || *p > 1000) return Fail(out, "drag needs four tile numbers");
        v[i] = static_cast<int>(*p);
    }
    if (!hooks_.drag) return Fail(out, "this scene has no board");
    std::string error;
    if (!hooks_.drag(v[0], v[1], v[2], v[3], error)) return Fail(out, error);
    return true;
}

bool HeadlessDriver::Pointer(const Args& a, std::ostream& out) {
    auto x = ParseNumber(a[1]), y = ParseNumber(a[2]);
    if (!x || !y || std::abs(*x) > 1e6 || std::abs(*y) > 1e6)
        return Fail(out, "pointer needs screen x and y");
    engine::Vec2 p{static_cast<float>(*x), static_cast<float>(*y)};
    if (a[0] == "down")
        engine::Input::PointerDown(p);
    else if (a[0] == "move")
        engine::Input::PointerMove(p);
    else if (a[0] == "up")
        engine::Input::PointerUp(p);
    else
        return Fail(out, "pointer needs down, move or up");
    RunFrames(1);
    return true;
}

bool HeadlessDriver::Key(const Args& a, std::ostream& out) {
    auto k = KeyByName(a[0]);
    if (!k) return Fail(out, "unknown key '" + a[0].substr(0, 20) + "'");
    engine::Input::KeyDown(*k);
    RunFrames(1);
    engine::Input::KeyUp(*k);
    return true;
}

bool HeadlessDriver::Pause(const Args&, std::ostream&) {
    SceneManager::Pause(true);
    return true;
}

bool HeadlessDriver::Resume(const Args&, std::ostream&) {
    SceneManager::Pause(false);
    return true;
}

bool HeadlessDriver::SceneName(const Args&, std::ostream& out) {
    auto* s = SceneManager::active();
    out << engine::JsonObject().Raw("scene", s ? engine::JsonString(s->name()) : "null").str() << "\n";
    return true;
}

bool HeadlessDriver::Load(const Args& a, std::ostream& out) {
    const auto& names = SceneManager::SceneNames();
    if (std::find(names.begin(), names.end(), a[0]) == names.end())
        return Fail(out, "no scene named '" + a[0] + "'");
    SceneManager::LoadNow(a[0]);
    return true;
}

bool HeadlessDriver::State(const Args&, std::ostream& out) {
    if (!hooks_.state) return Fail(out, "no game state in this build");
    out << hooks_.state() << "\n";
    return true;
}

bool HeadlessDriver::Income(const Args&, std::ostream& out) {
    if (!hooks_.income) return Fail(out, "no game state in this build");
    out << hooks_.income() << "\n";
    return true;
}

bool HeadlessDriver::Audio(const Args&, std::ostream& out) {
    out << AudioJson() << "\n";
    return true;
}

bool HeadlessDriver::Camera(const Args&, std::ostream& out) {
    auto json = CameraJson();
    if (!json) return Fail(out, "this scene has no main camera");
    out << *json << "\n";
    return true;
}

bool HeadlessDriver::ScreenSize(const Args& a, std::ostream& out) {
    auto w = ParseInteger(a[0]), h = ParseInteger(a[1]);
    if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384)
        return Fail(out, "screen needs a width and a height from 1 to 16384 pixels");
    engine::Screen::Set(static_cast<int>(*w), static_cast<int>(*h));
    RunFrames(1); // the camera and the layout fit the new screen
    return true;
}

bool HeadlessDriver::Step(const Args& a, std::ostream& out) {
    auto us = ParseInteger(a[0]);
    if (!us || *us < 1 || *us > 250'000) return Fail(out, "step needs microseconds from 1 to 250000");
    engine::WebRequest::WaitIdle(std::chrono::seconds(30));
    SceneManager::Frame(*us);
    return true;
}

bool HeadlessDriver::SetInput(const Args& a, std::ostream& out) {
    auto state = ParseInputWords(a);
    if (!state) return Fail(out, "input needs X Y FLAGS DOWN HELD TOUCHES, as a recorded session writes it");
    engine::Input::Restore(*state);
    return true;
}

bool HeadlessDriver::WindowSize(const Args& a, std::ostream& out) {
    auto w = ParseInteger(a[0]), h = ParseInteger(a[1]);
    if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384)
        return Fail(out, "window needs a width and a height from 1 to 16384 pixels");
    engine::Screen::Set(static_cast<int>(*w), static_cast<int>(*h));
    return true;
}

bool HeadlessDriver::Server(const Args& a, std::ostream& out) {
    if (!server_) server_ = std::make_unique<TimeServerCommands>(clock_, hooks_.timeUrl);
    std::string error;
    if (!server_->Execute(a, out, error)) return Fail(out, error);
    return true;
}

bool HeadlessDriver::Minigame(const Args& a, std::ostream& out) {
    auto score = ParseInteger(a[1]);
    if (a[0] != "score" || !score || *score < 0 || *score > 1000000)
        return Fail(out, "minigame needs: score N (0 to 1000000)");
    if (!hooks_.minigameScore) return Fail(out, "this build has no mini-game");
    std::string error;
    if (!hooks_.minigameScore(static_cast<int>(*score), error)) return Fail(out, error);
    return true;
}

bool HeadlessDriver::ModeHook(const std::function<std::string(const Args&, std::string&)>& hook,
                              const Args& a, std::ostream& out, const char* missing) {
    if (!hook) return Fail(out, missing);
    std::string error;
    std::string json = hook(a, error);
    if (!error.empty()) return Fail(out, error);
    if (!json.empty()) out << json << "\n";
    return true;
}

bool HeadlessDriver::Ads(const Args& a, std::ostream& out) {
    return ModeHook(hooks_.ads, a, out, "this build has no video services");
}

bool HeadlessDriver::Games(const Args& a, std::ostream& out) {
    return ModeHook(hooks_.games, a, out, "this build has no game services");
}

bool HeadlessDriver::Share(const Args&, std::ostream& out) {
    if (!hooks_.share) return Fail(out, "this build has no share sheet");
    out << hooks_.share() << "\n";
    return true;
}

bool HeadlessDriver::Options(const Args&, std::ostream& out) {
    out << engine::JsonObject()
               .Num("musicVolume", engine::Audio::musicVolume())
               .Num("effectsVolume", engine::Audio::effectsVolume())
               .Bool("reducedMotion", engine::Device::reducedMotion)
               .Int("frameRateCap", engine::Device::frameRateCap)
               .str()
        << "\n";
    return true;
}

bool HeadlessDriver::Screenshot(const Args& a, std::ostream& out) {
    if (!hooks_.screenshot) return Fail(out, "screenshots are not available in this build");
    std::string error;
    if (!hooks_.screenshot(a[0], error)) return Fail(out, error);
    return true;
}

bool HeadlessDriver::Quit(const Args&, std::ostream&) {
    quit_ = true;
    return true;
}

bool HeadlessDriver::Pref(const Args& a, std::ostream& out) {
    auto& prefs = engine::PlayerPrefs::store();
    if (a[0] == "get" && a.size() == 2) {
        const std::string& key = a[1];
        auto type = prefs.TypeOf(key);
        engine::JsonObject j;
        j.Str("key", key);
        if (!type) {
            out << j.Bool("absent", true).str() << "\n";
            return true;
        }
        switch (*type) {
        case engine::PrefType::Int:
            j.Str("type", "int").Int("value", prefs.GetInt(key));
            break;
        case engine::PrefType::Float:
            j.Str("type", "float").Num("value", prefs.GetFloat(key));
            break;
        case engine::PrefType::String:
            j.Str("type", "string").Str("value", prefs.GetString(key));
            break;
        }
        out << j.str() << "\n";
        return true;
    }
    if (a[0] == "set" && a.size() == 4) {
        const std::string &key = a[1], &type = a[2], &value = a[3];
        if (type == "int") {
            auto v = ParseInteger(value);
            if (!v || *v < INT32_MIN || *v > INT32_MAX)
                return Fail(out, "pref set int needs a 32-bit whole number");
            prefs.SetInt(key, static_cast<int>(*v));
        } else if (type == "float") {
            auto v = ParseNumber(value);
            if (!v) return Fail(out, "pref set float needs a number");
            prefs.SetFloat(key, static_cast<float>(*v));
        } else if (type == "string") {
            prefs.SetString(key, value);
        } else {
            return Fail(out, "pref set needs int, float or string");
        }
        return true;
    }
    return Fail(out, "pref needs 'get KEY' or 'set KEY int|float|string VALUE'");
}

} // namespace app
