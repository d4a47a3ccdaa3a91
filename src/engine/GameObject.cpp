/*
 * Keeps the tree of scene objects, their active state and their transforms. Each object caches
 * whether it is active in the hierarchy; SetActive and SetParent refresh that flag through the
 * subtree, then tell the scene only if this object's own result changed. Transforms store local
 * values, and world values are worked out by walking up the parents on every call.
 */
#include "engine/GameObject.h"

#include "engine/Component.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::RefreshHierarchy() {
    // The parent's cached flag is read, so it must be right before its children refresh; hence the
    // top-down recursion.
    inHierarchy_ = !destroyed_ && activeSelf_ && (!parent_ || parent_->inHierarchy_);
    for (auto* c : children_)
        c->RefreshHierarchy();
}

void GameObject::SetActive(bool on) {
    if (on == activeSelf_ || destroyed_) return;
    bool was = activeInHierarchy();
    activeSelf_ = on;
    // The whole subtree is refreshed before the scene is told, so code it runs sees the new state
    // everywhere.
    RefreshHierarchy();
    bool now = activeInHierarchy();
    if (was && !now) scene_->Deactivate(*this);
    if (!was && now) scene_->Activate(*this);
}

void GameObject::SetParent(GameObject* newParent, int index) {
    if (newParent == this || (newParent && newParent->IsChildOf(*this))) return; // no cycles
    bool was = activeInHierarchy();
    auto& fromList = parent_ ? parent_->children_ : scene_->roots_;
    // Removal comes before insertion, so the index counts positions without this object: moving A
    // in [A, B, C] to index 2 gives [B, C, A].
    fromList.erase(std::remove(fromList.begin(), fromList.end(), this), fromList.end());
    parent_ = newParent;
    auto& toList = parent_ ? parent_->children_ : scene_->roots_;
    if (index < 0 || index >= static_cast<int>(toList.size()))
        toList.push_back(this);
    else
        toList.insert(toList.begin() + index, this);
    RefreshHierarchy();
    bool now = activeInHierarchy();
    if (was && !now) scene_->Deactivate(*this);
    if (!was && now) scene_->Activate(*this);
}

GameObject* GameObject::GetChild(int i) const {
    if (i < 0 || i >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<std::size_t>(i)];
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::SetAsLastSibling() {
    // Same parent, so the active state can't change and the scene isn't notified.
    SetParent(parent_, -1);
}

// Follows a slash-separated path one level at a time, taking the first child with each name.
// Inactive children are found too.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto* c : at->children_)
            if (c->name == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and gives null, as does a missing step.
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

// Looks at strict ancestors only: an object is not its own child, which is why SetParent tests
// that case separately.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // The owner must be set before the scene is told, because the component reaches its object and
    // scene through it.
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_->OnAdded(ref);
}

// --- Transform ---

Vec3 Transform::position() const {
    // Carries the point outward through each parent: scale, then rotate, then move. A local (1, 0)
    // under a parent at (5, 0) with scale 2 and rotation 90 becomes (2, 0), (0, 2), then (5, 2).
    Vec3 p = localPosition;
    for (const GameObject* o = owner_->parent(); o; o = o->parent()) {
        const Transform& t = o->transform();
        Vec3 s{p.x * t.localScale.x, p.y * t.localScale.y, p.z * t.localScale.z};
        if (t.rotation != 0) {
            float r = t.rotation * 3.14159265358979f / 180.0f;
            float c = std::cos(r), sn = std::sin(r);
            s = {s.x * c - s.y * sn, s.x * sn + s.y * c, s.z};
        }
        p = t.localPosition + s;
    }
    return p;
}

void Transform::SetPosition(Vec3 world) {
    const GameObject* parent = owner_->parent();
    if (!parent) {
        localPosition = world;
        return;
    }
    const Transform& pt = parent->transform();
    // Works backwards from position(): take off the parent's world position, turn back, then
    // divide by the scale.
    Vec3 d = world - pt.position();
    Vec3 ps = pt.lossyScale();
    // Undo the parents' rotation (summed) and scale.
    float rot = 0;
    for (const GameObject* o = parent; o; o = o->parent())
        rot += o->transform().rotation;
    if (rot != 0) {
        float r = -rot * 3.14159265358979f / 180.0f;
        float c = std::cos(r), sn = std::sin(r);
        d = {d.x * c - d.y * sn, d.x * sn + d.y * c, d.z};
    }
    // An axis with zero scale can't be inverted, so its local value becomes 0 instead of a
    // division by zero.
    localPosition = {ps.x != 0 ? d.x / ps.x : 0, ps.y != 0 ? d.y / ps.y : 0, ps.z != 0 ? d.z / ps.z : 0};
}

Vec3 Transform::lossyScale() const {
    // Multiplies the scales axis by axis and takes no account of rotation.
    Vec3 s = localScale;
    for (const GameObject* o = owner_->parent(); o; o = o->parent()) {
        const Vec3& ps = o->transform().localScale;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

} // namespace engine
