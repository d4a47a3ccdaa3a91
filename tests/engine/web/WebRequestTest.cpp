// Every request here goes to a server this test starts on 127.0.0.1.
#include "engine/web/WebRequest.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using engine::WebRequest;
using engine::WebResponse;

// The body the server sends for /Load_Time.php and the text the tests expect back, kept in one
// constant so the two can't drift apart.
constexpr const char* kTimeText = "2026-12-23 10:53:52";

// Polls until done() holds; the limit only keeps a broken build from hanging the suite.
bool PollUntil(const std::function<bool()>& done) {
    // 1000 rounds of 10 ms give up after roughly ten seconds. Poll comes before the check because
    // callbacks run inside it, so done() already sees what this round delivered.
    for (int i = 0; i < 1000; ++i) {
        WebRequest::Poll();
        if (done()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

// Waits for the requests to finish but deliberately doesn't call Poll. Finished responses
// therefore stay queued, which lets a test look at the moment between completion and delivery.
bool WaitIdle() {
    for (int i = 0; i < 1000; ++i) {
        if (WebRequest::Outstanding() == 0) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

// Records what a callback received. Sink() captures this, so a Delivery must stay in place and
// outlive every Poll that could still run its callback. The counter tells a missing callback from
// a repeated one, which the stored response alone could not.
struct Delivery {
    std::optional<WebResponse> response;
    std::thread::id thread;
    int calls = 0;
    WebRequest::Callback Sink() {
        return [this](const WebResponse& r) {
            response = r;
            thread = std::this_thread::get_id();
            ++calls;
        };
    }
};

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Get("/Load_Time.php", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kTimeText, "text/plain");
        });
        server_.Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("root", "text/plain");
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/Load_Time.php");
        });
        server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        server_.Get(R"(/size/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        server_.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t total = std::stoul(req.matches[1]);
            res.set_chunked_content_provider(
                "text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
                    if (offset >= total) {
                        sink.done();
                        return true;
                    }
                    const std::string chunk(std::min<std::size_t>(4096, total - offset), 'x');
                    return sink.write(chunk.data(), chunk.size());
                });
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(gateMutex_);
            slowEntered_ = true;
            gateCv_.notify_all();
            gateCv_.wait(lock, [this] { return gateOpen_; });
            res.set_content("late", "text/plain");
        });
        // One byte every 50 ms for as long as the client reads: no single read ever times out.
        server_.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(50ms);
                return sink.write("2", 1);
            });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        serverThread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the accept loop runs would be lost and the join would hang.
        for (int i = 0; i < 1000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(server_.is_running());
        WebRequest::SetTimeouts(2000ms, 2000ms);
    }

    void TearDown() override {
        // The gate must open first: a /slow handler still waiting on it would keep the server from
        // finishing, and the join would never return.
        OpenGate();
        WebRequest::Shutdown();
        server_.stop();
        serverThread_.join();
        WebRequest::SetTimeouts(5000ms, 5000ms);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // The flag is checked under the lock, so a handler that arrived before this call is not
    // missed. It is not reset within a test, so only the first /slow request is really waited for.
    bool WaitSlowEntered() {
        std::unique_lock lock(gateMutex_);
        return gateCv_.wait_for(lock, 10s, [this] { return slowEntered_; });
    }
    // The gate stays open for the rest of the test, so later /slow requests answer at once.
    void OpenGate() {
        std::lock_guard lock(gateMutex_);
        gateOpen_ = true;
        gateCv_.notify_all();
    }

    httplib::Server server_;
    std::thread serverThread_;
    int port_ = 0;
    std::mutex gateMutex_;
    std::condition_variable gateCv_;
    bool slowEntered_ = false;
    bool gateOpen_ = false;
};

TEST_F(WebRequestTest, DeliversTheBodyOnlyInsidePollOnThePollingThread) {
    Delivery d;
    WebRequest::Get(Url("/Load_Time.php"), d.Sink());
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(d.calls, 0) << "finished responses wait for Poll";

    WebRequest::Poll();
    ASSERT_EQ(d.calls, 1);
    EXPECT_EQ(d.thread, std::this_thread::get_id());
    EXPECT_TRUE(d.response->ok);
    EXPECT_EQ(d.response->status, 200);
    EXPECT_EQ(d.response->body, kTimeText);
    EXPECT_EQ(d.response->error, "");

    // A second Poll must find nothing, since a response leaves the queue when it is delivered.
    WebRequest::Poll();
    EXPECT_EQ(d.calls, 1);
}

