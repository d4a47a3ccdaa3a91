#include "engine/Scene.h"

#include "engine/Component.h"
#include "engine/IsoWorld.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/ui/UiEvents.h"

#include <algorithm>
#include <cstdint>

namespace engine {

Scene::Scene(std::string name)
    : name_(std::move(name)), iso_(std::make_unique<IsoWorld>()), physics_(std::make_unique<Physics2D>()),
      ui_(std::make_unique<UiEvents>(*this)) {}

Scene::~Scene() {
    // Tear down as a scene unload does: every live object is disabled and destroyed, children first
    // handled by DestroyTree. Routines die with their owners.
    std::vector<GameObject*> roots = roots_;
    for (auto* r : roots)
        Destroy(*r);
    for (auto& t : tasks_)
        if (t && t->handle) t->handle.destroy();
    tasks_.clear();
}

void Scene::FinishBuild() {
    // Cleared before the loop, so a component added by some Awake wakes at once through OnAdded.
    // The loop may reach its object again, but the awoken_ and enabledCalled_ flags keep the calls
    // from repeating.
    building_ = false;
    // Wake in creation order of objects so that a store created first wakes first.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o->destroyed() && o->activeInHierarchy()) Wake(*o);
    }
}

GameObject& Scene::CreateObject(std::string objectName, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(objectName)));
    GameObject& o = *objects_.back();
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        o.RefreshHierarchy();
    } else {
        roots_.push_back(&o);
    }
    return o;
}

GameObject& Scene::Instantiate(const Prefab& prefab, GameObject* parent) {
    // The prefab builds with wake-up held back, then the new tree wakes as one piece.
    bool wasBuilding = building_;
    building_ = true;
    GameObject& made = prefab(*this, parent);
    // Restores the old value instead of clearing it, so prefabs can nest: an inner Instantiate
    // finds building_ already true and leaves the waking to the outer one, or to FinishBuild.
    building_ = wasBuilding;
    if (!building_ && made.activeInHierarchy()) Activate(made);
    return made;
}

void Scene::OnAdded(Component& c) {
    // Numbers grow in order of creation and decide the order of Start, Update and LateUpdate.
    c.order_ = nextOrder_++;
    components_.push_back(&c);
    QueueStart(c);
    if (!building_ && c.gameObject().activeInHierarchy()) Wake(c.gameObject());
}

void Scene::Wake(GameObject& object) {
    auto& comps = object.components_;
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->destroyed_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (object.destroyed() || !object.activeInHierarchy()) return; // Awake may switch it off
        if (c->enabled_ && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->OnEnable();
        }
        if (!c->started_)
            QueueStart(*c);
        else
            Joined(*c); // back in the hierarchy: it runs in the frame again
    }
}

void Scene::Activate(GameObject& root) {
    EnableTree(root);
}

void Scene::EnableTree(GameObject& object) {
    if (!object.activeSelf_ || object.destroyed_) return;
    Wake(object);
    // Handlers may move or switch off objects, so this walks a copy and checks before each child
    // that it still belongs here and that this object is still active.
    std::vector<GameObject*> kids = object.children_;
    for (auto* k : kids)
        if (k->parent_ == &object && object.activeInHierarchy()) EnableTree(*k);
}

void Scene::Deactivate(GameObject& root) {
    // root itself is already marked inactive; its subtree was active until now.
    for (auto& c : root.components_) {
        // Pairs each OnDisable with an earlier OnEnable; clearing the flag lets OnEnable run again
        // on the next activation. Routines stop even if the component itself was disabled.
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        StopRoutinesOf(*c);
    }
    // A child that is switched off itself got its OnDisable at that time, so its branch is passed
    // over.
    std::vector<GameObject*> kids = root.children_;
    for (auto* k : kids)
        if (k->activeSelf_) DisableTree(*k);
}

void Scene::DisableTree(GameObject& object) {
    Deactivate(object);
}

// For an active parent with an active child the order is OnDisable on the parent, OnDisable on the
// child, OnDestroy on the child, OnDestroy on the parent. A second call on the same object does
// nothing.
void Scene::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    if (object.activeInHierarchy()) {
        object.activeSelf_ = false; // so that handlers see it going
        object.RefreshHierarchy();
        Deactivate(object);
    }
    DestroyTree(object);
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    list.erase(std::remove(list.begin(), list.end(), &object), list.end());
    object.parent_ = nullptr;
}

