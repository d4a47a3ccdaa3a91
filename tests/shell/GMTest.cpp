// The game manager as the board reaches it.
#include "shell/GM.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/prefs/MemoryPrefs.h"

#include <gtest/gtest.h>

namespace {

// Tests GM against a newly loaded scene without objects and a preference store held in memory, so
// that nothing one test creates or saves reaches the next. GM::Instance() makes the manager on
// first use, and the tests then look for the same object through the scene search, its store key
// or the static pointer.
class GMTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(&prefs);
        engine::SceneManager::Register("Empty", [](engine::Scene&) {});
        engine::SceneManager::LoadNow("Empty");
    }
    void TearDown() override {
        // Scenes are unloaded while the store is still in place, and the pointer to prefs is
        // dropped before that member is destroyed.
        engine::SceneManager::UnloadAll();
        engine::PlayerPrefs::Use(nullptr);
    }
    engine::MemoryPrefs prefs;
};

TEST_F(GMTest, InstanceIsMadeWhenTheSceneHasNoneAndThenKept) {
    GM& gm = GM::Instance();
    EXPECT_EQ(gm.gameObject().name, "GM");
    EXPECT_EQ(&GM::Instance(), &gm);
    EXPECT_EQ(engine::SceneManager::active()->FindObjectOfType<GM>(), &gm);
}

TEST_F(GMTest, TutorialProgressIsStoredAndStartsAtZero) {
    EXPECT_EQ(GM::Instance().TutoCheck(), 0);
    GM::Instance().TutoCheck(1);
    // The default of -1 tells a stored value from a missing key.
    EXPECT_EQ(prefs.GetInt("ReviewYesCheckQuarrytop", -1), 1);
    EXPECT_EQ(GM::Instance().TutoCheck(), 1);
}

TEST_F(GMTest, ASceneLoadForgetsTheOldManager) {
    GM::Instance();
    engine::SceneManager::LoadNow("Empty");
    // Must come before the next Instance() call, which makes a new manager.
    EXPECT_EQ(GM::instance, nullptr);
    EXPECT_EQ(&GM::Instance().gameObject().scene(), engine::SceneManager::active());
}

} // namespace
