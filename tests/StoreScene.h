#pragma once
// The fixture of the tests that play a scene on a store of their own: the store in memory, the engine
// reset before and after each test, and the scene the test describes registered and loaded.
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/prefs/MemoryPrefs.h"

#include "EngineReset.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace testing_support {

class StoreSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(&prefs);
        ResetEngine();
    }
    void TearDown() override {
        ResetEngine();
        engine::PlayerPrefs::Use(nullptr);
    }
    // Registers `build` as the scene `name`; Open() loads it.
    static void Describe(std::function<void(engine::Scene&)> build, const std::string& name = "Play_01") {
        engine::SceneManager::Register(name, std::move(build));
    }
    static void Open(const std::string& name = "Play_01") { engine::SceneManager::LoadNow(name); }

    engine::MemoryPrefs prefs;
};

} // namespace testing_support