void Scene::DestroyTree(GameObject& object) {
    std::vector<GameObject*> kids = object.children_;
    for (auto* k : kids)
        DestroyTree(*k);
    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        StopRoutinesOf(*c);
        // A component that never woke gets no OnDestroy, so OnDestroy can rely on Awake having
        // been called.
        if (c->awoken_) c->OnDestroy();
        c->destroyed_ = true;
    }
    object.destroyed_ = true;
    object.inHierarchy_ = false;
    componentsDirty_ = true;
}

void Scene::MoveRootTo(GameObject& object, Scene& target) {
    if (object.parent_ || &target == this) return;
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
    target.roots_.push_back(&object);
    std::vector<GameObject*> tree{&object};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (auto* k : tree[i]->children_)
            tree.push_back(k);
    for (auto* o : tree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
        if (it == objects_.end()) continue;
        target.objects_.push_back(std::move(*it));
        objects_.erase(it);
        // Leave this scene's worlds before the scene pointer changes, then join the target's.
        iso_->Transfer(*o, *target.iso_);
        physics_->Transfer(*o, *target.physics_);
        o->scene_ = &target;
        for (auto& c : o->components_) {
            Component* raw = c.get();
            for (auto* list : {&components_, &pendingStart_})
                std::erase(*list, raw);
            updateList_.Remove(*raw);
            lateList_.Remove(*raw);
            c->order_ = target.nextOrder_++;
            target.components_.push_back(raw);
            if (raw->started_) {
                target.Joined(*raw);
            } else {
                raw->queued_ = false;
                target.QueueStart(*raw);
            }
            // Ids are shared by all scenes, so a routine keeps its id. The emptied slots are dropped
            // by the task sweep: this may run from inside one of these routines.
            for (auto& t : tasks_)
                if (t && t->owner == raw) target.tasks_.push_back(std::move(t));
            target.tasksIdleUntilUs_ = 0;
        }
    }
    componentsDirty_ = true;
}

// Searches depth first: an object, then its whole subtree, then its next sibling. With activeOnly,
// a switched-off object hides everything below it.
GameObject* Scene::FindIn(const std::vector<GameObject*>& list, std::string_view target,
                          bool activeOnly) const {
    for (auto* o : list) {
        if (o->destroyed_ || (activeOnly && !o->activeSelf_)) continue;
        if (o->name == target) return o;
        if (auto* f = FindIn(o->children_, target, activeOnly)) return f;
    }
    return nullptr;
}

GameObject* Scene::Find(std::string_view target) const {
    auto slash = target.find('/');
    if (slash == std::string_view::npos) return FindIn(roots_, target, true);
    // "Board/Tile/Icon" splits into the head "Board", which may sit at any depth, and the rest
    // "Tile/Icon", which is looked up below the first head found.
    GameObject* head = FindIn(roots_, target.substr(0, slash), true);
    GameObject* found = head ? head->Find(target.substr(slash + 1)) : nullptr;
    return found && found->activeInHierarchy() ? found : nullptr;
}

GameObject* Scene::FindAny(std::string_view target) const {
    auto slash = target.find('/');
    if (slash == std::string_view::npos) return FindIn(roots_, target, false);
    GameObject* head = FindIn(roots_, target.substr(0, slash), false);
    return head ? head->Find(target.substr(slash + 1)) : nullptr;
}

void Scene::ForEachComponent(const std::function<void(Component&)>& fn) const {
    std::size_t n = components_.size();
    // Components added by fn are not visited; the second test guards against a list that got
    // shorter.
    for (std::size_t i = 0; i < n && i < components_.size(); ++i)
        if (!components_[i]->destroyed_) fn(*components_[i]);
}

// --- routines and delayed calls ---

std::uint64_t Scene::StartRoutine(Component& owner, Routine routine) {
    if (!owner.gameObject().activeInHierarchy() || owner.destroyed_) {
        log::Warn("routine not started: '{}' is inactive", owner.gameObject().name);
        return 0;
    }
    auto task = std::make_unique<Task>();
    task->id = nextTaskId_++;
    task->owner = &owner;
    task->handle = routine.Release();
    Task& t = *task;
    tasks_.push_back(std::move(task));
    std::uint64_t id = t.id;
    Resume(t); // runs up to its first wait now
    tasksIdleUntilUs_ = std::min(tasksIdleUntilUs_, DueUs(t));
    return id;
}

