// Lifecycle order, routines and scene loading: the contracts every component relies on.
#include "engine/Scene.h"
#include "engine/Component.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/prefs/SqlitePrefs.h"

#include <filesystem>
#include <unistd.h>

#include "EngineReset.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Pins down the order in which a scene wakes, starts, updates, disables and destroys components,
// and how coroutines, delayed calls, lookups, reparenting and scene loads behave. Probe writes
// each lifecycle call as "tag.Call" into this shared journal, so one list shows the order across
// objects. The fixture empties the journal and resets the clock before each test, and tests clear
// it again midway to look only at what follows. Frames moves the clock and then ticks the scene.
std::vector<std::string> journal;

class Probe final : public Component {
public:
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}

protected:
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override { journal.push_back(tag + ".Update"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

// Switches an object on or off in its Update, once.
class Switcher final : public Component {
public:
    GameObject* target = nullptr;
    bool on = true;

protected:
    void Update() override {
        journal.push_back("sw.Update");
        if (target) std::exchange(target, nullptr)->SetActive(on);
    }
};

class Ticker final : public Component {
public:
    int count = 0;
    // Counts before it waits, so the first count comes as soon as the routine is started. The loop
    // has no end of its own: it stops only when its owner is switched off or destroyed.
    Routine Loop() {
        while (true) {
            ++count;
            co_await Wait(1.0f);
        }
    }
};

// The clock moves before the tick, so the scene sees the new time. The default step is slightly
// over a sixtieth of a second: 30 frames make 0.50001 s, so a wait of 0.5 s has run out by the
// 30th frame.
void Frames(Scene& s, int n, std::int64_t us = 16'667) {
    for (int i = 0; i < n; ++i) {
        Time::Advance(us);
        s.Tick();
    }
}

class SceneTest : public ::testing::Test {
protected:
    // The journal and the clock are global, and without this reset one test's entries and time
    // would leak into the next.
    void SetUp() override {
        journal.clear();
        Time::Reset();
    }
};

TEST_F(SceneTest, BuildHoldsBackAwakeThenRunsTheDocumentedOrder) {
    Scene s("T");
    s.BeginBuild();
    auto& a = s.CreateObject("A");
    a.AddComponent<Probe>("a");
    auto& b = s.CreateObject("B");
    b.AddComponent<Probe>("b");
    EXPECT_TRUE(journal.empty()); // nothing wakes while building
    s.FinishBuild();
    Frames(s, 2);
    // Awake and OnEnable run as a pair for each component. Start waits for the first frame and
    // runs for both components before either Update, and the second frame brings updates only.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                                                 "b.Start", "a.Update", "b.Update", "a.Update", "b.Update"}));
}

TEST_F(SceneTest, InactiveObjectsWakeWhenFirstActivatedAndDisableWithTheirParent) {
    Scene s("T");
    auto& parent = s.CreateObject("P");
    auto& child = s.CreateObject("C", &parent);
    // Switched off before the probe is added, so adding it wakes nothing.
    child.SetActive(false);
    child.AddComponent<Probe>("c");
    EXPECT_TRUE(journal.empty());
    child.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    journal.clear();
    parent.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
    // The child's own switch stays on while its place under an inactive parent makes it inactive.
    // This lets it come back when the parent does.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
}

TEST_F(SceneTest, ComponentCreatedDuringAFrameStartsInTheNextFrame) {
    Scene s("T");
    auto& a = s.CreateObject("A");
    Frames(s, 1);
    a.AddComponent<Probe>("late");
    // The probe's Awake and OnEnable have already run by now and are dropped from the journal, so
    // what remains is the work of the next frame.
    journal.clear();
    Frames(s, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Start", "late.Update"}));
}

TEST_F(SceneTest, SwitchedOffComponentsStartOnlyOnceTheyAreOnAgain) {
    Scene s("T");
    auto& hidden = s.CreateObject("Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Probe>("h");
    // This probe wakes at once because its object is active. The hidden one has not woken yet,
    // which is why only "h" gets an Awake further down.
    auto* off = s.CreateObject("Off").AddComponent<Probe>("o");
    off->SetEnabled(false);
    Frames(s, 3);
    journal.clear();
    hidden.SetActive(true);
    off->SetEnabled(true);
    Frames(s, 1);
    // Both missed starts are caught up in this one frame, again before either update.
    EXPECT_EQ(journal, (std::vector<std::string>{"h.Awake", "h.OnEnable", "o.OnEnable", "h.Start", "o.Start",
                                                 "h.Update", "o.Update"}));
    journal.clear();
    hidden.SetActive(false);
    hidden.SetActive(true);
    Frames(s, 1); // Start runs once in a component's life
    EXPECT_EQ(journal, (std::vector<std::string>{"h.OnDisable", "h.OnEnable", "h.Update", "o.Update"}));
}

// Switched-off components leave the frame and come back in creation order; one switched on during
// the Update phase runs in it when it comes after the one that switched it on, as if it had stayed.
TEST_F(SceneTest, ComponentsSwitchedOnAgainRunInTheirOrderFromTheSamePhase) {
    Scene s("T");
    auto& a = s.CreateObject("A");
    a.AddComponent<Probe>("a");
    auto* sw = s.CreateObject("S").AddComponent<Switcher>();
    auto& b = s.CreateObject("B");
    b.AddComponent<Probe>("b");
    Frames(s, 1);
    a.SetActive(false);
    b.SetActive(false);
    Frames(s, 2);
    journal.clear();
    sw->target = &b; // behind the switcher: runs in this very phase
    Frames(s, 1);
    sw->target = &a; // ahead of it: from the next frame on
    Frames(s, 2);
    b.SetActive(false);
    b.SetActive(true); // off and on between frames: still once a frame
    Frames(s, 1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"sw.Update", "b.OnEnable", "b.Update", "sw.Update", "a.OnEnable",
                                        "b.Update", "a.Update", "sw.Update", "b.Update", "b.OnDisable",
                                        "b.OnEnable", "a.Update", "sw.Update", "b.Update"}));
}

TEST_F(SceneTest, RoutineActsAtOnceThenOnItsRhythmWithoutDrift) {
    Scene s("T");
    auto& o = s.CreateObject("O");
    auto* t = o.AddComponent<Ticker>();
    t->StartCoroutine(t->Loop());
    EXPECT_EQ(t->count, 1); // ran to its first wait at once
    Frames(s, 600);         // 600 frames of 16 667 us = 10.0002 s
    // One count at the start plus one at each full second from 1 to 10.
    EXPECT_EQ(t->count, 11);
}

// Frame lengths drawn evenly between the two bounds (microseconds).
struct FrameRate {
    const char* name;
    std::int64_t shortestUs, longestUs;
};
void PrintTo(const FrameRate& r, std::ostream* os) {
    *os << r.name;
}

class DriftTest : public SceneTest, public ::testing::WithParamInterface<FrameRate> {};

TEST_P(DriftTest, OneSecondLoopsBeatOncePerSecondOfGameTimeOverAnHour) {
    Scene s("T");
    auto& o = s.CreateObject("O");
    auto* t = o.AddComponent<Ticker>();
    t->StartCoroutine(t->Loop());
    int repeated = 0;
    t->InvokeRepeating([&] { ++repeated; }, 1.0f, 1.0f);
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::int64_t> frame(GetParam().shortestUs, GetParam().longestUs);
    while (Time::NowUs() < 3'600'000'000) {
        Time::Advance(frame(rng));
        s.Tick();
    }
    // The loop beats at 0, 1, ..., 3599 s; the repeated call at 1, ..., 3600 s.
    EXPECT_NEAR(t->count, 3600, 1);
    EXPECT_NEAR(repeated, 3600, 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, DriftTest,
                         ::testing::Values(FrameRate{"Steady30", 33'333, 33'333},
                                           FrameRate{"Steady144", 6'944, 6'944},
                                           FrameRate{"Jittery60", 8'000, 25'334}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SceneTest, RoutinesStopWhenTheOwnerIsDeactivatedOrDestroyed) {
    Scene s("T");
    auto& o = s.CreateObject("O");
    auto* t = o.AddComponent<Ticker>();
    auto id = t->StartCoroutine(t->Loop());
    o.SetActive(false);
    EXPECT_FALSE(t->IsRunning(id));
    // Two seconds pass, enough for two more counts if the routine were still alive.
    Frames(s, 120);
    EXPECT_EQ(t->count, 1);
    o.SetActive(true); // coming back does not revive a stopped routine
    Frames(s, 120);
    EXPECT_EQ(t->count, 1);
    s.Destroy(o);
    Frames(s, 120); // the frames of destroyed owners are freed, not resumed
    EXPECT_EQ(s.ObjectCount(), 0u);
}

TEST_F(SceneTest, RoutineOnAnInactiveObjectDoesNotStart) {
    Scene s("T");
    auto& o = s.CreateObject("O");
    auto* t = o.AddComponent<Ticker>();
    o.SetActive(false);
    // An id of 0 means that nothing was started. Calling Loop by itself runs none of its body, so
    // the count stays at 0.
    EXPECT_EQ(t->StartCoroutine(t->Loop()), 0u);
    EXPECT_EQ(t->count, 0);
}

TEST_F(SceneTest, DelayedAndRepeatedCalls) {
    Scene s("T");
    auto& o = s.CreateObject("O");
    auto* p = o.AddComponent<Probe>("x");
    int once = 0, repeated = 0;
    p->Invoke([&] { ++once; }, 0.5f);
    p->InvokeRepeating([&] { ++repeated; }, 0.0f, 0.25f);
    Frames(s, 30); // 0.5 s
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3); // at 0, 0.25, 0.5
    Frames(s, 60);
    EXPECT_EQ(once, 1);
    // Ninety frames make just over 1.5 s, so the calls fall at 0, 0.25, 0.5, 0.75, 1.0, 1.25 and
    // 1.5.
    EXPECT_EQ(repeated, 7);
}

TEST_F(SceneTest, DestroyRunsHandlersNowAndFreesAtTheEndOfTheFrame) {
    Scene s("T");
    auto& parent = s.CreateObject("P");
    auto& child = s.CreateObject("C", &parent);
    child.AddComponent<Probe>("c");
    journal.clear();
    s.Destroy(parent);
    // Destroying the parent reaches the child's components inside the call, with OnDisable before
    // OnDestroy.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_TRUE(child.destroyed()); // still readable in this frame
    // Lookups skip a destroyed object at once, although its memory stays valid until the frame
    // ends.
    EXPECT_EQ(s.Find("C"), nullptr);
    Frames(s, 1);
    EXPECT_EQ(s.ObjectCount(), 0u);
}

TEST_F(SceneTest, FindByNameAndPathSkipsHiddenUnlessAsked) {
    Scene s("T");
    auto& row = s.CreateObject("ItemButton_3");
    auto& name = s.CreateObject("NameText", &row);
    // The part after the slash is looked up as a child of the object named before it.
    EXPECT_EQ(s.Find("ItemButton_3/NameText"), &name);
    row.SetActive(false);
    EXPECT_EQ(s.Find("ItemButton_3/NameText"), nullptr);
    // FindAny ignores whether objects are active, but still returns null for a name that does not
    // exist.
    EXPECT_EQ(s.FindAny("ItemButton_3/NameText"), &name);
    EXPECT_EQ(s.FindAny("ItemButton_3/Missing"), nullptr);
}

TEST_F(SceneTest, ReparentingKeepsChildOrderAndRefusesCycles) {
    Scene s("T");
    auto& board = s.CreateObject("Board");
    auto& a = s.CreateObject("a", &board);
    auto& b = s.CreateObject("b", &board);
    auto& pool = s.CreateObject("Pool");
    a.SetParent(&pool);
    EXPECT_EQ(board.ChildCount(), 1);
    // Taking a out moves b up to index 0, so indices held across a reparenting are no longer
    // valid.
    EXPECT_EQ(board.GetChild(0), &b);
    a.SetParent(&board); // appended last
    EXPECT_EQ(board.GetChild(1), &a);
    board.SetParent(&a); // would make a cycle
    // The request is dropped without effect: the board stays a root and a stays its child.
    EXPECT_EQ(board.parent(), nullptr);
}

TEST_F(SceneTest, PersistentObjectSurvivesSceneLoads) {
    testing_support::ResetEngine();
    int builds = 0;
    SceneManager::Register("One", [&](Scene& s) {
        ++builds;
        s.CreateObject("Thing").AddComponent<Probe>("one");
        if (builds == 1) SceneManager::DontDestroyOnLoad(s.CreateObject("Bridge"));
    });
    SceneManager::LoadNow("One");
    journal.clear();
    SceneManager::LoadScene("One"); // at the end of the frame
    SceneManager::Frame(16'667);
    EXPECT_EQ(builds, 2);
    EXPECT_NE(SceneManager::Find("Bridge"), nullptr);
    EXPECT_EQ(journal.front(), "one.Start"); // the old scene's update ran before the reload
    testing_support::ResetEngine();
}

// Writes made during a frame are held and committed once, at its end.
class SaveWriter final : public Component {
public:
    SqlitePrefs* prefs = nullptr;
    std::size_t heldInFrame = 0;

protected:
    void Update() override {
        PlayerPrefs::SetInt("a", PlayerPrefs::GetInt("a") + 1);
        PlayerPrefs::SetInt("b", PlayerPrefs::GetInt("b") + 1);
        heldInFrame = prefs->PendingWrites();
    }
};

TEST_F(SceneTest, TheFrameCommitsItsSaveWritesOnceAtItsEnd) {
    const auto dir = std::filesystem::temp_directory_path() / ("cityloom-frame-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        auto prefs = SqlitePrefs::Open(dir / "save.sqlite3");
        ASSERT_TRUE(prefs);
        prefs->SetFrameCommits(true);
        PlayerPrefs::Use(prefs.get());
        testing_support::ResetEngine();
        SaveWriter* writer = nullptr;
        SceneManager::Register("T", [&](Scene& s) {
            writer = s.CreateObject("w").AddComponent<SaveWriter>();
            writer->prefs = prefs.get();
        });
        SceneManager::LoadNow("T");
        SceneManager::Frame(16'667);
        SceneManager::Frame(16'667);
        EXPECT_EQ(writer->heldInFrame, 2u);
        EXPECT_EQ(prefs->PendingWrites(), 0u);
        testing_support::ResetEngine();
        PlayerPrefs::Use(nullptr);
    }
    auto reopened = SqlitePrefs::Open(dir / "save.sqlite3");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("a"), 2);
    EXPECT_EQ(reopened->GetInt("b"), 2);
    reopened.reset();
    std::filesystem::remove_all(dir);
}

} // namespace
