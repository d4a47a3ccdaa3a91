#pragma once
// The driver's own time server for a script: `server start`, `server time T`, `server +S`/`-S`,
// `server move on|off`, `server fault MODE`, `server requests`. It runs cityloom-timeserver on a free
// loopback port with a frozen clock that starts at the device clock, and points the game at it.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class ChildProcess;
class Clock;
} // namespace engine

namespace app {

class TimeServerCommands {
public:
    using UrlSink = std::function<void(const std::string& url)>;
    TimeServerCommands(const engine::Clock& clock, UrlSink pointGameAt);
    ~TimeServerCommands();

    // False with `error` set when the command failed; queries write their JSON line to `out`.
    bool Execute(const std::vector<std::string>& args, std::ostream& out, std::string& error);

    // The program: $CITYLOOM_TIMESERVER, else beside the game, else where the build put it.
    static std::string Program();

private:
    bool Start(std::string& error);
    bool Ask(const std::string& line, std::string& reply, std::string& error);

    const engine::Clock& clock_;
    UrlSink pointGameAt_;
    std::unique_ptr<engine::ChildProcess> child_;
};

} // namespace app
