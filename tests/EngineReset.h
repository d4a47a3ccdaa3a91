#pragma once
// Puts the engine's process-wide state back to empty between tests: every scene unloaded (the
// persistent one included), no scene registered, no pointer or key held.
#include "engine/Input.h"
#include "engine/SceneManager.h"

namespace testing_support {

inline void ResetEngine() {
    engine::SceneManager::UnloadAll();
    engine::SceneManager::ClearRegistry();
    engine::Input::Reset();
}

} // namespace testing_support
