#pragma once
// Asynchronous HTTP GET. Requests run on a few worker threads; callbacks only ever run inside Poll(),
// on whichever thread calls it (the game thread, once per frame).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct WebResponse {
    bool ok = false; // true only for a 2xx status with a body within the cap
    int status = 0;  // HTTP status, 0 when no response arrived
    std::string body;
    std::string error; // empty when ok
};

class WebRequest {
public:
    using Callback = std::function<void(const WebResponse&)>;

    // Bigger bodies fail instead of growing without bound.
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    struct Limits {
        std::size_t maxBodyBytes = kMaxBodyBytes;
        // The whole request, connect to last byte; zero means only the connect and read timeouts apply.
        // A server that trickles a byte now and then never trips a read timeout, only this.
        std::chrono::milliseconds deadline{0};
    };

    // Worker threads, so at most this many requests are on the wire at once.
    static constexpr int kMaxInFlight = 3;

    // Accepts only http://host[:port]/path[?query]. Never throws for a bad URL: it fails at the next Poll.
    static std::uint64_t Get(std::string url, Callback onDone);
    static std::uint64_t Get(std::string url, const Limits& limits, Callback onDone);

    // Delivers finished responses, in completion order.
    static void Poll();

    // Drops a request that has not been delivered yet; its callback never runs. False if unknown.
    static bool Cancel(std::uint64_t id);

    // Requests queued or still running on a worker (not counting finished ones awaiting Poll).
    static std::size_t Outstanding();

    // Blocks until nothing is outstanding (every request has an answer waiting for Poll, or failed) or
    // `limit` has passed; true when idle. For the headless driver, so that scripts never race the network.
    static bool WaitIdle(std::chrono::milliseconds limit);

    // Applies to requests started afterwards.
    static void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds read);

    // Stops and joins the workers and drops everything undelivered. Also runs at process exit.
    // A later Get starts fresh workers.
    static void Shutdown();
};

} // namespace engine
