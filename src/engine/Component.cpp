#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (on == enabled_ || destroyed_) return;
    enabled_ = on;
    if (!awoken_ || !owner_->activeInHierarchy()) return;
    if (on && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
        scene().QueueStart(*this);
        scene().Relist(*this);
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

void Component::WakeUpdate() {
    if (!asleep_) return;
    asleep_ = false;
    if (owner_) scene().Relist(*this);
}

std::uint64_t Component::StartCoroutine(Routine routine) {
    return scene().StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(std::uint64_t id) {
    scene().StopRoutine(id);
}
void Component::StopAllCoroutines() {
    scene().StopRoutinesOf(*this);
}
bool Component::IsRunning(std::uint64_t id) const {
    return scene().RoutineAlive(id);
}

std::uint64_t Component::Invoke(std::function<void()> call, float delay) {
    return scene().StartCall(*this, std::move(call), delay, -1);
}

std::uint64_t Component::InvokeRepeating(std::function<void()> call, float delay, float repeatRate) {
    // A negative rate becomes 0, because Invoke passes -1 to mean a single call.
    return scene().StartCall(*this, std::move(call), delay, repeatRate < 0 ? 0 : repeatRate);
}

// --- Routine awaiters ---

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing recovers the exception's type for the log. It goes no further, so a failing
        // routine doesn't throw into whoever resumed it.
        throw;
    } catch (const std::exception& e) {
        log::Error("routine ended by an error: {}", e.what());
    } catch (...) {
        log::Error("routine ended by an unknown error");
    }
}

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.resumeAfterFrame = -1;
    double us = static_cast<double>(seconds) * 1e6;
    std::int64_t from = p.scheduleUs >= 0 ? p.scheduleUs : Time::NowUs();
    p.scheduleUs = -1;
    p.timed = true;
    p.resumeAtUs = from + (us > 0 ? static_cast<std::int64_t>(us + 0.5) : 0);
}

void NextFrameAwaiter::await_suspend(Routine::Handle h) const noexcept {
    h.promise().scheduleUs = -1;
    h.promise().timed = false;
    h.promise().resumeAfterFrame = Time::frameCount();
}

} // namespace engine
