#pragma once
// Scenes by name, built by registered builders. Loading one scene unloads the other; objects handed
// to DontDestroyOnLoad live in a persistent scene that runs every frame before the active one.
// A load asked for during a frame happens at the end of that frame.
#include "engine/Scene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Build index = registration order.
    static void Register(std::string name, Builder builder);
    static void ClearRegistry();
    static const std::vector<std::string>& SceneNames();

    static void LoadScene(std::string_view name); // at the end of the current frame
    static void LoadScene(int buildIndex);
    // Builds now; an engine::AssetError from a builder or an Awake propagates to the caller.
    static void LoadNow(std::string_view name);
    static void UnloadAll();

    static Scene* active();
    static Scene& persistent();
    // The persistent scene if it exists; unlike persistent(), never makes it.
    static Scene* persistentIfMade();
    static void DontDestroyOnLoad(GameObject& root);
    static GameObject* Find(std::string_view name); // active scene first, then the persistent one

    // One frame of the whole game: time and clock move by dtUs, both scenes tick, loads apply,
    // the input edges of the frame are cleared, and the frame's save writes are committed.
    static void Frame(std::int64_t dtUs);
    // Work polled once per frame on the game thread before the scenes run (finished web requests).
    static void AddFrameService(std::function<void()> service);
    // While frozen the active scene does not run (a full-window video covers it, as a phone pauses the
    // game); the persistent scene runs on.
    static void FreezeActive(bool frozen);
    static bool activeFrozen();
    static void Pause(bool paused);
    // Between a pause and the next resume.
    static bool paused();
    static void Quit();
};

} // namespace engine
