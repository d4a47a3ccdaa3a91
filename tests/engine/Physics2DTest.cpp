// Rigid bodies and contact reports of the 2D physics, in the step-move-step style.
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

using namespace engine;

namespace {

// Runs small 2D scenes and compares where bodies end up, how fast they move and which contact
// reports each side hears. Make builds an object with a collider, an optional body and a Recorder,
// which turns reports into strings so that exact log comparison also catches repeats and wrong
// order. Simulate steps the physics directly, while Frame goes through a full scene tick and
// serves the tests that destroy objects. Settings such as shape and layer have to be in place
// before the steps that rely on them.
class Recorder final : public Component {
public:
    std::vector<std::string> log;
    // Optional hook that runs after the report is logged, so a handler that destroys objects still
    // leaves its own entry behind. It may stay empty: the call is guarded because invoking an
    // empty std::function throws.
    std::function<void(const Collision2D&)> onCollision;

protected:
    void OnTriggerEnter2D(Collider2D& other) override { log.push_back("+" + other.gameObject().name); }
    void OnTriggerExit2D(Collider2D& other) override { log.push_back("-" + other.gameObject().name); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        // The other object's name comes first and the recorder's own object second. The box that
        // lands on the platform therefore logs "hit platform with box".
        log.push_back("hit " + c.collider->gameObject().name + " with " + c.otherCollider->gameObject().name);
        if (onCollision) onCollision(c);
    }
};

struct Thing {
    GameObject* obj;
    Collider2D* col;
    Rigidbody2D* rb; // null for a plain collider
    Recorder* rec;
};

// The collider's fields are filled in before the body is attached. A test that changes the shape
// later has to switch the object off and on for it to count.
Thing Make(Scene& s, const char* name, Vec2 at, Vec2 size, bool body, bool trigger = false) {
    auto& o = s.CreateObject(name);
    o.transform().localPosition = {at.x, at.y, 0};
    auto* col = o.AddComponent<Collider2D>();
    col->size = size;
    col->isTrigger = trigger;
    Rigidbody2D* rb = body ? o.AddComponent<Rigidbody2D>() : nullptr;
    return {&o, col, rb, o.AddComponent<Recorder>()};
}

void Simulate(Scene& s, float seconds, int fps) {
    // Rounding matters because a float product can land just below a whole number, and a plain
    // cast would then lose a frame. For example, 0.1 s at 60 fps gives 6 frames.
    int frames = static_cast<int>(std::lround(seconds * static_cast<float>(fps)));
    for (int i = 0; i < frames; ++i)
        s.physics().Step(1.0f / static_cast<float>(fps));
}

float Y(const Thing& t) {
    return t.obj->transform().position().y;
}

using Log = std::vector<std::string>;

TEST(Physics2D, DroppedBoxComesToRestOnAPlainColliderPlatform) {
    Scene s("T");
    auto platform = Make(s, "platform", {0, 0}, {4, 1}, false); // top at 0.5
    auto box = Make(s, "box", {0.3f, 3}, {1, 1}, true);
    auto* second = box.obj->AddComponent<Recorder>();
    Simulate(s, 3, 60);
    // The platform's top at 0.5 plus half the box height of 0.5 puts the resting centre at 1. The
    // tolerance leaves room for the small overlap or gap a contact solver allows.
    EXPECT_NEAR(Y(box), 0.5f + 0.5f, 0.03f);
    EXPECT_NEAR(box.obj->transform().position().x, 0.3f, 1e-3f);
    EXPECT_NEAR(box.obj->transform().rotation, 0, 0.1f);
    EXPECT_NEAR(box.rb->velocity().y, 0, 1e-3f);
    // Three seconds of simulation include a long rest on the platform, so a single entry shows
    // that a lasting contact is not reported again.
    EXPECT_EQ(box.rec->log, (Log{"hit platform with box"}));
    EXPECT_EQ(second->log, box.rec->log); // every component of the object hears it
    EXPECT_EQ(platform.rec->log, (Log{"hit box with platform"}));
    EXPECT_FLOAT_EQ(Y(platform), 0); // the platform does not move
}

TEST(Physics2D, ResultsDoNotDependOnTheFrameRate) {
    // Returns the height after 0.5 s, the height after 3 s and a copy of the log, which outlives
    // the scene destroyed on return.
    auto fall = [](int fps) {
        Scene s("T");
        Make(s, "platform", {0, 0}, {4, 1}, false);
        auto box = Make(s, "box", {0, 10}, {1, 1}, true);
        Simulate(s, 0.5f, fps);
        float midway = Y(box);
        Simulate(s, 2.5f, fps);
        return std::tuple{midway, Y(box), box.rec->log};
    };
    // The 60 fps run is the baseline. With h = 1/60 the sum is 465, so the box has dropped about
    // 1.267 and is at 8.733, still well clear of the platform.
    auto [midway, rest, log] = fall(60);
    // Semi-implicit Euler of 30 steps: 10 - g h^2 (1 + 2 + ... + 30).
    EXPECT_NEAR(midway, 10 - 9.81f / 3600 * 465, 1e-3f);
    EXPECT_EQ(log, (Log{"hit platform with box"}));
    // Frames at 30 and 20 fps cover two and three steps of 1/60 s, and a frame at 120 fps covers
    // half a step. Exact float equality holds only if the same steps of the same length run in
    // each case.
    for (int fps : {30, 120, 20}) {
        auto [m, r, l] = fall(fps);
        EXPECT_EQ(m, midway) << fps << " fps";
        EXPECT_EQ(r, rest) << fps << " fps";
        EXPECT_EQ(l, log) << fps << " fps";
    }
}

TEST(Physics2D, ForceAddedEveryFrameGivesTheSameVelocityAtAnyFrameRate) {
    for (int fps : {30, 60, 120}) {
        Scene s("T");
        s.physics().SetGravity({0, 0});
        auto box = Make(s, "box", {0, 0}, {1, 1}, true); // mass 1
        // The expected velocity of 2 rests on this mass: force 2 on mass 1 for one second.
        ASSERT_FLOAT_EQ(box.rb->mass(), 1);
        for (int i = 0; i < fps; ++i) {
            // One call is made per frame, not per physics step. At 30 fps the force has to act
            // through both steps of the frame, and at 120 fps two calls before one step must not
            // count double.
            box.rb->AddForce({2, 0});
            s.physics().Step(1.0f / static_cast<float>(fps));
        }
        EXPECT_NEAR(box.rb->velocity().x, 2, 1e-4f) << fps << " fps";
    }
}

TEST(Physics2D, TriggerReportsEnterThenExitAsABodyPassesThrough) {
    struct Case {
        bool zoneIsTrigger, ballIsTrigger;
    };
    // One trigger on either side is enough, and two behave the same: both objects hear the enter
    // and the exit, and nothing is pushed.
    for (auto [zoneTrigger, ballTrigger] : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        Scene s("T");
        auto zone = Make(s, "zone", {0, 0}, {2, 2}, false, zoneTrigger);
        auto ball = Make(s, "ball", {-3, 0}, {1, 1}, true, ballTrigger);
        ball.col->shape = Collider2D::Shape::Circle;
        ball.col->radius = 0.25f;
        ball.obj->SetActive(false); // shapes are read when switched on
        ball.obj->SetActive(true);
        ball.rb->SetGravityScale(0);
        ball.rb->SetVelocity({5, 0});
        // Thirty steps of 5/60 move the ball by 2.5, from -3 to -0.5, and the zone reaches from -1
        // to 1.
        Simulate(s, 0.5f, 60); // x = -0.5: inside
        EXPECT_EQ(zone.rec->log, (Log{"+ball"}));
        Simulate(s, 1, 60); // x = 4.5: through and out, unhindered
        EXPECT_EQ(zone.rec->log, (Log{"+ball", "-ball"}));
        EXPECT_EQ(ball.rec->log, (Log{"+zone", "-zone"}));
        // Ending exactly where free motion leads shows that the zone neither slowed nor deflected
        // the ball.
        EXPECT_NEAR(ball.obj->transform().position().x, 4.5f, 1e-3f);
    }
}

TEST(Physics2D, SwitchingABodyOffLeavesTheTriggerAndOnEntersAnew) {
    Scene s("T");
    auto zone = Make(s, "zone", {0, 0}, {2, 2}, false, true);
    auto box = Make(s, "box", {0, 0}, {0.5f, 0.5f}, true);
    // Without gravity the box stays in the middle of the zone, so the exits and enters below come
    // from switching alone.
    box.rb->SetGravityScale(0);
    Simulate(s, 0.1f, 60);
    ASSERT_EQ(zone.rec->log, (Log{"+box"}));
    box.obj->SetActive(false);
    EXPECT_EQ(zone.rec->log, (Log{"+box"})); // reported after the next step, not inside SetActive
    Simulate(s, 0.1f, 60);
    EXPECT_EQ(zone.rec->log, (Log{"+box", "-box"}));
    EXPECT_EQ(box.rec->log, (Log{"+zone"})); // switched off, it hears nothing
    box.obj->SetActive(true);
    Simulate(s, 0.1f, 60);
    EXPECT_EQ(zone.rec->log, (Log{"+box", "-box", "+box"}));
}

void Frame(Scene& s) {
    // The division truncates to 16666 microseconds, a little under a sixtieth of a second. Do not
    // count on exactly one physics step in each frame.
    Time::Advance(1'000'000 / 60);
    s.Tick();
}

TEST(Physics2D, DestroyedBodyMidContactIsNotReportedAndDoesNotCrash) {
    // The clock is static and shared with other tests, so it is set back before frames are
    // counted.
    Time::Reset();
    {
        // Destroyed while inside a trigger: the zone hears no exit.
        Scene s("T");
        auto zone = Make(s, "zone", {0, 0}, {2, 2}, false, true);
        auto box = Make(s, "box", {0, 0.5f}, {0.5f, 0.5f}, true);
        // Gravity is on here, but five frames drop the box by only about 0.04 from y = 0.5, so it
        // is still inside the zone when destroyed.
        for (int i = 0; i < 5; ++i)
            Frame(s);
        ASSERT_EQ(zone.rec->log, (Log{"+box"}));
        s.Destroy(*box.obj);
        // A full second of frames gives a late exit report time to show up.
        for (int i = 0; i < 60; ++i)
            Frame(s);
        EXPECT_EQ(zone.rec->log, (Log{"+box"}));
    }
    {
        // Destroyed by the first side's handler: the second side never hears of it, and neither does
        // the other box landing in the same step.
        Scene s("T");
        auto platform = Make(s, "platform", {0, 0}, {4, 1}, false);
        // Both boxes start at the same height, with their undersides at 1 above a top at 0.5, so
        // they land in the same step. They lie a full unit apart and never touch each other.
        auto box = Make(s, "box", {-1, 1.5f}, {1, 1}, true);
        auto other = Make(s, "other", {1, 1.5f}, {1, 1}, true);
        platform.rec->onCollision = [&](const Collision2D& c) {
            // The address check keeps the handler from destroying the box again when the hit of
            // the other box arrives.
            if (&c.collider->gameObject() == box.obj) s.Destroy(*box.obj);
        };
        for (int i = 0; i < 120; ++i)
            Frame(s);
        EXPECT_EQ(platform.rec->log, (Log{"hit box with platform", "hit other with platform"}));
        // The other box landed while the first was being destroyed, yet its own report and its
        // resting height are unaffected.
        EXPECT_EQ(other.rec->log, (Log{"hit platform with other"}));
        EXPECT_EQ(s.Find("box"), nullptr);
        EXPECT_NEAR(Y(other), 1, 0.03f);
    }
}

TEST(Physics2D, OverlapPointFindsABodyWhereItLanded) {
    Scene s("T");
    auto platform = Make(s, "platform", {0, 0}, {4, 1}, false);
    auto box = Make(s, "box", {1, 4}, {1, 1}, true);
    // The query answers before any step has run.
    EXPECT_EQ(s.physics().OverlapPoint({1, 4}), box.col);
    Simulate(s, 3, 60);
    EXPECT_EQ(s.physics().OverlapPoint({1, 4}), nullptr);
    // The landed box covers y from about 0.5 to 1.5, so 1.2 lies inside it and above the platform.
    EXPECT_EQ(s.physics().OverlapPoint({1, 1.2f}), box.col);
    EXPECT_EQ(s.physics().OverlapPoint({-1, 0}), platform.col);
}

TEST(Physics2D, PlainCollidersNeverStartTheWorld) {
    Scene s("T");
    // The two overlap and one is a trigger, but neither has a body, so no report is made.
    auto a = Make(s, "a", {0, 0}, {2, 2}, false, true);
    auto b = Make(s, "b", {0.5f, 0}, {2, 2}, false);
    Simulate(s, 1, 60);
    EXPECT_FALSE(s.physics().running());
    EXPECT_TRUE(a.rec->log.empty());
    // At x = -0.9 the point is inside a, which spans -1 to 1, and outside b, which starts at -0.5,
    // so there is only one possible answer.
    EXPECT_EQ(s.physics().OverlapPoint({-0.9f, 0}), a.col);
    EXPECT_EQ(Y(b), 0);
}

TEST(Physics2D, IgnoredLayerPairPassesThrough) {
    struct Case {
        bool ignore, platformIsTrigger;
        // True if the box should end up lying on the platform instead of falling past it.
        bool rests;
        Log platformLog;
    };
    // An ignored pair gives no report at all, not even from a trigger: the last row expects an
    // empty log where the third has an enter and an exit.
    const Case cases[] = {
        {false, false, true, {"hit box with platform"}},
        {true, false, false, {}},
        {false, true, false, {"+box", "-box"}},
        {true, true, false, {}},
    };
    for (const auto& c : cases) {
        Scene s("T");
        auto platform = Make(s, "platform", {0, 0}, {4, 1}, false, c.platformIsTrigger);
        auto box = Make(s, "box", {0, 2}, {1, 1}, true);
        platform.obj->layer = 9;
        box.obj->layer = 8;
        s.physics().IgnoreLayerCollision(8, 9, c.ignore);
        // Asking with the layers swapped checks that the pair has no order.
        EXPECT_EQ(s.physics().GetIgnoreLayerCollision(9, 8), c.ignore);
        Simulate(s, 2, 60);
        // A resting box is at about 1, while two seconds of free fall take it to about -17.8, so
        // 0.9 separates the two outcomes clearly.
        EXPECT_EQ(Y(box) > 0.9f, c.rests) << c.ignore << c.platformIsTrigger;
        EXPECT_EQ(platform.rec->log, c.platformLog) << c.ignore << c.platformIsTrigger;
    }
}

TEST(Physics2D, IgnoringAPairMidContactEndsTheTriggerContact) {
    Scene s("T");
    auto zone = Make(s, "zone", {0, 0}, {2, 2}, false, true);
    auto box = Make(s, "box", {0, 0}, {0.5f, 0.5f}, true);
    box.rb->SetGravityScale(0);
    box.obj->layer = 3;
    Simulate(s, 0.1f, 60);
    // The zone keeps its default layer, named here as 0. The box has not moved, so the exit below
    // can come only from ignoring the pair.
    s.physics().IgnoreLayerCollision(0, 3);
    Simulate(s, 0.1f, 60);
    EXPECT_EQ(zone.rec->log, (Log{"+box", "-box"}));
}

TEST(Physics2D, KinematicMovePositionArrivesInOneStepAndPushesBoxes) {
    Scene s("T");
    s.physics().SetGravity({0, 0});
    auto pusher = Make(s, "pusher", {0, 0}, {1, 1}, true);
    pusher.rb->SetKinematic(true);
    auto box = Make(s, "box", {1.2f, 0}, {1, 1}, true);
    // The pusher's right edge goes from 0.5 to 1.0, past the box's left edge at 0.7, so the move
    // has to displace the box.
    pusher.rb->MovePosition({0.5f, 0});
    s.physics().Step(1.0f / 60);
    EXPECT_NEAR(pusher.obj->transform().position().x, 0.5f, 1e-4f);
    // Covering 0.5 in 1/60 s takes a speed of 30. None of it may remain after the step, or the
    // pusher would drift on.
    EXPECT_NEAR(pusher.rb->velocity().x, 0, 1e-6f);
    Simulate(s, 0.5f, 60);
    EXPECT_GT(box.obj->transform().position().x, 1.2f); // hit and pushed
    EXPECT_EQ(box.rec->log, (Log{"hit pusher with box"}));
}

TEST(Physics2D, MovedTransformTeleportsTheBodyAndRotationIsWrittenBack) {
    Scene s("T");
    s.physics().SetGravity({0, 0});
    auto box = Make(s, "box", {0, 0}, {1, 1}, true);
    // The rate is in degrees per second: one second at 90 turns the box by 90 degrees.
    box.rb->SetAngularVelocity(90);
    Simulate(s, 1, 60);
    EXPECT_NEAR(box.obj->transform().rotation, 90, 0.5f);
    // Writing the transform between steps has to win over the body's own position, or the next
    // step would put the box back near the origin.
    box.obj->transform().localPosition = {5, 5, 0};
    Simulate(s, 1.0f / 60, 60);
    EXPECT_NEAR(box.obj->transform().position().x, 5, 1e-4f);
    EXPECT_NEAR(box.obj->transform().position().y, 5, 1e-4f);
    box.rb->SetFreezeRotation(true);
    // Read after freezing, because the box kept turning during the step that followed the
    // teleport.
    float frozen = box.obj->transform().rotation;
    Simulate(s, 1, 60);
    EXPECT_FLOAT_EQ(box.obj->transform().rotation, frozen);
}

TEST(Physics2D, ConcaveOrOverlongPolygonsDoNotCollide) {
    struct Case {
        std::vector<Vec2> points;
        bool collides;
    };
    // The third outline is dented at (0, -0.2), so it is concave, and the last has all its points
    // on one line and encloses no area. Both have to let the box fall through.
    const Case cases[] = {
        {{{-2, -0.5f}, {2, -0.5f}, {2, 0.5f}, {-2, 0.5f}}, true},
        {{{-2, 0.5f}, {2, 0.5f}, {2, -0.5f}, {-2, -0.5f}}, true}, // clockwise is fine
        {{{-2, -0.5f}, {2, -0.5f}, {2, 0.5f}, {0, -0.2f}, {-2, 0.5f}}, false},
        {{{-2, -0.5f}, {2, -0.5f}, {2, 0.5f}}, true},
        {{{-2, 0}, {0, 0}, {2, 0}}, false},
    };
    for (const auto& c : cases) {
        Scene s("T");
        auto& o = s.CreateObject("ground");
        auto* col = o.AddComponent<Collider2D>();
        col->shape = Collider2D::Shape::Polygon;
        col->points = c.points;
        auto box = Make(s, "box", {0.5f, 3}, {0.5f, 0.5f}, true);
        Simulate(s, 2, 60);
        // Without a collision the box falls from 3 to about -16.8 in two seconds, so -1 tells
        // landing from falling through.
        EXPECT_EQ(Y(box) > -1, c.collides) << c.points.size();
    }
    // Nine points: over Box2D's limit.
    Scene s("T");
    auto& o = s.CreateObject("ground");
    auto* col = o.AddComponent<Collider2D>();
    col->shape = Collider2D::Shape::Polygon;
    // The points lie evenly on a circle of radius 2, so the outline is convex and only the number
    // of points can rule it out.
    for (int i = 0; i < 9; ++i) {
        float a = static_cast<float>(i) * 2 * 3.14159265f / 9;
        col->points.push_back({2 * std::cos(a), 2 * std::sin(a)});
    }
    auto box = Make(s, "box", {0, 4}, {0.5f, 0.5f}, true);
    Simulate(s, 2, 60);
    // Had the polygon collided, the box would have been stopped near its top, around y = 2.
    EXPECT_LT(Y(box), -1);
}

} // namespace
