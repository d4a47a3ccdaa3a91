#pragma once
// The server-time endpoint: answers GET /Load_Time.php with its clock as "yyyy-MM-dd HH:mm:ss" and
// nothing else. Listens on 127.0.0.1 only. Its clock can be set, moved or frozen, and it can be told to
// misbehave in the ways a real network does, so the game's client can be tested against each of them.
#include "engine/DateTime.h"
#include "server/PageFiles.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace timeserver {

enum class Fault {
    None,
    Refused,   // nothing listens on the port
    Reset,     // connections are accepted and reset before a byte is sent
    Stalled,   // connections are accepted and never answered
    Slow,      // the right answer after a delay
    Trickle,   // the right answer, one byte at a time
    Status,    // the right body under another status (5xx, 404, 302, 204, ...)
    Empty,     // 200 with an empty body
    Garbage,   // 200 with random bytes
    Html,      // 200 with an HTML page
    Huge,      // 200 with a 100 MB body, streamed
    Truncated, // a body cut short of its Content-Length
    Body,      // 200 with a given text (other date formats)
};

struct FaultSetting {
    Fault fault = Fault::None;
    int status = 500;                      // for Status
    std::string body;                      // for Body
    std::chrono::milliseconds delay{2000}; // for Slow; per byte for Trickle
};

// "none", "refused", "reset", "stalled", "slow [MS]", "trickle [MS]", "status N", "empty", "garbage",
// "html", "huge", "truncated", "body TEXT". Nullopt with `error` set for anything else.
std::optional<FaultSetting> ParseFault(std::string_view text, std::string& error);

class TimeServer {
public:
    static constexpr std::uint64_t kHugeBytes = 100ull * 1024 * 1024;

    TimeServer();
    ~TimeServer();
    TimeServer(const TimeServer&) = delete;
    TimeServer& operator=(const TimeServer&) = delete;

    // Also serves the game's web page from `dir` beside the time path (see PageFiles); read here, before
    // Start. False with `error` set if the folder holds no page.
    bool ServeFiles(const std::string& dir, std::string& error);

    // Binds 127.0.0.1:port (0 picks a free one) and serves on background threads. False if it cannot bind.
    bool Start(int port);
    void Stop();
    int port() const { return port_.load(); }
    std::string Url() const;

    // The clock: `now` from here on, moving with real time unless frozen.
    void SetTime(engine::DateTime now);
    void Shift(std::int64_t seconds);
    void SetMoving(bool moving);
    engine::DateTime Now() const;

    // Takes effect before it returns: the next connection already meets it.
    bool SetFault(const FaultSetting& fault);
    FaultSetting fault() const;

    // Requests for the time path, and connections taken while the socket-level faults hold the port.
    std::uint64_t requests() const { return requests_.load(); }

private:
    struct Http;
    struct Raw;
    bool StartHttp();
    bool StartRaw(Fault fault);
    void StopListeners();
    std::string Body() const;

    std::mutex listenMutex_;   // the listeners and the port
    mutable std::mutex mutex_; // the clock and the fault setting
    FaultSetting fault_;
    engine::DateTime base_;
    std::chrono::steady_clock::time_point baseAt_;
    bool moving_ = true;
    std::atomic<int> port_{0};
    std::atomic<std::uint64_t> requests_{0};
    std::shared_ptr<const PageFiles> page_;
    std::unique_ptr<Http> http_;
    std::unique_ptr<Raw> raw_;
};

} // namespace timeserver
