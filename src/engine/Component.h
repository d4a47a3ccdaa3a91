#pragma once
// Base of every behaviour attached to a scene object.
//
// The engine drives the lifecycle through the non-virtual entry points of Scene and GameObject and
// calls the protected hooks below; an override never has to call its base. Order for one component:
// Awake (once, when its object is first active in the hierarchy) → OnEnable → Start (once, in the
// start phase of the next frame) → Update every frame → OnDisable / OnEnable as it is switched →
// OnDestroy. See Scene.h for the order of one frame.
#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class GameObject;
class Scene;
class Transform;
class IsoCollider;
class Collider2D;
struct Collision2D;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <typename T> T* GetComponent() const;

    // Starts a routine owned by this component: it runs now up to its first wait. Returns an id for
    // StopCoroutine, or 0 when the object is inactive (then nothing runs, as a deactivated owner
    // cannot hold routines).
    std::uint64_t StartCoroutine(Routine routine);
    void StopCoroutine(std::uint64_t id);
    void StopAllCoroutines();
    bool IsRunning(std::uint64_t id) const;

    // A delayed call of an operation, and a repeated one (first call after `delay`).
    std::uint64_t Invoke(std::function<void()> call, float delay);
    std::uint64_t InvokeRepeating(std::function<void()> call, float delay, float repeatRate);

    // Engine-facing dispatch of trigger and collision reports.
    void SendIsoTriggerEnter(IsoCollider& other) { OnIsoTriggerEnter(other); }
    void SendIsoTriggerExit(IsoCollider& other) { OnIsoTriggerExit(other); }
    void SendTriggerEnter2D(Collider2D& other) { OnTriggerEnter2D(other); }
    void SendTriggerExit2D(Collider2D& other) { OnTriggerExit2D(other); }
    void SendCollisionEnter2D(const Collision2D& c) { OnCollisionEnter2D(c); }
    void SendApplicationPause(bool paused) { OnApplicationPause(paused); }
    void SendApplicationQuit() { OnApplicationQuit(); }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions mark the component as having no per-frame work, so the frame loop stops
    // visiting it; an override that does not call them keeps being called.
    virtual void Update() { updates_ = false; }
    virtual void LateUpdate() { lateUpdates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnIsoTriggerEnter(IsoCollider& /*other*/) {}
    virtual void OnIsoTriggerExit(IsoCollider& /*other*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}

    // A component with nothing to do for a while leaves the frame's Update and LateUpdate phases
    // until it is woken: the frame loop then costs it nothing. Waking during a phase still runs it in
    // that phase when it comes after the component that woke it, as it would have run had it stayed.
    void SleepUpdate() { asleep_ = true; }
    void WakeUpdate();

private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner_ = nullptr;
    std::uint64_t order_ = 0; // creation order across the scene: the Update order
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enabledCalled_ = false; // OnEnable delivered and not yet matched by OnDisable
    bool updates_ = true;
    bool queued_ = false; // waiting in the scene's start list
    bool lateUpdates_ = true;
    bool asleep_ = false;       // SleepUpdate: off the frame phases until WakeUpdate
    bool inUpdateList_ = false; // on the scene's frame lists
    bool inLateList_ = false;

    // Whether the frame phases have work for it now.
    bool WantsUpdate() const;
    bool WantsLateUpdate() const;
};

} // namespace engine

#include "engine/GameObject.h"

namespace engine {
template <typename T> T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
inline bool Component::WantsUpdate() const {
    return updates_ && !asleep_ && started_ && enabled_ && !destroyed_ && owner_->activeInHierarchy();
}
inline bool Component::WantsLateUpdate() const {
    return lateUpdates_ && !asleep_ && started_ && enabled_ && !destroyed_ && owner_->activeInHierarchy();
}
} // namespace engine
