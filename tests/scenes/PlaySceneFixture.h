#pragma once
// The board scene as the game builds it, headless: preferences in memory, frames of 1/60 s, objects
// reached by name and UI taps as the driver makes them.
#include "board/TileSavePosition.h"
#include "board/TreeInfo.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "scenes/PlayScene.h"
#include "state/DataController.h"

#include "StoreScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

using engine::PlayerPrefs;

constexpr std::int64_t kFrameUs = 16667;

class PlaySceneTest : public testing_support::StoreSceneTest {
protected:
    void SetUp() override {
        StoreSceneTest::SetUp();
        scenes::RegisterScenes();
    }

    // Builds the scene; the first frame (every Start) is left to the test.
    engine::Scene& Load() {
        engine::SceneManager::LoadNow("Play_01");
        return *engine::SceneManager::active();
    }
    // A new save opens on the tutorial, which owns the screen until it is closed.
    static void CloseTutorial() {
        if (auto* end = engine::SceneManager::active()->FindAny("EndDialogue");
            end && end->activeInHierarchy())
            engine::SceneManager::active()->ui().Tap(*end);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::SceneManager::Frame(kFrameUs);
    }
    static engine::GameObject& Obj(const std::string& path) {
        engine::GameObject* o = engine::SceneManager::active()->FindAny(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    static bool Shown(const std::string& path) { return Obj(path).activeInHierarchy(); }
    static void Tap(const std::string& path) {
        ASSERT_TRUE(engine::SceneManager::active()->ui().Tap(Obj(path)));
    }
    static std::string TextOf(const std::string& path) {
        return Obj(path).GetComponent<engine::Text>()->text;
    }
    // A press, and then a release, of the pointer over a building's picture.
    static void PressOn(engine::GameObject& building) {
        auto* info = building.GetComponent<TreeInfo>();
        engine::Vec3 world = info->MyTreeImage->transform().position();
        engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        engine::Input::PointerDown({screen.x, screen.y});
        Frames(1);
    }
    static void Release() {
        engine::Input::PointerUp(engine::Input::mousePosition());
        Frames(1);
    }
    static int BuildingCount() {
        return DataController::Instance().tileSavePosition->gameObject().ChildCount();
    }

    static void StoreLayout(const std::string& layout, int count) {
        PlayerPrefs::SetString(TileSavePosition::Keys::TileList, layout);
        PlayerPrefs::SetInt(TileSavePosition::Keys::ObjChildCount, count);
    }
    // Every one of the 100 tiles taken by a level-1 building.
    static void StoreFullBoard() {
        std::string layout;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                layout += (layout.empty() ? "" : ",") + std::to_string(x) + "." + std::to_string(y) + ".1";
        StoreLayout(layout, 100);
    }
};

} // namespace
