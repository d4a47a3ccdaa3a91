#pragma once
// The simulated services' answers: posted from any thread, run on the game thread in the order they
// were posted when the service empties its mailbox once a frame.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine::simulated {

class Mailbox {
public:
    void Post(std::function<void()> event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }
    // Runs what was posted before the call; what those runs post waits for the next call.
    void Deliver() {
        std::vector<std::function<void()>> events;
        {
            std::lock_guard lock(mutex_);
            events.swap(events_);
        }
        for (auto& e : events)
            e();
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        events_.clear();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> events_;
};

} // namespace engine::simulated
