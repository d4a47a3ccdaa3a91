#pragma once
// The "static instance" of a scene component: the registered one, else the first found in the active
// scene, else a new object of that name carrying a new one. The slot is the component's own static
// pointer, which its OnDestroy clears so that the next scene is searched again.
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

} // namespace engine
