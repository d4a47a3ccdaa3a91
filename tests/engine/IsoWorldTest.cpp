// Enter/exit reports of the iso world, in the step-move-step style.
#include "engine/IsoWorld.h"
#include "engine/Scene.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Checks which enter and exit reports overlapping iso colliders receive, and that the iso
// projection can be undone. Tests build objects with Make, then move, switch or destroy them and
// call Step, because the reports they assert are handed out by a step and not by the move itself.
// A Counter on each object logs "+name" or "-name" of the other side, so comparing logs checks the
// order, the partner and the absence of repeats.
class Counter final : public Component {
public:
    int enters = 0, exits = 0;
    std::vector<std::string> log;

protected:
    void OnIsoTriggerEnter(IsoCollider& other) override {
        ++enters;
        log.push_back("+" + other.gameObject().name);
    }
    void OnIsoTriggerExit(IsoCollider& other) override {
        ++exits;
        log.push_back("-" + other.gameObject().name);
    }
};

struct Body {
    GameObject* obj;
    IsoObject* iso;
    Counter* counter;
};

// The returned pointers belong to the scene and stay usable only while the object lives there. The
// collider gets its size before the first step, so no step sees a default-sized box.
Body Make(Scene& s, const char* name, Vec3 at, Vec3 size) {
    auto& o = s.CreateObject(name);
    auto* iso = o.AddComponent<IsoObject>();
    iso->SetPosition(at);
    auto* col = o.AddComponent<IsoCollider>();
    col->size = size;
    return {&o, iso, o.AddComponent<Counter>()};
}

TEST(IsoWorld, BothSidesHearEnterAndExitOnce) {
    Scene s("T");
    auto tile = Make(s, "tile", {3, 3, 0}, {1, 1, 1});
    auto house = Make(s, "house", {4, 3, 0}, {0.8f, 0.8f, 1});
    s.iso().Step();
    EXPECT_EQ(tile.counter->enters, 0);
    house.iso->SetPosition({3, 3, 0});
    s.iso().Step();
    s.iso().Step(); // staying inside reports nothing more
    EXPECT_EQ(tile.counter->log, (std::vector<std::string>{"+house"}));
    EXPECT_EQ(house.counter->log, (std::vector<std::string>{"+tile"}));
    house.iso->SetPosition({5, 3, 0});
    s.iso().Step();
    EXPECT_EQ(tile.counter->exits, 1);
    EXPECT_EQ(house.counter->exits, 1);
}

TEST(IsoWorld, NeighbouringBuildingsDoNotTouch) {
    Scene s("T");
    // Equal boxes 0.8 wide, one unit apart, leave a gap of 0.2 between a and b along x and between
    // b and c along y.
    auto a = Make(s, "a", {3, 3, 0}, {0.8f, 0.8f, 1});
    auto b = Make(s, "b", {4, 3, 0}, {0.8f, 0.8f, 1});
    auto c = Make(s, "c", {4, 4, 0}, {0.8f, 0.8f, 1});
    s.iso().Step();
    EXPECT_EQ(a.counter->enters + b.counter->enters + c.counter->enters, 0);
}

TEST(IsoWorld, SwitchingAColliderOffAndOnReportsItAnew) {
    Scene s("T");
    auto tile = Make(s, "tile", {3, 3, 0}, {1, 1, 1});
    auto house = Make(s, "house", {3, 3, 0}, {0.8f, 0.8f, 1});
    s.iso().Step();
    ASSERT_EQ(tile.counter->enters, 1);
    // Off and on again within one frame: the tile hears the house leave and enter again.
    tile.obj->SetActive(false);
    tile.obj->SetActive(true);
    s.iso().Step();
    EXPECT_EQ(tile.counter->log, (std::vector<std::string>{"+house", "-house", "+house"}));
    // Switched off for a step: the house hears the tile leave; the tile, being off, hears nothing.
    tile.obj->SetActive(false);
    s.iso().Step();
    // The first exit came from the off-and-on toggle, the second from this step. The tile keeps
    // its single exit from the toggle.
    EXPECT_EQ(house.counter->exits, 2);
    EXPECT_EQ(tile.counter->exits, 1);
}

TEST(IsoWorld, DestroyedColliderEndsItsContactsWithoutDanglingReports) {
    Scene s("T");
    auto tile = Make(s, "tile", {3, 3, 0}, {1, 1, 1});
    auto house = Make(s, "house", {3, 3, 0}, {0.8f, 0.8f, 1});
    s.iso().Step();
    s.Destroy(*house.obj);
    Time::Advance(16'667);
    s.Tick(); // frees the house
    s.iso().Step();
    // Only the tile may be read from here on, since the house and its counter are gone. A contact
    // that ends by destruction counts as no exit.
    EXPECT_EQ(tile.counter->exits, 0);
    EXPECT_EQ(s.iso().ColliderCount(), 1u);
}

TEST(IsoWorld, ProjectionRoundTrips) {
    IsoWorld w;
    // With an origin other than zero, a conversion that left the offset out in one direction would
    // miss the round trip.
    w.origin = {0.5f, -2.0f};
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{9, 0, 0}, Vec3{4.5f, 7.25f, 0}}) {
        Vec3 back = w.WorldToIso(w.IsoToWorld(p));
        EXPECT_NEAR(back.x, p.x, 1e-4);
        EXPECT_NEAR(back.y, p.y, 1e-4);
    }
    // Further back (larger x + y) is higher on the screen.
    EXPECT_GT(w.IsoToWorld({5, 5, 0}).y, w.IsoToWorld({4, 5, 0}).y);
}

} // namespace
