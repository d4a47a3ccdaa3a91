#pragma once
// A scene object: name, tag, layer, active flag, ordered children, a transform and its components
// (owned in insertion order, found by type). Objects are created and destroyed through their Scene;
// a destroyed object stays valid until the end of the frame.
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return inHierarchy_; }
    void SetActive(bool on);
    bool destroyed() const { return destroyed_; }

    GameObject* parent() const { return parent_; }
    // Re-parents keeping the local position; index -1 appends as the last child.
    void SetParent(GameObject* newParent, int index = -1);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int i) const;
    const std::vector<GameObject*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    // A direct child by name, or a path "A/B/C" below this object (inactive ones included).
    GameObject* Find(std::string_view path) const;
    bool IsChildOf(const GameObject& ancestor) const;

    template <typename T, typename... Args> T* AddComponent(Args&&... args);
    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> c);
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
    // Recomputes the cached hierarchy flag of this object and everything below it.
    void RefreshHierarchy();

    Scene* scene_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool inHierarchy_ = true; // cached: self and every parent active, not destroyed
    bool destroyed_ = false;
};

template <typename T, typename... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
}

template <typename T> T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T> void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeSelf_) return;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* child : children_)
        child->CollectInChildren(out, includeInactive);
}

template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found.empty() ? nullptr : found.front();
}

template <typename T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
}

} // namespace engine
