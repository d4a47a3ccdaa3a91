#include "engine/SceneManager.h"

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/prefs/MemoryPrefs.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

struct Registry {
    std::vector<std::string> names;
    std::vector<SceneManager::Builder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::optional<std::string> pending;
    std::vector<std::function<void()>> services;
    bool paused = false;
    bool frozen = false;
    std::int64_t frozenSinceUs = 0;
};

Registry& R() {
    static Registry r;
    return r;
}

Prefs*& PrefsSlot() {
    static Prefs* p = nullptr;
    return p;
}

} // namespace

Prefs& PlayerPrefs::store() {
    if (!PrefsSlot()) {
        // A store is always there: tools and tests that forget to open one get memory.
        static MemoryPrefs fallback;
        // Runs whenever the slot is null, so Use(nullptr) leads back to this same fallback.
        PrefsSlot() = &fallback;
    }
    return *PrefsSlot();
}

void PlayerPrefs::Use(Prefs* prefs) {
    PrefsSlot() = prefs;
}

void SceneManager::Register(std::string name, Builder builder) {
    auto& r = R();
    auto it = std::find(r.names.begin(), r.names.end(), name);
    if (it != r.names.end()) {
        // A repeated name swaps the builder but keeps its build index: after A, B, A the order is
        // still A = 0, B = 1.
        r.builders[static_cast<std::size_t>(it - r.names.begin())] = std::move(builder);
        return;
    }
    r.names.push_back(std::move(name));
    r.builders.push_back(std::move(builder));
}

void SceneManager::ClearRegistry() {
    R().names.clear();
    R().builders.clear();
}

const std::vector<std::string>& SceneManager::SceneNames() {
    return R().names;
}

void SceneManager::LoadScene(std::string_view name) {
    // A later request in the same frame replaces this one; the name is looked up only when it is
    // loaded.
    R().pending = std::string(name);
}

void SceneManager::LoadScene(int buildIndex) {
    auto& names = R().names;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) {
        log::Warn("no scene with build index {}", buildIndex);
        return;
    }
    LoadScene(names[static_cast<std::size_t>(buildIndex)]);
}

void SceneManager::LoadNow(std::string_view name) {
    auto& r = R();
    auto it = std::find(r.names.begin(), r.names.end(), name);
    if (it == r.names.end()) {
        log::Warn("no scene named '{}'", name);
        return;
    }
    auto& builder = r.builders[static_cast<std::size_t>(it - r.names.begin())];
    // The old scene's writes are committed before it goes, the new one's Awake writes once it stands.
    PlayerPrefs::store().CommitFrame();
    r.active.reset(); // unload first: components of the old scene release their statics
    auto scene = std::make_unique<Scene>(std::string(name));
    Scene* raw = scene.get();
    r.active = std::move(scene);
    raw->BeginBuild();
    builder(*raw);
    raw->FinishBuild();
    PlayerPrefs::store().CommitFrame();
}

void SceneManager::UnloadAll() {
    R().active.reset();
    R().persistent.reset();
    R().pending.reset();
    R().paused = false;
}

Scene* SceneManager::active() {
    return R().active.get();
}

Scene& SceneManager::persistent() {
    auto& p = R().persistent;
    if (!p) p = std::make_unique<Scene>("DontDestroyOnLoad");
    return *p;
}

Scene* SceneManager::persistentIfMade() {
    return R().persistent.get();
}

void SceneManager::DontDestroyOnLoad(GameObject& root) {
    if (&root.scene() == &persistent()) return;
    root.scene().MoveRootTo(root, persistent());
}

GameObject* SceneManager::Find(std::string_view name) {
    if (auto* a = active())
        if (auto* o = a->Find(name)) return o;
    // Tests the pointer instead of calling persistent(), which would create the scene for a mere
    // lookup.
    return R().persistent ? R().persistent->Find(name) : nullptr;
}

void SceneManager::AddFrameService(std::function<void()> service) {
    R().services.push_back(std::move(service));
}

void SceneManager::Frame(std::int64_t dtUs) {
    Time::Advance(dtUs);
    Clock::Current().Advance(dtUs);
    for (auto& service : R().services)
        service();
    if (R().persistent) R().persistent->Tick();
    if (auto* a = active(); a && !R().frozen) a->Tick();
    Input::EndFrame();
    if (auto next = std::exchange(R().pending, std::nullopt)) LoadNow(*next);
    // The frame's writes land together before anything it drew is shown.
    PlayerPrefs::store().CommitFrame();
}

bool SceneManager::paused() {
    return R().paused;
}

void SceneManager::FreezeActive(bool frozen) {
    auto& r = R();
    if (frozen == r.frozen) return;
    r.frozen = frozen;
    if (frozen) {
        r.frozenSinceUs = Time::NowUs();
    } else if (r.active) {
        // The scene's own time stood still: what it was waiting for is as far away as before.
        r.active->DelaySchedule(Time::NowUs() - r.frozenSinceUs);
    }
}

bool SceneManager::activeFrozen() {
    return R().frozen;
}

void SceneManager::Pause(bool paused) {
    R().paused = paused;
    if (R().persistent) R().persistent->BroadcastPause(paused);
    if (auto* a = active()) a->BroadcastPause(paused);
    PlayerPrefs::store().Flush();
}

void SceneManager::Quit() {
    if (R().persistent) R().persistent->BroadcastQuit();
    if (auto* a = active()) a->BroadcastQuit();
    PlayerPrefs::store().Flush();
}

} // namespace engine
