#include "app/TimeServerCommands.h"

#include "app/DriverCommand.h"
#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/platform/ChildProcess.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace app {

namespace {

constexpr std::chrono::milliseconds kAnswerWait{15000}; // a fault change waits for the server's workers

std::string Join(const std::vector<std::string>& words, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < words.size(); ++i)
        out += (i > from ? " " : "") + words[i];
    return out;
}

} // namespace

TimeServerCommands::TimeServerCommands(const engine::Clock& clock, UrlSink pointGameAt)
    : clock_(clock), pointGameAt_(std::move(pointGameAt)) {}

TimeServerCommands::~TimeServerCommands() = default;

std::string TimeServerCommands::Program() {
    if (const char* env = std::getenv("CITYLOOM_TIMESERVER"); env && *env) return env;
    std::error_code ec;
    const std::string own = engine::ChildProcess::OwnFolder();
    if (!own.empty()) {
        auto beside = std::filesystem::path(own) / "cityloom-timeserver";
        if (std::filesystem::exists(beside, ec)) return beside.string();
    }
#ifdef CITYLOOM_TIMESERVER_PATH
    return CITYLOOM_TIMESERVER_PATH;
#else
    return "cityloom-timeserver";
#endif
}

bool TimeServerCommands::Start(std::string& error) {
    child_.reset();
    const std::vector<std::string> args{"--port",   "0",       "--control",
                                        "--frozen", "--clock", clock_.Now().ToText()};
    child_ = engine::ChildProcess::Start(Program(), args, error);
    if (!child_) return false;
    auto url = child_->ReadLine(kAnswerWait);
    if (!url || url->rfind("http://127.0.0.1:", 0) != 0) {
        child_.reset();
        error = "the time server did not start";
        return false;
    }
    if (pointGameAt_) pointGameAt_(*url);
    return true;
}

bool TimeServerCommands::Ask(const std::string& line, std::string& reply, std::string& error) {
    if (!child_) {
        error = "no time server: say 'server start' first";
        return false;
    }
    auto answer = child_->WriteLine(line) ? child_->ReadLine(kAnswerWait) : std::nullopt;
    if (!answer) {
        child_.reset();
        error = "the time server stopped answering";
        return false;
    }
    if (answer->rfind("error ", 0) == 0) {
        error = answer->substr(6);
        return false;
    }
    reply = *answer;
    return true;
}

bool TimeServerCommands::Execute(const std::vector<std::string>& args, std::ostream& out,
                                 std::string& error) {
    const std::string& what = args[0];
    std::string reply;
    if (what == "start" && args.size() == 1) return Start(error);
    if (what == "requests" && args.size() == 1) {
        if (!Ask("requests", reply, error)) return false;
        auto count = ParseInteger(reply.substr(reply.find(' ') + 1));
        if (!count) {
            error = "the time server answered '" + reply.substr(0, 40) + "'";
            return false;
        }
        out << engine::JsonObject().Int("requests", *count).str() << "\n";
        return true;
    }
    if (what == "time" && args.size() == 3) {
        if (!engine::DateTime::Parse(Join(args, 1))) {
            error = "server time needs YYYY-MM-DD HH:MM:SS";
            return false;
        }
        return Ask("time " + Join(args, 1), reply, error);
    }
    if ((what[0] == '+' || what[0] == '-') && args.size() == 1) return Ask(what, reply, error);
    if (what == "move" && args.size() == 2) return Ask("move " + args[1], reply, error);
    if (what == "fault" && args.size() >= 2) return Ask("fault " + Join(args, 1), reply, error);
    error = "server needs start, time T, +S, -S, move on|off, fault MODE or requests";
    return false;
}

} // namespace app
