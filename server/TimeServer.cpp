#include "server/TimeServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <charconv>
#include <deque>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace timeserver {

namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kTimePath = "/Load_Time.php";
// Connections a stalled port holds open at once; older ones are let go so a long test cannot run out of
// file descriptors.
constexpr std::size_t kMaxHeld = 256;

std::optional<long long> Number(std::string_view s) {
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string_view Word(std::string_view& rest) {
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    std::size_t n = rest.find(' ');
    std::string_view w = rest.substr(0, n);
    rest.remove_prefix(n == std::string_view::npos ? rest.size() : n);
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    return w;
}

} // namespace

std::optional<FaultSetting> ParseFault(std::string_view text, std::string& error) {
    static const std::pair<std::string_view, Fault> kNames[] = {
        {"none", Fault::None},       {"refused", Fault::Refused}, {"reset", Fault::Reset},
        {"stalled", Fault::Stalled}, {"slow", Fault::Slow},       {"trickle", Fault::Trickle},
        {"status", Fault::Status},   {"empty", Fault::Empty},     {"garbage", Fault::Garbage},
        {"html", Fault::Html},       {"huge", Fault::Huge},       {"truncated", Fault::Truncated},
        {"body", Fault::Body},
    };
    std::string_view rest = text;
    std::string_view name = Word(rest);
    FaultSetting out;
    bool known = false;
    for (auto& [n, f] : kNames)
        if (n == name) {
            out.fault = f;
            known = true;
        }
    if (!known) {
        error = "unknown fault '" + std::string(name.substr(0, 20)) + "'";
        return std::nullopt;
    }
    switch (out.fault) {
    case Fault::Slow:
    case Fault::Trickle: {
        if (out.fault == Fault::Trickle) out.delay = std::chrono::milliseconds(200);
        if (rest.empty()) break;
        auto ms = Number(rest);
        if (!ms || *ms < 0 || *ms > 600'000) {
            error = "the delay is 0 to 600000 milliseconds";
            return std::nullopt;
        }
        out.delay = std::chrono::milliseconds(*ms);
        break;
    }
    case Fault::Status: {
        auto code = Number(rest);
        if (!code || *code < 100 || *code > 599) {
            error = "status needs a code from 100 to 599";
            return std::nullopt;
        }
        out.status = static_cast<int>(*code);
        break;
    }
    case Fault::Body:
        out.body = std::string(rest);
        break;
    default:
        if (!rest.empty()) {
            error = "fault '" + std::string(name) + "' takes nothing more";
            return std::nullopt;
        }
    }
    return out;
}

// The HTTP side: cpp-httplib on its own thread.
struct TimeServer::Http {
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> stopping{false};

    // Sleeps in short steps so that Stop never waits for a slow answer.
    bool Sleep(std::chrono::milliseconds total) {
        auto until = std::chrono::steady_clock::now() + total;
        while (!stopping.load()) {
            auto left = until - std::chrono::steady_clock::now();
            if (left <= std::chrono::steady_clock::duration::zero()) return true;
            std::this_thread::sleep_for(
                std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(20)));
        }
        return false;
    }
};

// The socket-level faults: a bare listening socket that resets or holds what it accepts.
struct TimeServer::Raw {
    int listener = -1;
    int wake[2] = {-1, -1};
    std::thread thread;
    std::deque<int> held;

    ~Raw() {
        if (wake[1] >= 0) {
            char c = 0;
            (void)!write(wake[1], &c, 1);
        }
        if (thread.joinable()) thread.join();
        for (int fd : held)
            close(fd);
        for (int fd : {listener, wake[0], wake[1]})
            if (fd >= 0) close(fd);
    }
};

TimeServer::TimeServer() : base_(engine::Clock::Current().Now()), baseAt_(std::chrono::steady_clock::now()) {}

TimeServer::~TimeServer() {
    Stop();
}

bool TimeServer::Start(int port) {
    std::lock_guard lock(listenMutex_);
    port_ = port;
    return StartHttp();
}

void TimeServer::Stop() {
    std::lock_guard lock(listenMutex_);
    StopListeners();
}

std::string TimeServer::Url() const {
    return "http://" + std::string(kHost) + ":" + std::to_string(port_.load()) + kTimePath;
}

void TimeServer::SetTime(engine::DateTime now) {
    std::lock_guard lock(mutex_);
    base_ = now;
    baseAt_ = std::chrono::steady_clock::now();
}

