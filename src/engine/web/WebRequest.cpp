#include "engine/web/WebRequest.h"

#include "engine/Log.h"
#include "engine/web/WebUrl.h"

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr auto kDefaultTimeout = std::chrono::milliseconds(5000);

using SteadyClock = std::chrono::steady_clock;

struct Job {
    std::uint64_t id = 0;
    WebUrl url;
    std::chrono::milliseconds connectTimeout{};
    std::chrono::milliseconds readTimeout{};
    WebRequest::Limits limits;
    SteadyClock::time_point deadline = SteadyClock::time_point::max();
};

struct Running {
    std::shared_ptr<std::atomic<bool>> cancelled;
    std::shared_ptr<std::atomic<bool>> expired; // stopped by the watchdog at its deadline
    std::shared_ptr<httplib::Client> client;
    SteadyClock::time_point deadline;
};

struct Done {
    std::uint64_t id = 0;
    WebResponse response;
};

class Pool {
public:
    ~Pool() { Shutdown(); }

    std::uint64_t Get(std::string url, const WebRequest::Limits& limits, WebRequest::Callback onDone) {
        std::lock_guard lock(mutex_);
        const std::uint64_t id = nextId_++;
        callbacks_.emplace(id, std::move(onDone));
        auto parsed = ParseWebUrl(url);
        if (!parsed) {
            WebResponse bad;
            bad.error = "bad url";
            done_.push_back({id, std::move(bad)});
            return id;
        }
        Job job{
            id, std::move(*parsed), connectTimeout_, readTimeout_, limits, SteadyClock::time_point::max()};
        // The deadline counts from the call: time spent queued behind other requests is part of it.
        if (limits.deadline.count() > 0) {
            job.deadline = SteadyClock::now() + limits.deadline;
            job.connectTimeout = std::min(job.connectTimeout, limits.deadline);
            job.readTimeout = std::min(job.readTimeout, limits.deadline);
        }
        pending_.push_back(std::move(job));
        if (workers_.empty()) {
            for (int i = 0; i < WebRequest::kMaxInFlight; ++i)
                workers_.emplace_back([this] { WorkerLoop(); });
            workers_.emplace_back([this] { WatchdogLoop(); });
        }
        wake_.notify_one();
        return id;
    }

    void Poll() {
        // Only what is already finished: a callback that starts new requests cannot keep this loop going.
        std::size_t count = 0;
        {
            std::lock_guard lock(mutex_);
            count = done_.size();
        }
        for (; count > 0; --count) {
            Done item;
            WebRequest::Callback callback;
            {
                // The lock covers only the removal. The callback runs without it, because
                // std::mutex is not recursive and a callback that calls Get or Cancel would
                // otherwise deadlock.
                std::lock_guard lock(mutex_);
                // An earlier callback in this loop may have called Shutdown, which empties the
                // queue below the count taken above.
                if (done_.empty()) return;
                item = std::move(done_.front());
                done_.pop_front();
                auto it = callbacks_.find(item.id);
                if (it == callbacks_.end()) continue; // cancelled
                callback = std::move(it->second);
                // Erased before the callback runs, so cancelling a request from its own callback
                // returns false.
                callbacks_.erase(it);
            }
            if (!item.response.ok)
                log::Warn("web request {} failed: {} (status {})", item.id, item.response.error,
                          item.response.status);
            if (callback) callback(item.response);
        }
    }

    bool Cancel(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        if (callbacks_.erase(id) == 0) return false;
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (it->id == id) {
                pending_.erase(it);
                if (pending_.empty() && running_.empty()) idle_.notify_all();
                return true;
            }
        }
        if (auto it = running_.find(id); it != running_.end()) {
            it->second.cancelled->store(true);
            it->second.client->stop();
        }
        return true;
    }

    std::size_t Outstanding() {
        std::lock_guard lock(mutex_);
        return pending_.size() + running_.size();
    }

    bool WaitIdle(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return idle_.wait_for(lock, limit, [this] { return pending_.empty() && running_.empty(); });
    }

    void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds read) {
        std::lock_guard lock(mutex_);
        connectTimeout_ = connect;
        readTimeout_ = read;
    }

    void Shutdown() {
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            pending_.clear();
            // Breaks reads at once; a connect still in progress ends at its timeout.
            for (auto& [id, run] : running_) {
                run.cancelled->store(true);
                run.client->stop();
            }
            workers.swap(workers_);
        }
        wake_.notify_all();
        watch_.notify_all();
        for (auto& worker : workers)
            worker.join();
        std::lock_guard lock(mutex_);
        done_.clear();
        callbacks_.clear();
        stopping_ = false;
        idle_.notify_all();
    }