std::uint64_t Scene::StartCall(Component& owner, std::function<void()> call, float delay, float repeat) {
    if (!owner.gameObject().activeInHierarchy() || owner.destroyed_) return 0;
    auto task = std::make_unique<Task>();
    task->id = nextTaskId_++;
    task->owner = &owner;
    task->call = std::move(call);
    task->dueUs = Time::NowUs() + static_cast<std::int64_t>(static_cast<double>(delay) * 1e6 + 0.5);
    task->repeatUs = repeat < 0 ? -1 : static_cast<std::int64_t>(static_cast<double>(repeat) * 1e6 + 0.5);
    tasksIdleUntilUs_ = std::min(tasksIdleUntilUs_, task->dueUs);
    tasks_.push_back(std::move(task));
    return tasks_.back()->id;
}

void Scene::Resume(Task& t) {
    if (t.dead) return;
    t.running = true;
    if (t.handle) {
        auto& p = t.handle.promise();
        // A timed wait hands its due time to the next wait, so repeated waits keep their beat.
        p.scheduleUs = p.timed ? p.resumeAtUs : -1;
        t.handle.resume();
        if (t.handle.done()) t.dead = true;
    } else {
        t.call();
        if (!t.dead) {
            if (t.repeatUs < 0)
                t.dead = true;
            else
                t.dueUs += std::max<std::int64_t>(t.repeatUs, 1);
        }
    }
    t.running = false;
}

void Scene::StopRoutine(std::uint64_t id) {
    for (auto& t : tasks_)
        if (t && t->id == id && !t->dead) {
            t->dead = true;
            tasksIdleUntilUs_ = 0; // its frame is freed in this frame's routine phase
        }
}

void Scene::DelaySchedule(std::int64_t us) {
    for (auto& t : tasks_) {
        if (t->handle)
            t->handle.promise().resumeAtUs += us;
        else
            t->dueUs += us;
    }
}

void Scene::StopRoutinesOf(const Component& owner) {
    for (auto& t : tasks_)
        if (t && t->owner == &owner && !t->dead) {
            t->dead = true;
            tasksIdleUntilUs_ = 0;
        }
}

bool Scene::RoutineAlive(std::uint64_t id) const {
    for (auto& t : tasks_)
        if (t && t->id == id) return !t->dead;
    return false;
}

std::int64_t Scene::DueUs(const Task& t) {
    if (!t.handle) return t.dueUs;
    const auto& p = t.handle.promise();
    return p.resumeAfterFrame >= 0 ? 0 : p.resumeAtUs;
}

void Scene::RunTasks() {
    // Most frames nothing waits out its time (the income loops wake once a second): the tasks are
    // not visited until the earliest of them is due.
    const std::int64_t now = Time::NowUs();
    if (now < tasksIdleUntilUs_ && now >= tasksLookedUs_) return;
    tasksLookedUs_ = now;
    std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n && i < tasks_.size(); ++i) {
        if (!tasks_[i]) continue; // moved to another scene with its owner
        Task& t = *tasks_[i];
        if (t.dead) continue;
        bool due;
        if (t.handle) {
            auto& p = t.handle.promise();
            due = p.resumeAfterFrame >= 0 ? Time::frameCount() > p.resumeAfterFrame
                                          : Time::NowUs() >= p.resumeAtUs;
        } else {
            due = Time::NowUs() >= t.dueUs;
        }
        if (due) Resume(t);
    }
    // Drop finished tasks; their frames are freed here, never while running.
    std::erase_if(tasks_, [](const std::unique_ptr<Task>& t) {
        if (!t) return true;
        if (!t->dead || t->running) return false;
        if (t->handle) t->handle.destroy();
        return true;
    });
    std::int64_t idleUntil = INT64_MAX;
    for (const auto& t : tasks_)
        if (t && !t->dead) idleUntil = std::min(idleUntil, DueUs(*t));
    tasksIdleUntilUs_ = idleUntil;
}

// --- the frame ---