void TimeServer::Shift(std::int64_t seconds) {
    std::lock_guard lock(mutex_);
    base_ = base_.AddSeconds(static_cast<double>(seconds));
}

void TimeServer::SetMoving(bool moving) {
    std::lock_guard lock(mutex_);
    if (moving == moving_) return;
    // Keep the time it shows now, then move (or stand) from there.
    auto nowSteady = std::chrono::steady_clock::now();
    if (moving_)
        base_ = base_.AddSeconds(static_cast<double>(
            std::chrono::duration_cast<std::chrono::seconds>(nowSteady - baseAt_).count()));
    baseAt_ = nowSteady;
    moving_ = moving;
}

engine::DateTime TimeServer::Now() const {
    std::lock_guard lock(mutex_);
    if (!moving_) return base_;
    auto elapsed = std::chrono::steady_clock::now() - baseAt_;
    return base_.AddSeconds(
        static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count()));
}

FaultSetting TimeServer::fault() const {
    std::lock_guard lock(mutex_);
    return fault_;
}

bool TimeServer::SetFault(const FaultSetting& fault) {
    // Handlers take mutex_ for the setting, so the listeners are swapped under their own lock only.
    std::lock_guard listenLock(listenMutex_);
    Fault was;
    {
        std::lock_guard lock(mutex_);
        was = fault_.fault;
        fault_ = fault;
    }
    auto socketLevel = [](Fault f) {
        return f == Fault::Refused || f == Fault::Reset || f == Fault::Stalled;
    };
    const bool wasSocket = socketLevel(was);
    const bool isSocket = socketLevel(fault.fault);
    if (!wasSocket && !isSocket) return true; // the HTTP handler reads the setting per request
    if (wasSocket && was == fault.fault) return true;
    StopListeners();
    if (fault.fault == Fault::Refused) return true;
    return isSocket ? StartRaw(fault.fault) : StartHttp();
}

void TimeServer::StopListeners() {
    if (http_) {
        http_->stopping = true;
        http_->server.stop();
        if (http_->thread.joinable()) http_->thread.join();
        http_.reset();
    }
    raw_.reset();
}

std::string TimeServer::Body() const {
    std::lock_guard lock(mutex_);
    engine::DateTime now = base_;
    if (moving_)
        now = base_.AddSeconds(static_cast<double>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - baseAt_)
                .count()));
    return now.ToText();
}

bool TimeServer::ServeFiles(const std::string& dir, std::string& error) {
    auto page = std::make_shared<PageFiles>();
    if (!page->Load(dir, error)) return false;
    page_ = std::move(page);
    return true;
}

