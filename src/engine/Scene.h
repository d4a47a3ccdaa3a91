#pragma once
// A loaded scene: owns its objects and runs one frame of them.
//
// Order of one frame (Scene::Tick, after Time::Advance and the input sample):
//   1. Start of every component that is enabled, active and not started yet (creation order);
//      components created during this phase start in the next frame.
//   2. Update of every started, enabled, active component, in creation order. Only those with
//      per-frame work are visited: a component leaves the frame lists while it is switched off, its
//      object is out of the hierarchy or it sleeps, and takes its place again when that ends (one
//      switched on during the phase still runs in it when it comes after the one running).
//   3. Routines and delayed calls whose wait has elapsed, in the order they were started.
//   4. Iso-world trigger reports, then 2D physics step and its reports.
//   5. UI pointer events (press, release, click, drag) from this frame's input.
//   6. LateUpdate, in creation order.
//   7. Objects destroyed during the frame are released.
// Drawing happens after Tick, outside the scene.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class IsoWorld;
class Physics2D;
class UiEvents;

// A template to copy: builds a fresh object tree in a scene (under `parent`, may be null).
using Prefab = std::function<GameObject&(Scene& scene, GameObject* parent)>;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    // While a scene is being built, Awake/OnEnable are held back until FinishBuild, so that every
    // builder reference is in place before any component wakes.
    void BeginBuild() { building_ = true; }
    void FinishBuild();
    bool building() const { return building_; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    // Deferred to the end of the frame; OnDisable/OnDestroy run now.
    void Destroy(GameObject& object);

    // Moves a root object (with its children) into another scene, keeping it alive. Its routines and
    // delayed calls go with it under the same ids, and so do its iso and 2D physics registrations.
    void MoveRootTo(GameObject& object, Scene& target);

    const std::vector<GameObject*>& roots() const { return roots_; }
    // First object with that name, active in the hierarchy, searched depth-first; "A/B" paths too.
    GameObject* Find(std::string_view name) const;
    // Same, including inactive objects.
    GameObject* FindAny(std::string_view name) const;
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const;

    void Tick();
    // The scene's own time: the frame steps of every frame it ran (a frozen scene's clock stands).
    std::int64_t tickedUs() const { return tickedUs_; }
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    IsoWorld& iso() { return *iso_; }
    Physics2D& physics() { return *physics_; }
    UiEvents& ui() { return *ui_; }

    // --- engine internals used by GameObject and Component ---
    void OnAdded(Component& c);
    void Activate(GameObject& root);   // object became active in the hierarchy
    void Deactivate(GameObject& root); // object left the active hierarchy
    std::uint64_t StartRoutine(Component& owner, Routine routine);
    std::uint64_t StartCall(Component& owner, std::function<void()> call, float delay, float repeat);
    void StopRoutine(std::uint64_t id);
    void StopRoutinesOf(const Component& owner);
    // Moves every waiting routine and delayed call later by `us`: the time the scene stood still.
    void DelaySchedule(std::int64_t us);
    bool RoutineAlive(std::uint64_t id) const;
    void ForEachComponent(const std::function<void(Component&)>& fn) const;
    std::size_t ObjectCount() const { return objects_.size(); }

private:
    friend class GameObject;
    struct Task {
        std::uint64_t id;
        Component* owner;
        Routine::Handle handle;     // a coroutine, or
        std::function<void()> call; // a delayed / repeated call
        std::int64_t dueUs = 0;
        std::int64_t repeatUs = -1;
        bool dead = false;
        bool running = false;
    };

    void Wake(GameObject& object);
    void DisableTree(GameObject& object);
    void EnableTree(GameObject& object);
    void DestroyTree(GameObject& object);
    void RunTasks();
    // When the task may next be due (a frame wait: at once); ignores whether it is alive.
    static std::int64_t DueUs(const Task& t);
    void ReleaseDestroyed();
    void RunStarts();
    // A started component takes (or keeps) its place in the frame lists it has work for.
    void Joined(Component& c);

public:
    // Puts a component that has not started on the start list (again: it left it while switched off).
    void QueueStart(Component& c);
    // A started component became able to run again (switched on, back in the hierarchy, woken).
    void Relist(Component& c) {
        if (c.started_) Joined(c);
    }

private:
    // One of the per-frame lists (Update, LateUpdate): the components that run in that phase, in
    // creation order. Entries that can no longer run are dropped at the end of the phase; `cursor`
    // keeps the phase walking the right entries while components join or leave during it.
    struct FrameList {
        explicit FrameList(bool Component::*listedFlag) : listed(listedFlag) {}
        std::vector<Component*> items;
        bool Component::*listed; // the component's own mark of being on this list
        std::size_t next = 0;    // while walking: the entry that runs next
        bool walking = false;
        void Insert(Component& c);
        void Remove(Component& c);
    };
    template <void (Component::*Run)(), bool (Component::*Wants)() const> void RunPhase(FrameList& list);
    void Resume(Task& t);
    GameObject* FindIn(const std::vector<GameObject*>& list, std::string_view name, bool activeOnly) const;

    std::string name_;
    bool building_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_; // creation order
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;   // creation order (Update order)
    std::vector<Component*> pendingStart_; // not started yet, creation order
    FrameList updateList_{&Component::inUpdateList_}, lateList_{&Component::inLateList_};
    std::vector<GameObject*> pendingRelease_;
    std::vector<std::unique_ptr<Task>> tasks_; // a slot is null once its task moved to another scene
    // Shared by every scene, so that an id stays unique when its routine moves with its object.
    static inline std::uint64_t nextTaskId_ = 1;
    std::uint64_t nextOrder_ = 1;
    bool componentsDirty_ = false;
    std::int64_t tickedUs_ = 0;
    // No task is due before this time, so the routine phase has nothing to look at until then;
    // 0 (or time set back) looks at every task again.
    std::int64_t tasksIdleUntilUs_ = 0;
    std::int64_t tasksLookedUs_ = 0;
    std::unique_ptr<IsoWorld> iso_;
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<UiEvents> ui_;
};

template <typename T> T* Scene::FindObjectOfType(bool includeInactive) const {
    for (auto* c : components_) {
        if (auto* t = dynamic_cast<T*>(c)) {
            if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
            if (c->gameObject().destroyed()) continue;
            return t;
        }
    }
    return nullptr;
}

} // namespace engine