void Scene::FrameList::Insert(Component& c) {
    if (c.*listed) return;
    c.*listed = true;
    auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    auto at = std::upper_bound(items.begin(), items.end(), &c, byOrder);
    if (walking && static_cast<std::size_t>(at - items.begin()) < next) ++next; // joined behind the walk
    items.insert(at, &c);
}

void Scene::FrameList::Remove(Component& c) {
    if (!(c.*listed)) return;
    c.*listed = false;
    auto at = std::find(items.begin(), items.end(), &c);
    if (at == items.end()) return;
    if (walking && static_cast<std::size_t>(at - items.begin()) < next) --next;
    items.erase(at);
}

void Scene::Joined(Component& c) {
    if (c.WantsUpdate()) updateList_.Insert(c);
    if (c.WantsLateUpdate()) lateList_.Insert(c);
}

void Scene::QueueStart(Component& c) {
    if (c.queued_ || c.started_ || c.destroyed_) return;
    c.queued_ = true;
    pendingStart_.push_back(&c);
}

void Scene::RunStarts() {
    if (pendingStart_.empty()) return;
    auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    // A component queued again after being switched off keeps its old number but lands at the end,
    // so the list may be out of order.
    if (!std::is_sorted(pendingStart_.begin(), pendingStart_.end(), byOrder))
        std::sort(pendingStart_.begin(), pendingStart_.end(), byOrder);
    // Components created by a Start land on the list again and start in the next frame. One that is
    // switched off leaves the list; waking or enabling it queues it again.
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
        c->queued_ = false;
        if (c->destroyed_ || c->started_ || !c->awoken_ || !c->enabled_ ||
            !c->gameObject().activeInHierarchy())
            continue;
        // Set before the call, so that nothing done inside Start can queue the component again.
        c->started_ = true;
        c->Start();
        if (!c->destroyed_) Joined(*c);
    }
}

template <void (Component::*Run)(), bool (Component::*Wants)() const> void Scene::RunPhase(FrameList& list) {
    // Components made or moved here during the phase have later numbers: they wait for the next frame.
    const std::uint64_t last = nextOrder_ - 1;
    bool drop = false;
    list.walking = true;
    for (list.next = 0; list.next < list.items.size();) {
        Component* c = list.items[list.next++];
        if (c->order_ > last) break;
        // The entries live all over the heap: ask for the next ones' memory while this one runs.
        if (list.next + 1 < list.items.size()) __builtin_prefetch(list.items[list.next + 1]);
        if (list.next < list.items.size()) __builtin_prefetch(list.items[list.next]->owner_);
        if ((c->*Wants)()) (c->*Run)();
        drop = drop || !(c->*Wants)();
    }
    list.walking = false;
    if (!drop) return;
    std::erase_if(list.items, [&list](Component* c) {
        if ((c->*Wants)()) return false;
        c->*list.listed = false;
        return true;
    });
}

void Scene::Tick() {
    tickedUs_ += Time::DeltaUs();
    RunStarts();
    RunPhase<&Component::Update, &Component::WantsUpdate>(updateList_);
    RunTasks();
    iso_->Step();
    physics_->Step(Time::deltaTime());
    ui_->Dispatch();
    RunPhase<&Component::LateUpdate, &Component::WantsLateUpdate>(lateList_);
    ReleaseDestroyed();
}

void Scene::ReleaseDestroyed() {
    if (!componentsDirty_) return;
    componentsDirty_ = false;
    auto gone = [](Component* c) { return c->destroyed_; };
    std::erase_if(components_, gone);
    std::erase_if(pendingStart_, gone);
    for (auto* list : {&updateList_, &lateList_})
        std::erase_if(list->items, gone);
    std::erase_if(tasks_, [](const std::unique_ptr<Task>& t) {
        if (!t) return true;
        if (!t->owner->destroyed_ || t->running) return false;
        if (t->handle) t->handle.destroy();
        return true;
    });
    iso_->Forget();
    physics_->Forget();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed(); });
}

void Scene::BroadcastPause(bool paused) {
    ForEachComponent([&](Component& c) {
        if (c.awoken_ && c.gameObject().activeInHierarchy()) c.SendApplicationPause(paused);
    });
}

// Unlike the pause, this also reaches components on inactive objects, provided they have woken
// once.
void Scene::BroadcastQuit() {
    ForEachComponent([&](Component& c) {
        if (c.awoken_) c.SendApplicationQuit();
    });
}

} // namespace engine
