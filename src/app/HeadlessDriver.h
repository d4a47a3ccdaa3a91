#pragma once
// The headless driver: plays the real scenes with a fixed frame step and a scripted device clock,
// one command per line (README.md, "The headless driver", lists them). Queries answer with exactly
// one JSON line on the output; failures answer {"error": ...} and make the run's exit status 1.
#include "app/DriverCommand.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Clock;
}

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
};

class TimeServerCommands;

class HeadlessDriver {
public:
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
    bool Fail(std::ostream& out, const std::string& message);
    bool Pref(const DriverCommand& cmd, std::ostream& out);

    std::int64_t frameUs_;
    int fps_;
    engine::Clock& clock_;
    GameHooks hooks_;
    bool quit_ = false;
    std::unique_ptr<TimeServerCommands> server_; // started by the first `server` command
};

} // namespace app
