// The persistent scene beside the active one: its interface is hit first, and objects moved into it
// keep their routines (under the same ids) and their iso and physics registrations.
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/IsoWorld.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvents.h"

#include "EngineReset.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>

using namespace engine;

namespace {

class BeatCounter final : public Component {
public:
    int count = 0;
    std::function<void()> onFirstBeat; // runs inside the routine, after its first wait
    Routine Loop() {
        while (true) {
            ++count;
            co_await Wait(1.0f);
            if (auto f = std::exchange(onFirstBeat, nullptr)) f();
        }
    }
};

// Counts the pointer events that reach it, drags included.
class Pad final : public Component, public PointerHandler {
public:
    int downs = 0, drags = 0, clicks = 0;
    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEvent&) override { ++downs; }
    void OnDrag(const PointerEvent&) override { ++drags; }
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

class CrossSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        Screen::Set(1080, 1920);
        testing_support::ResetEngine();
        SceneManager::Register("Play", [this](Scene& s) {
            if (build) build(s);
        });
    }
    void TearDown() override { testing_support::ResetEngine(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            SceneManager::Frame(16'667);
    }
    static GameObject& FullScreenImage(Scene& s, const char* name) {
        auto& canvas = s.CreateObject(std::string(name) + "Canvas");
        canvas.AddComponent<Canvas>();
        auto& o = s.CreateObject(name, &canvas);
        o.transform().size = {720, 1280};
        o.AddComponent<Image>();
        return o;
    }
    std::function<void(Scene&)> build;
};

TEST_F(CrossSceneTest, PersistentPanelTakesTheWholePressAndTheBoardUnderItHearsNothing) {
    int boardClicks = 0, panelClicks = 0;
    Pad* pad = nullptr;
    build = [&](Scene& s) {
        auto& cam = s.CreateObject("cam");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>();
        auto& button = FullScreenImage(s, "BoardButton");
        button.AddComponent<Button>()->AddListener([&] { ++boardClicks; });
        pad = FullScreenImage(s, "BoardPad").AddComponent<Pad>();
    };
    SceneManager::LoadNow("Play");
    Scene& board = *SceneManager::active();
    Vec2 at = Canvas::CanvasToScreen({0, 0});
    EXPECT_TRUE(board.ui().IsOverUI(at)); // its own interface, before any panel

    auto& panel = FullScreenImage(SceneManager::persistent(), "Panel");
    panel.AddComponent<Button>()->AddListener([&] { ++panelClicks; });
    Input::PointerDown(at);
    Frames(1);
    Input::PointerMove(at + Vec2{0, 200});
    Frames(1);
    Input::PointerUp(at + Vec2{0, 200});
    Frames(1);
    Input::PointerDown(at);
    Frames(1);
    Input::PointerUp(at);
    Frames(1);
    EXPECT_EQ(panelClicks, 2);
    EXPECT_EQ(boardClicks, 0);
    EXPECT_EQ((std::array{pad->downs, pad->drags, pad->clicks}), (std::array{0, 0, 0}));

    // Over the panel counts as over the interface for the board too, even where the board has none.
    SceneManager::Find("BoardButton")->SetActive(false);
    SceneManager::Find("BoardPad")->SetActive(false);
    EXPECT_EQ(board.ui().Raycast(at), nullptr);
    EXPECT_TRUE(board.ui().IsOverUI(at));
    panel.SetActive(false);
    EXPECT_FALSE(board.ui().IsOverUI(at));
}

TEST_F(CrossSceneTest, StoppingAMovedRoutineStopsOnlyIt) {
    auto& resident = SceneManager::persistent().CreateObject("Resident");
    auto* stays = resident.AddComponent<BeatCounter>();
    auto stayingId = stays->StartCoroutine(stays->Loop());
    build = [](Scene& s) { s.CreateObject("Mover").AddComponent<BeatCounter>(); };
    SceneManager::LoadNow("Play");
    GameObject& mover = *SceneManager::Find("Mover");
    auto* moves = mover.GetComponent<BeatCounter>();
    auto movingId = moves->StartCoroutine(moves->Loop());
    SceneManager::DontDestroyOnLoad(mover);
    EXPECT_NE(movingId, stayingId);
    EXPECT_TRUE(moves->IsRunning(movingId));

    SceneManager::LoadNow("Play"); // the moved routine outlives the scene it started in
    Frames(61);
    EXPECT_EQ(moves->count, 2);
    moves->StopCoroutine(movingId);
    Frames(120);
    EXPECT_FALSE(moves->IsRunning(movingId));
    EXPECT_TRUE(stays->IsRunning(stayingId));
    EXPECT_EQ(moves->count, 2);
    EXPECT_EQ(stays->count, 4);
}

TEST_F(CrossSceneTest, RoutineThatMovesItsOwnObjectLeavesTheOthersRunning) {
    build = [](Scene& s) {
        s.CreateObject("Mover").AddComponent<BeatCounter>();
        s.CreateObject("Stayer").AddComponent<BeatCounter>();
    };
    SceneManager::LoadNow("Play");
    auto* moves = SceneManager::Find("Mover")->GetComponent<BeatCounter>();
    auto* stays = SceneManager::Find("Stayer")->GetComponent<BeatCounter>();
    moves->onFirstBeat = [moves] { SceneManager::DontDestroyOnLoad(moves->gameObject()); };
    moves->StartCoroutine(moves->Loop());
    stays->StartCoroutine(stays->Loop());
    Frames(61 + 120);
    EXPECT_EQ(&moves->scene(), &SceneManager::persistent());
    EXPECT_EQ(moves->count, 4);
    EXPECT_EQ(stays->count, 4);
}

TEST_F(CrossSceneTest, MovedObjectTakesItsIsoAndPhysicsRegistrations) {
    build = [](Scene& s) {
        auto& building = s.CreateObject("Building");
        building.AddComponent<IsoObject>();
        building.AddComponent<IsoCollider>();
        auto& box = s.CreateObject("Box");
        box.transform().localPosition = {0, 10, 0};
        box.AddComponent<Collider2D>();
        box.AddComponent<Rigidbody2D>();
    };
    SceneManager::LoadNow("Play");
    Scene& from = *SceneManager::active();
    GameObject& box = *SceneManager::Find("Box");
    Frames(30); // falling
    float fallSpeed = box.GetComponent<Rigidbody2D>()->velocity().y;
    ASSERT_LT(fallSpeed, -1.0f);
    SceneManager::DontDestroyOnLoad(*SceneManager::Find("Building"));
    SceneManager::DontDestroyOnLoad(box);
    Scene& to = SceneManager::persistent();

    EXPECT_EQ(from.iso().ColliderCount(), 0u);
    EXPECT_EQ(to.iso().ColliderCount(), 1u);
    EXPECT_NEAR(box.GetComponent<Rigidbody2D>()->velocity().y, fallSpeed, 1e-4f);
    Vec2 here = box.transform().position().xy();
    EXPECT_EQ(from.physics().OverlapPoint(here), nullptr);
    EXPECT_EQ(to.physics().OverlapPoint(here), box.GetComponent<Collider2D>());
    Frames(30);
    EXPECT_LT(box.transform().position().y, here.y - 1.0f); // still falling, now in the other world
    to.Destroy(box);
    Frames(2);
    EXPECT_EQ(to.physics().OverlapPoint(here), nullptr);
}

} // namespace