bool TimeServer::StartHttp() {
    auto http = std::make_unique<Http>();
    auto& svr = http->server;
    Http* self = http.get();
    svr.set_keep_alive_max_count(100'000);
    // An idle kept-alive connection holds a worker; a fault change stops the server and waits for every
    // worker, so an idle one is let go after a second instead of httplib's five.
    svr.set_keep_alive_timeout(1);
    svr.set_tcp_nodelay(true); // one small answer per request: Nagle would hold each for the peer's ACK
    svr.set_read_timeout(std::chrono::seconds(5));
    // Each write of a page file is one piece of 64 KB: this fits a link far slower than 1 Mbit/s, and a
    // whole download takes as long as it needs.
    svr.set_write_timeout(std::chrono::seconds(30));

    svr.Get(kTimePath, [this, self](const httplib::Request&, httplib::Response& res) {
        requests_.fetch_add(1);
        const FaultSetting f = fault();
        res.set_header("Cache-Control", "no-store");
        switch (f.fault) {
        case Fault::Slow:
            if (!self->Sleep(f.delay)) return;
            res.set_content(Body(), "text/plain");
            break;
        case Fault::Trickle: {
            std::string body = Body();
            const std::size_t size = body.size();
            res.set_content_provider(size, "text/plain",
                                     [self, body = std::move(body), delay = f.delay](
                                         std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (!self->Sleep(delay)) return false;
                                         sink.write(body.data() + offset, 1);
                                         return true;
                                     });
            break;
        }
        case Fault::Status:
            res.status = f.status;
            if (f.status >= 300 && f.status < 400) res.set_header("Location", kTimePath);
            res.set_content(Body(), "text/plain");
            break;
        case Fault::Empty:
            res.set_content("", "text/plain");
            break;
        case Fault::Garbage: {
            std::string junk(64, '\0');
            std::mt19937 rng(std::random_device{}());
            for (char& c : junk)
                c = static_cast<char>(rng() & 0xff);
            res.set_content(junk, "application/octet-stream");
            break;
        }
        case Fault::Html:
            res.set_content("<!DOCTYPE html>\n<html><head><title>Service Unavailable</title></head>\n"
                            "<body><h1>Service Unavailable</h1><p>Try again later.</p></body></html>\n",
                            "text/html");
            break;
        case Fault::Huge: {
            // A valid time followed by blanks: only a client that caps the body refuses it.
            std::string head = Body();
            res.set_chunked_content_provider(
                "text/plain", [self, head = std::move(head)](std::size_t offset, httplib::DataSink& sink) {
                    static const std::string kBlanks(64 * 1024, ' ');
                    if (self->stopping.load()) return false;
                    if (offset == 0) return sink.write(head.data(), head.size());
                    if (offset >= kHugeBytes) {
                        sink.done();
                        return true;
                    }
                    return sink.write(kBlanks.data(),
                                      std::min<std::uint64_t>(kBlanks.size(), kHugeBytes - offset));
                });
            break;
        }
        case Fault::Truncated: {
            std::string body = Body();
            const std::size_t size = body.size();
            res.set_content_provider(
                size, "text/plain",
                [body = std::move(body)](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (offset > 0) return false; // hang up with the rest unsent
                    return sink.write(body.data(), body.size() / 2);
                });
            break;
        }
        case Fault::Body:
            res.set_content(f.body, "text/plain");
            break;
        default:
            res.set_content(Body(), "text/plain");
        }
    });
    // The page's own files, and nothing else of the folder they are in.
    if (page_) {
        svr.Get(R"(/[A-Za-z0-9._-]*)", [page = page_](const httplib::Request& req, httplib::Response& res) {
            if (!page->Serve(req, res)) {
                res.status = 404;
                res.set_content("Not Found\n", "text/plain");
            }
        });
    }
    // Everything else on any path: 404 for reads, 405 for other methods on the time path.
    svr.Get(".*", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("Not Found\n", "text/plain");
    });
    auto notAllowed = [](const httplib::Request& req, httplib::Response& res) {
        if (req.path == kTimePath) {
            res.status = 405;
            res.set_header("Allow", "GET");
            res.set_content("Method Not Allowed\n", "text/plain");
        } else {
            res.status = 404;
            res.set_content("Not Found\n", "text/plain");
        }
    };
    svr.Post(".*", notAllowed);
    svr.Put(".*", notAllowed);
    svr.Patch(".*", notAllowed);
    svr.Delete(".*", notAllowed);
    svr.Options(".*", notAllowed);

    if (port_ == 0) {
        int bound = svr.bind_to_any_port(kHost);
        if (bound <= 0) return false;
        port_ = bound;
    } else if (!svr.bind_to_port(kHost, port_.load())) {
        return false;
    }
    http->thread = std::thread([self] { self->server.listen_after_bind(); });
    // httplib's stop() does nothing until the listening loop runs, and the thread would then listen
    // for ever: a fault change right after the start must find the server running.
    for (int i = 0; i < 10'000 && !http->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_ = std::move(http);
    return true;
}

bool TimeServer::StartRaw(Fault fault) {
    auto raw = std::make_unique<Raw>();
    raw->listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (raw->listener < 0 || pipe2(raw->wake, O_CLOEXEC) != 0) return false;
    int yes = 1;
    setsockopt(raw->listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port_.load()));
    inet_pton(AF_INET, kHost, &addr.sin_addr);
    if (bind(raw->listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(raw->listener, 128) != 0)
        return false;
    Raw* self = raw.get();
    raw->thread = std::thread([this, self, fault] {
        pollfd fds[2] = {{self->listener, POLLIN, 0}, {self->wake[0], POLLIN, 0}};
        for (;;) {
            if (poll(fds, 2, -1) < 0) continue;
            if (fds[1].revents) return;
            if (!(fds[0].revents & POLLIN)) continue;
            int fd = accept4(self->listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            requests_.fetch_add(1);
            if (fault == Fault::Reset) {
                linger hard{1, 0}; // close with RST, not FIN
                setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
                close(fd);
            } else {
                self->held.push_back(fd);
                if (self->held.size() > kMaxHeld) {
                    close(self->held.front());
                    self->held.pop_front();
                }
            }
        }
    });
    raw_ = std::move(raw);
    return true;
}

} // namespace timeserver
