// Load on cityloom-timeserver over loopback: requests per second with keep-alive clients, and the
// server's peak resident memory while it streams its 100 MB body and while it trickles to many
// clients at once. Runs the real program; every request goes to 127.0.0.1 and the counts are fixed.
//   timeserver_load [PATH-TO-cityloom-timeserver]
#include "engine/platform/ChildProcess.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long StatusKb(int pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return -1;
}

bool Ask(engine::ChildProcess& server, const std::string& line) {
    return server.WriteLine(line) &&
           server.ReadLine(std::chrono::seconds(5)).value_or("").rfind("ok", 0) == 0;
}

double RequestsPerSecond(int port, int threads, int perThread) {
    std::atomic<int> failed{0};
    const auto start = Clock::now();
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            for (int i = 0; i < perThread; ++i) {
                auto res = client.Get("/Load_Time.php");
                if (!res || res->status != 200 || res->body.size() != 19) ++failed;
            }
        });
    for (auto& th : pool)
        th.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (failed) std::printf("  (%d requests failed)\n", failed.load());
    return threads * perThread / seconds;
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string program = argc > 1 ? argv[1] : CITYLOOM_TIMESERVER_PATH;
    std::string error;
    auto server = engine::ChildProcess::Start(program, {"--port", "0", "--control", "--frozen"}, error);
    if (!server) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    auto url = server->ReadLine(std::chrono::seconds(5));
    if (!url) return 2;
    const int port = std::stoi(url->substr(url->rfind(':') + 1));
    const int pid = server->pid();
    std::printf("server %s (pid %d), %ld kB resident at start\n", url->c_str(), pid, StatusKb(pid, "VmRSS:"));

    std::vector<double> rates;
    for (int run = 0; run < 5; ++run)
        rates.push_back(RequestsPerSecond(port, 4, 10'000));
    std::sort(rates.begin(), rates.end());
    std::printf(
        "keep-alive, 4 clients x 10000 requests, 5 runs: median %.0f requests/s (min %.0f, max %.0f)\n",
        rates[2], rates[0], rates[4]);
    std::printf("peak resident after the load: %ld kB\n", StatusKb(pid, "VmHWM:"));

    // Four clients each drain the whole 100 MB body at once.
    Ask(*server, "fault huge");
    std::vector<std::thread> pool;
    std::atomic<long long> received{0};
    for (int t = 0; t < 4; ++t)
        pool.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(std::chrono::seconds(30));
            client.Get("/Load_Time.php", [&](const char*, std::size_t n) {
                received += static_cast<long long>(n);
                return true;
            });
        });
    for (auto& th : pool)
        th.join();
    pool.clear();
    std::printf("huge: %lld MB streamed to 4 clients; peak resident %ld kB\n", received.load() >> 20,
                StatusKb(pid, "VmHWM:"));

    // Many clients held by a trickle at once (one byte every 20 ms; each answer takes ~0.4 s).
    Ask(*server, "fault trickle 20");
    std::atomic<int> complete{0};
    for (int t = 0; t < 64; ++t)
        pool.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(std::chrono::seconds(30));
            for (int i = 0; i < 3; ++i) {
                auto res = client.Get("/Load_Time.php");
                if (res && res->body.size() == 19) ++complete;
            }
        });
    for (auto& th : pool)
        th.join();
    std::printf("trickle: %d of 192 answers complete; peak resident %ld kB\n", complete.load(),
                StatusKb(pid, "VmHWM:"));

    Ask(*server, "fault none");
    std::printf("after the faults: %.0f requests/s\n", RequestsPerSecond(port, 4, 10'000));
    server->WriteLine("quit");
    return 0;
}
