// The browser's form of engine::WebRequest: the page's own fetches (emscripten_fetch), at most
// kMaxInFlight at a time, answers delivered in Poll() on the game's frame as on the desktop. The same
// rules hold: plain http addresses only, a body cap, a deadline for the whole request.
#ifdef __EMSCRIPTEN__
#include "engine/Log.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebUrl.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <deque>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

constexpr auto kDefaultTimeout = std::chrono::milliseconds(5000);

struct Job {
    std::uint64_t id = 0;
    std::string url;
    WebRequest::Limits limits;
};

struct Done {
    std::uint64_t id = 0;
    WebResponse response;
};

struct Pool {
    std::uint64_t nextId = 1;
    std::deque<Job> pending;
    struct Running {
        emscripten_fetch_t* fetch = nullptr;
        std::size_t maxBodyBytes = 0;
    };
    std::unordered_map<std::uint64_t, Running> running;
    std::deque<Done> done;
    std::unordered_map<std::uint64_t, WebRequest::Callback> callbacks;
    std::chrono::milliseconds connectTimeout = kDefaultTimeout;
    std::chrono::milliseconds readTimeout = kDefaultTimeout;
};

Pool& pool() {
    static Pool p;
    return p;
}

void StartMore();

std::uint64_t IdOf(emscripten_fetch_t* f) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(f->userData));
}

void Finished(emscripten_fetch_t* f) {
    Pool& p = pool();
    const std::uint64_t id = IdOf(f);
    auto it = p.running.find(id);
    if (it == p.running.end()) { // cancelled or shut down: nobody waits for it
        emscripten_fetch_close(f);
        return;
    }
    const std::size_t cap = it->second.maxBodyBytes;
    p.running.erase(it);
    WebResponse r;
    r.status = f->status;
    if (f->status == 0) {
        r.error = "no answer";
    } else if (static_cast<std::size_t>(f->numBytes) > cap) {
        r.error = "body too large";
    } else if (f->status < 200 || f->status > 299) {
        r.error = "HTTP status " + std::to_string(f->status);
    } else {
        r.body.assign(f->data, static_cast<std::size_t>(f->numBytes));
        r.ok = true;
    }
    emscripten_fetch_close(f);
    p.done.push_back({id, std::move(r)});
    StartMore();
}

void StartMore() {
    Pool& p = pool();
    while (!p.pending.empty() && p.running.size() < static_cast<std::size_t>(WebRequest::kMaxInFlight)) {
        Job job = std::move(p.pending.front());
        p.pending.pop_front();
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        auto timeout = p.connectTimeout + p.readTimeout;
        if (job.limits.deadline.count() > 0) timeout = std::min(timeout, job.limits.deadline);
        attr.timeoutMSecs = static_cast<unsigned long>(timeout.count());
        attr.userData = reinterpret_cast<void*>(static_cast<std::uintptr_t>(job.id));
        attr.onsuccess = Finished;
        attr.onerror = Finished;
        emscripten_fetch_t* f = emscripten_fetch(&attr, job.url.c_str());
        if (f) p.running.emplace(job.id, Pool::Running{f, job.limits.maxBodyBytes});
    }
}

} // namespace

std::uint64_t WebRequest::Get(std::string url, Callback onDone) {
    return Get(std::move(url), Limits{}, std::move(onDone));
}

std::uint64_t WebRequest::Get(std::string url, const Limits& limits, Callback onDone) {
    Pool& p = pool();
    const std::uint64_t id = p.nextId++;
    p.callbacks.emplace(id, std::move(onDone));
    if (!ParseWebUrl(url)) {
        WebResponse bad;
        bad.error = "bad url";
        p.done.push_back({id, std::move(bad)});
        return id;
    }
    p.pending.push_back({id, std::move(url), limits});
    StartMore();
    return id;
}

void WebRequest::Poll() {
    Pool& p = pool();
    // Only what is already finished: a callback that starts new requests cannot keep this loop going.
    for (std::size_t count = p.done.size(); count > 0 && !p.done.empty(); --count) {
        Done item = std::move(p.done.front());
        p.done.pop_front();
        auto it = p.callbacks.find(item.id);
        if (it == p.callbacks.end()) continue; // cancelled
        Callback callback = std::move(it->second);
        p.callbacks.erase(it);
        if (!item.response.ok)
            log::Warn("web request {} failed: {} (status {})", item.id, item.response.error,
                      item.response.status);
        if (callback) callback(item.response);
    }
}

bool WebRequest::Cancel(std::uint64_t id) {
    Pool& p = pool();
    if (p.callbacks.erase(id) == 0) return false;
    for (auto it = p.pending.begin(); it != p.pending.end(); ++it) {
        if (it->id == id) {
            p.pending.erase(it);
            return true;
        }
    }
    if (auto it = p.running.find(id); it != p.running.end()) {
        emscripten_fetch_t* f = it->second.fetch;
        p.running.erase(it);
        emscripten_fetch_close(f); // aborts it; its handlers no longer run
        StartMore();
    }
    return true;
}

std::size_t WebRequest::Outstanding() {
    return pool().pending.size() + pool().running.size();
}

// A page cannot block: the answers arrive between frames.
bool WebRequest::WaitIdle(std::chrono::milliseconds) {
    return Outstanding() == 0;
}

void WebRequest::SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds read) {
    pool().connectTimeout = connect;
    pool().readTimeout = read;
}

void WebRequest::Shutdown() {
    Pool& p = pool();
    p.pending.clear();
    auto running = std::move(p.running);
    p.running.clear();
    for (auto& [id, run] : running)
        emscripten_fetch_close(run.fetch);
    p.done.clear();
    p.callbacks.clear();
}

} // namespace engine
#endif
