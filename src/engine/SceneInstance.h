#pragma once
// The "static instance" of a scene component: the registered one, else the first found in the active
// scene, else a new object of that name carrying a new one. The slot is the component's own static
// pointer: its Awake registers with RegisterInstance and its OnDestroy clears it with ReleaseInstance,
// so that the next scene is searched again and the slot never points at a destroyed component.
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace engine {

template <typename T> T& SceneInstance(T*& slot, const char* objectName) {
    if (slot) return *slot;
    Scene* scene = SceneManager::active();
    if (scene) {
        if (T* found = scene->FindObjectOfType<T>(true)) return *(slot = found);
    } else {
        scene = &SceneManager::persistent();
    }
    T* made = scene->CreateObject(objectName).AddComponent<T>();
    slot = made;
    return *made;
}

// Awake: the first of its kind registers; a second one leaves the slot to the first.
template <typename T> void RegisterInstance(T*& slot, T* self) {
    if (!slot) slot = self;
}

// OnDestroy: clears the slot if it holds this one.
template <typename T> void ReleaseInstance(T*& slot, T* self) {
    if (slot == self) slot = nullptr;
}

} // namespace engine