TEST_F(WebRequestTest, StatusOutcomes) {
    struct Case {
        const char* path;
        bool ok;
        int status;
    };
    const Case cases[] = {
        {"/Load_Time.php", true, 200},
        {"/nope", false, 404},
        {"/broken", false, 500},
        {"/moved", false, 302}, // redirects are not followed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Delivery d;
        WebRequest::Get(Url(c.path), d.Sink());
        ASSERT_TRUE(PollUntil([&] { return d.calls > 0; }));
        EXPECT_EQ(d.response->ok, c.ok);
        EXPECT_EQ(d.response->status, c.status);
        // The error text is empty exactly when ok is true, so a 404 carries both its status and an
        // error.
        EXPECT_EQ(d.response->error.empty(), c.ok);
    }
}

TEST_F(WebRequestTest, BodyCap) {
    struct Case {
        std::string path;
        bool ok;
    };
    // The cap is inclusive: a body of exactly kMaxBodyBytes succeeds and one byte more fails.
    const std::string atCap = std::to_string(WebRequest::kMaxBodyBytes);
    const std::string overCap = std::to_string(WebRequest::kMaxBodyBytes + 1);
    const Case cases[] = {
        {"/size/" + atCap, true},       {"/size/" + overCap, false}, {"/chunked/" + atCap, true},
        {"/chunked/" + overCap, false}, // no Content-Length: caught while reading
        {"/chunked/10000000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Delivery d;
        WebRequest::Get(Url(c.path), d.Sink());
        ASSERT_TRUE(PollUntil([&] { return d.calls > 0; }));
        EXPECT_EQ(d.response->ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(d.response->body.size(), WebRequest::kMaxBodyBytes);
        } else {
            // An oversized body is dropped whole; the caller never gets a truncated one.
            EXPECT_EQ(d.response->body, "");
            EXPECT_EQ(d.response->error, "body too large");
        }
    }
}

TEST_F(WebRequestTest, BadUrlsFailAtTheNextPoll) {
    const std::string cases[] = {
        "ftp://127.0.0.1/Load_Time.php",
        "http://",
        "http://127.0.0.1:" + std::to_string(port_) + "/Load Time.php",
        " http://127.0.0.1/",
        "http://user@127.0.0.1:" + std::to_string(port_) + "/Load_Time.php",
    };
    for (const auto& url : cases) {
        SCOPED_TRACE(url);
        Delivery d;
        WebRequest::Get(url, d.Sink());
        // Even a refused address is reported through Poll and not from inside Get, so callers need
        // only handle one path. Status 0 means there was no HTTP answer.
        EXPECT_EQ(d.calls, 0);
        WebRequest::Poll();
        ASSERT_EQ(d.calls, 1);
        EXPECT_FALSE(d.response->ok);
        EXPECT_EQ(d.response->status, 0);
        EXPECT_EQ(d.response->error, "bad url");
    }
}

TEST_F(WebRequestTest, MissingPathMeansRoot) {
    server_.Get(
        "/", [](const httplib::Request&, httplib::Response& res) { res.set_content("root", "text/plain"); });
    Delivery d;
    WebRequest::Get(Url(""), d.Sink());
    ASSERT_TRUE(PollUntil([&] { return d.calls > 0; }));
    EXPECT_TRUE(d.response->ok);
    EXPECT_EQ(d.response->body, "root");
}

TEST_F(WebRequestTest, SilentServerFailsAfterTheReadTimeout) {
    // Listens but never accepts: the connection completes in the backlog and no answer ever comes.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // sin_port is still zero here, so the system chooses the port; getsockname below reads it back
    // into addr.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);

    WebRequest::SetTimeouts(200ms, 200ms);
    Delivery d;
    WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/Load_Time.php", d.Sink());
    // The result is kept in a variable so that the socket is closed before a failed assertion can
    // leave the test.
    const bool finished = PollUntil([&] { return d.calls > 0; });
    ::close(fd);
    ASSERT_TRUE(finished);
    EXPECT_FALSE(d.response->ok);
    EXPECT_EQ(d.response->status, 0);
    EXPECT_FALSE(d.response->error.empty());
}

TEST_F(WebRequestTest, OverallDeadlineStopsATricklingServerAndWaitIdleReturnsWithIt) {
    WebRequest::SetTimeouts(2000ms, 2000ms);
    Delivery d;
    const auto start = std::chrono::steady_clock::now();
    WebRequest::Get(Url("/trickle"), WebRequest::Limits{WebRequest::kMaxBodyBytes, 300ms}, d.Sink());
    EXPECT_TRUE(WebRequest::WaitIdle(10s));
    // Well before the per-read timeout of 2 s could have said anything.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1900ms);
    WebRequest::Poll();
    ASSERT_EQ(d.calls, 1);
    EXPECT_FALSE(d.response->ok);
    EXPECT_EQ(d.response->error, "deadline passed");
    EXPECT_TRUE(d.response->body.empty());
}

TEST_F(WebRequestTest, PerRequestBodyCap) {
    Delivery small, fits;
    WebRequest::Get(Url("/size/257"), WebRequest::Limits{256, 5s}, small.Sink());
    WebRequest::Get(Url("/chunked/256"), WebRequest::Limits{256, 5s}, fits.Sink());
    ASSERT_TRUE(WebRequest::WaitIdle(10s));
    WebRequest::Poll();
    ASSERT_EQ(small.calls, 1);
    EXPECT_FALSE(small.response->ok);
    EXPECT_EQ(small.response->error, "body too large");
    ASSERT_EQ(fits.calls, 1);
    EXPECT_TRUE(fits.response->ok);
    EXPECT_EQ(fits.response->body.size(), 256u);
}

TEST_F(WebRequestTest, DeliversInCompletionOrder) {
    std::vector<std::string> order;
    WebRequest::Get(Url("/slow"), [&](const WebResponse& r) { order.push_back(r.body); });
    // Makes sure the slow request is already at the server before the quick one starts, so the
    // start order is certain and differs from the completion order.
    ASSERT_TRUE(WaitSlowEntered());
    WebRequest::Get(Url("/Load_Time.php"), [&](const WebResponse& r) { order.push_back(r.body); });
    // The gate is still closed, so this first entry can only come from the quick request.
    ASSERT_TRUE(PollUntil([&] { return order.size() == 1; }));
    OpenGate();
    ASSERT_TRUE(PollUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{kTimeText, "late"}));
}

