#pragma once
// The headless driver: plays the real scenes with a fixed frame step and a scripted device clock,
// one command per line (the table of commands below; docs/driver.md is made from it). Queries answer
// with exactly one JSON line on the output; failures answer {"error": ...} and make the run's exit
// status 1.
#include "app/DriverCommand.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Clock;
class GameObject;
} // namespace engine

namespace app {

// What the driver needs to know of the game itself. A hook left empty answers with an error.
struct GameHooks {
    std::function<std::string()> state;  // the `state` JSON object
    std::function<std::string()> income; // the `income` JSON object: exact incomes per second
    std::function<std::optional<std::string>(std::string& error)> board;
    std::function<bool(int x1, int y1, int x2, int y2, std::string& error)> drag;
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    std::function<bool(int score, std::string& error)> minigameScore; // `minigame score N`
    // `ads [MODE...]`: the state JSON when no mode is given; empty with `error` set on a bad mode.
    std::function<std::string(const std::vector<std::string>& modes, std::string& error)> ads;
    // `games [MODE...]`: the game services' state, or set how they behave; `share`: the last share.
    std::function<std::string(const std::vector<std::string>& modes, std::string& error)> games;
    std::function<std::string()> share;
    std::function<void(const std::string& url)> timeUrl; // point the game at a time endpoint
    // The name of the panel on top that covers `target` (a finger there would press the panel), or "".
    std::function<std::string(engine::GameObject& target)> coveredBy;
};

class TimeServerCommands;

class HeadlessDriver {
public:
    using Args = std::vector<std::string>;
    // One command of the script: its name, how many words may follow it, its handler and its line
    // in the documentation (`usage` as a script writes it, `help` what it does or answers).
    struct Command {
        std::string_view name;
        int minArgs, maxArgs; // -1: any number
        bool (HeadlessDriver::*run)(const Args& args, std::ostream& out);
        std::string_view usage, help;
    };
    static std::span<const Command> Commands();
    // The commands as the Markdown table of docs/driver.md.
    static std::string CommandTable();

    HeadlessDriver(int fps, engine::Clock& clock, GameHooks hooks);
    ~HeadlessDriver();

    // Runs every line of `in`; returns the exit status (0, or 1 if any command failed).
    int Run(std::istream& in, std::ostream& out);
    // One parsed line; false when it failed (its error line is already written).
    bool Execute(const DriverCommand& cmd, std::ostream& out);
    bool quit() const { return quit_; }

    void RunFrames(long long n);
    std::int64_t frameUs() const { return frameUs_; }

private:
    static bool Fail(std::ostream& out, const std::string& message);

    // The handlers of Commands(), one per command.
    bool Frames(const Args& a, std::ostream& out);
    bool Wait(const Args& a, std::ostream& out);
    bool ClockStep(const Args& a, std::ostream& out);
    bool Pref(const Args& a, std::ostream& out);
    bool Tap(const Args& a, std::ostream& out);
    bool Text(const Args& a, std::ostream& out);
    bool Shown(const Args& a, std::ostream& out);
    bool Board(const Args& a, std::ostream& out);
    bool Drag(const Args& a, std::ostream& out);
    bool Pointer(const Args& a, std::ostream& out);
    bool Key(const Args& a, std::ostream& out);
    bool Pause(const Args& a, std::ostream& out);
    bool Resume(const Args& a, std::ostream& out);
    bool SceneName(const Args& a, std::ostream& out);
    bool Load(const Args& a, std::ostream& out);
    bool State(const Args& a, std::ostream& out);
    bool Income(const Args& a, std::ostream& out);
    bool Audio(const Args& a, std::ostream& out);
    bool Camera(const Args& a, std::ostream& out);
    bool ScreenSize(const Args& a, std::ostream& out);
    bool Server(const Args& a, std::ostream& out);
    bool Step(const Args& a, std::ostream& out);
    bool SetInput(const Args& a, std::ostream& out);
    bool WindowSize(const Args& a, std::ostream& out);
    bool Minigame(const Args& a, std::ostream& out);
    bool Ads(const Args& a, std::ostream& out);
    bool Games(const Args& a, std::ostream& out);
    bool Share(const Args& a, std::ostream& out);
    bool Options(const Args& a, std::ostream& out);
    bool Screenshot(const Args& a, std::ostream& out);
    bool Quit(const Args& a, std::ostream& out);
    // `ads` and `games`: the hook's JSON, or its error.
    static bool ModeHook(const std::function<std::string(const Args&, std::string&)>& hook, const Args& a,
                         std::ostream& out, const char* missing);

    std::int64_t frameUs_;
    int fps_;
    engine::Clock& clock_;
    GameHooks hooks_;
    bool quit_ = false;
    std::unique_ptr<TimeServerCommands> server_; // started by the first `server` command
};

} // namespace app
