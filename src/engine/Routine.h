#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine TileSavePosition::NewTreeInstantiate_Delay() {
//       co_await Wait(0.2f);      // game time; resumed between frames
//       ...
//   }
//
// A routine handed to Component::StartCoroutine runs at once up to its first co_await, then is
// resumed by the scene in the routine phase of the frame in which its wait has elapsed, in the order
// the routines were started. It ends when its body returns, when it is stopped, or when its owner's
// object leaves the active hierarchy or is destroyed.
//
// A wait that follows a finished wait counts from the moment the first one was due, not from the
// frame that noticed it: a `while (true) { pay(); co_await Wait(1); }` loop keeps a one-second beat
// on average at any frame rate instead of losing the overshoot of every frame.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace engine::coro
#else
// A standard library that still keeps coroutines under experimental (the browser's).
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace engine::coro
#endif
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Routine {
public:
    struct promise_type {
        std::int64_t resumeAtUs = 0;        // resume on the first routine phase at or after this time
        std::int64_t resumeAfterFrame = -1; // or after this frame number (wait a frame)
        bool timed = false;                 // suspended in a Wait (not the start, not NextFrame)
        std::int64_t scheduleUs = -1;       // while resumed by a timed wait: when it was due
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// co_await Wait(seconds): game-time seconds (scaled frame time).
struct WaitAwaiter {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitAwaiter Wait(float seconds) {
    return WaitAwaiter{seconds};
}

// co_await NextFrame(): resume in the next frame's routine phase.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline NextFrameAwaiter NextFrame() {
    return {};
}

} // namespace engine