TEST_F(WebRequestTest, CancelledRequestsNeverCallBack) {
    enum class When { RightAway, WhileServerIsAnswering, FinishedButNotPolled };
    for (When when : {When::RightAway, When::WhileServerIsAnswering, When::FinishedButNotPolled}) {
        SCOPED_TRACE(static_cast<int>(when));
        Delivery d;
        std::uint64_t id = 0;
        switch (when) {
        case When::RightAway:
            id = WebRequest::Get(Url("/Load_Time.php"), d.Sink());
            EXPECT_TRUE(WebRequest::Cancel(id));
            break;
        case When::WhileServerIsAnswering:
            id = WebRequest::Get(Url("/slow"), d.Sink());
            ASSERT_TRUE(WaitSlowEntered());
            EXPECT_TRUE(WebRequest::Cancel(id));
            // Opened only after the cancel, so the answer arrives for a request that is already
            // cancelled.
            OpenGate();
            break;
        case When::FinishedButNotPolled:
            id = WebRequest::Get(Url("/Load_Time.php"), d.Sink());
            ASSERT_TRUE(WaitIdle());
            EXPECT_TRUE(WebRequest::Cancel(id));
            break;
        }
        // Lets a late answer come in and gives it a Poll in which it could wrongly call back;
        // checking the count sooner would prove little.
        ASSERT_TRUE(WaitIdle());
        WebRequest::Poll();
        EXPECT_EQ(d.calls, 0);
        EXPECT_FALSE(WebRequest::Cancel(id)) << "already gone";
    }
}

TEST_F(WebRequestTest, ShutdownWithRequestsInFlightDoesNotHangAndWorkResumesAfter) {
    Delivery stuck;
    WebRequest::Get(Url("/slow"), stuck.Sink());
    ASSERT_TRUE(WaitSlowEntered());
    for (int i = 0; i < 10; ++i)
        WebRequest::Get(Url("/Load_Time.php"), [](const WebResponse&) {});
    WebRequest::Shutdown(); // returns while the server is still holding the first answer
    // Shutdown discards the pending callbacks, so this Poll has nothing to deliver.
    WebRequest::Poll();
    EXPECT_EQ(stuck.calls, 0);
    OpenGate();

    // No restart call is needed: the next Get after Shutdown works by itself.
    Delivery d;
    WebRequest::Get(Url("/Load_Time.php"), d.Sink());
    ASSERT_TRUE(PollUntil([&] { return d.calls > 0; }));
    EXPECT_TRUE(d.response->ok);
}

} // namespace
