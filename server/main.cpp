// cityloom-timeserver: the game's server-time endpoint on loopback. Prints its address, then serves
// until interrupted. With --control it reads commands from standard input instead (for tests) and ends
// when that input closes:
//   time YYYY-MM-DD HH:MM:SS | +S | -S | move on|off | fault MODE | requests | now | quit
// Each command answers one line: "ok ...", "requests N", "now T" or "error ...".
#include "server/TimeServer.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>
#include <string>

namespace {

std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::string Command(timeserver::TimeServer& server, const std::string& line, bool& quit) {
    if (line == "quit") {
        quit = true;
        return "ok";
    }
    if (line == "requests") return "requests " + std::to_string(server.requests());
    if (line == "now") return "now " + server.Now().ToText();
    if (line == "move on" || line == "move off") {
        server.SetMoving(line == "move on");
        return "ok";
    }
    if (line.rfind("time ", 0) == 0) {
        auto t = engine::DateTime::Parse(Trim(line.substr(5)));
        if (!t) return "error time needs YYYY-MM-DD HH:MM:SS";
        server.SetTime(*t);
        return "ok " + server.Now().ToText();
    }
    if (!line.empty() && (line[0] == '+' || line[0] == '-')) {
        try {
            std::size_t used = 0;
            long long s = std::stoll(line.substr(1), &used);
            if (used + 1 != line.size() || s > 100'000'000'000LL) throw std::out_of_range("");
            server.Shift(line[0] == '-' ? -s : s);
            return "ok " + server.Now().ToText();
        } catch (const std::exception&) {
            return "error +S and -S need whole seconds";
        }
    }
    if (line.rfind("fault ", 0) == 0 || line == "fault") {
        std::string error;
        auto f = timeserver::ParseFault(line.size() > 6 ? line.substr(6) : "", error);
        if (!f) return "error " + error;
        if (!server.SetFault(*f))
            return "error cannot listen on port " + std::to_string(server.port()) + " again";
        return "ok";
    }
    return "error unknown command";
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"cityloom-timeserver: the server-time endpoint, on 127.0.0.1 only"};
    int port = 8631;
    std::string clock;
    bool frozen = false;
    bool control = false;
    std::string page;
    cli.add_option("--port", port, "port to listen on; 0 picks a free one")->check(CLI::Range(0, 65535));
    cli.add_option("--clock", clock, "start the clock at YYYY-MM-DD HH:MM:SS instead of the local time");
    cli.add_flag("--frozen", frozen, "the clock stands still unless moved by a command");
    cli.add_flag("--control", control, "read commands from standard input; end when it closes");
    cli.add_option("--page", page, "also serve the files of this folder (the game's web page)")
        ->check(CLI::ExistingDirectory);
    CLI11_PARSE(cli, argc, argv);

    // Blocked before any thread starts, so only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    if (!control) pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    timeserver::TimeServer server;
    if (!clock.empty()) {
        auto t = engine::DateTime::Parse(clock);
        if (!t) {
            std::cerr << "cityloom-timeserver: --clock must look like 2026-01-01 12:00:00\n";
            return 2;
        }
        server.SetTime(*t);
    }
    if (frozen) server.SetMoving(false);
    if (std::string error; !page.empty() && !server.ServeFiles(page, error)) {
        std::cerr << "cityloom-timeserver: " << error << "\n";
        return 2;
    }
    if (!server.Start(port)) {
        std::cerr << "cityloom-timeserver: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::cout << server.Url() << std::endl;

    if (!control) {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        server.Stop();
        return 0;
    }
    std::string line;
    bool quit = false;
    while (!quit && std::getline(std::cin, line))
        std::cout << Command(server, Trim(line), quit) << std::endl;
    server.Stop();
    return 0;
}