private:
    void WorkerLoop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
            if (stopping_) return;
            Job job = std::move(pending_.front());
            pending_.pop_front();

            auto cancelled = std::make_shared<std::atomic<bool>>(false);
            auto expired = std::make_shared<std::atomic<bool>>(false);
            auto client = std::make_shared<httplib::Client>(job.url.host, job.url.port);
            running_.emplace(job.id, Running{cancelled, expired, client, job.deadline});
            watch_.notify_all();
            lock.unlock();

            WebResponse response;
            if (SteadyClock::now() >= job.deadline)
                expired->store(true);
            else
                response = Fetch(*client, job, *cancelled, *expired);
            if (expired->load()) {
                response = WebResponse{};
                response.error = "deadline passed";
            }

            lock.lock();
            running_.erase(job.id);
            if (!cancelled->load() && !stopping_) done_.push_back({job.id, std::move(response)});
            if (pending_.empty() && running_.empty()) idle_.notify_all();
        }
    }

    // Stops every request whose deadline has passed; a stopped client's read returns at once.
    void WatchdogLoop() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            auto next = SteadyClock::time_point::max();
            const auto now = SteadyClock::now();
            for (auto& [id, run] : running_) {
                if (run.deadline <= now) {
                    if (!run.expired->exchange(true)) run.client->stop();
                } else {
                    next = std::min(next, run.deadline);
                }
            }
            if (next == SteadyClock::time_point::max())
                watch_.wait(lock);
            else
                watch_.wait_until(lock, next);
        }
    }

    static WebResponse Fetch(httplib::Client& client, const Job& job, const std::atomic<bool>& cancelled,
                             const std::atomic<bool>& expired) {
        const std::size_t cap = job.limits.maxBodyBytes;
        client.set_connection_timeout(job.connectTimeout);
        client.set_read_timeout(job.readTimeout);
        client.set_write_timeout(job.readTimeout);
        client.set_follow_location(false);
        client.set_keep_alive(false);
        // The target was validated already; re-encoding would change characters like ';'.
        client.set_url_encode(false);

        WebResponse out;
        bool tooBig = false;
        auto onHeaders = [&](const httplib::Response& res) {
            out.status = res.status;
            if (res.has_header("Content-Length") &&
                res.get_header_value<std::uint64_t>("Content-Length") > cap) {
                tooBig = true;
                return false;
            }
            return !cancelled.load() && !expired.load();
        };
        auto onBody = [&](const char* data, std::size_t length) {
            if (cancelled.load() || expired.load()) return false;
            if (out.body.size() + length > cap) {
                tooBig = true;
                return false;
            }
            out.body.append(data, length);
            return true;
        };
        const httplib::Result result = client.Get(job.url.target, onHeaders, onBody);

        if (tooBig) {
            out.body.clear();
            out.error = "body too large";
        } else if (!result) {
            out.body.clear();
            out.error = httplib::to_string(result.error());
        } else if (out.status < 200 || out.status > 299) {
            out.error = "HTTP status " + std::to_string(out.status);
        } else {
            out.ok = true;
        }
        return out;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable watch_; // the watchdog: a request started, or shutdown
    std::condition_variable idle_;  // nothing pending or running any more
    std::vector<std::thread> workers_;
    std::deque<Job> pending_;
    std::unordered_map<std::uint64_t, Running> running_;
    std::deque<Done> done_;
    // Callbacks not yet delivered or cancelled.
    std::unordered_map<std::uint64_t, WebRequest::Callback> callbacks_;
    std::chrono::milliseconds connectTimeout_ = kDefaultTimeout;
    std::chrono::milliseconds readTimeout_ = kDefaultTimeout;
    // Starts at 1, so 0 is not handed out as the first id. Shutdown does not reset it, so an old
    // id does not match a new request.
    std::uint64_t nextId_ = 1;
    bool stopping_ = false;
};

Pool& ThePool() {
    // Built on first use. The destructor must join the threads, because destroying a std::thread
    // that is still joinable ends the program.
    static Pool pool; // destroyed at exit, which joins the workers
    return pool;
}

} // namespace

std::uint64_t WebRequest::Get(std::string url, Callback onDone) {
    return ThePool().Get(std::move(url), Limits{}, std::move(onDone));
}
std::uint64_t WebRequest::Get(std::string url, const Limits& limits, Callback onDone) {
    return ThePool().Get(std::move(url), limits, std::move(onDone));
}
bool WebRequest::WaitIdle(std::chrono::milliseconds limit) {
    return ThePool().WaitIdle(limit);
}
void WebRequest::Poll() {
    ThePool().Poll();
}
bool WebRequest::Cancel(std::uint64_t id) {
    return ThePool().Cancel(id);
}
std::size_t WebRequest::Outstanding() {
    return ThePool().Outstanding();
}
void WebRequest::SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds read) {
    ThePool().SetTimeouts(connect, read);
}
void WebRequest::Shutdown() {
    ThePool().Shutdown();
}

} // namespace engine
