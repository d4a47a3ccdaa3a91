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
    // Worker threads, so at most this many requests are on the wire at once.
    static constexpr int kMaxInFlight = 3;

    // Accepts only http://host[:port]/path[?query]. Never throws for a bad URL: it fails at the next Poll.
    static std::uint64_t Get(std::string url, Callback onDone);

    // Delivers finished responses, in completion order.
    static void Poll();

    // Drops a request that has not been delivered yet; its callback never runs. False if unknown.
    static bool Cancel(std::uint64_t id);

    // Requests queued or still running on a worker (not counting finished ones awaiting Poll).
    static std::size_t Outstanding();

    // Applies to requests started afterwards.
    static void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds read);

    // Stops and joins the workers and drops everything undelivered. Also runs at process exit.
    // A later Get starts fresh workers.
    static void Shutdown();
};

} // namespace engine
