#pragma once
// 2D colliders for picking and the box mini-game: boxes, circles and polygons in the object's local
// space, with tags and layers from their objects. Point queries answer which collider lies under a
// world point.
//
// Rigid bodies run on Box2D, which is only started once a scene enables its first Rigidbody2D; a scene
// of plain colliders (the board) never builds a physics world. Once the world runs, the colliders of an
// object with a Rigidbody2D become fixtures of its body, and every other collider gets a static body of
// its own, so boxes land on a platform that has only a Collider2D. Only colliders on the body's own
// object belong to it. Shapes are read when a collider is switched on (or its body changes); to pick up
// a new size or scale, switch it off and on.
//
// Step advances the world in fixed steps of 1/60 s, so results do not depend on the frame rate. Contact
// reports are collected during the step and delivered after it: OnCollisionEnter2D for solid pairs,
// OnTriggerEnter2D/Exit2D when either side is a trigger. A collider switched off leaves its triggers
// (the other side hears the exit after the next step); a destroyed one's reports are dropped.
// Box2D makes contacts only where one side is dynamic: kinematic and static bodies pass each other
// unreported, triggers included.
#include "engine/Component.h"
#include "engine/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

class Collider2D final : public Component {
public:
    enum class Shape { Box, Circle, Polygon };
    Shape shape = Shape::Box;
    Vec2 offset{};
    Vec2 size{1, 1};          // Box
    float radius = 0.5f;      // Circle
    std::vector<Vec2> points; // Polygon, local space, in order
    bool isTrigger = false;

    // The polygon's points in world space (or the box corners).
    std::vector<Vec2> WorldPoints() const;
    bool OverlapPoint(Vec2 world) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;
    std::uint64_t serial_ = 0;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr; // the static body of a collider without a Rigidbody2D
    Vec3 syncedPosition_{};     // where ownBody_ was last placed
    float syncedRotation_ = 0;
};

class Rigidbody2D final : public Component {
public:
    enum class BodyType { Dynamic, Kinematic, Static };
    enum class ForceMode { Force, Impulse };

    BodyType bodyType() const { return type_; }
    void SetBodyType(BodyType type);
    // Kinematic bodies move only by velocity or MovePosition; switching back makes it dynamic.
    bool isKinematic() const { return type_ == BodyType::Kinematic; }
    void SetKinematic(bool on) { SetBodyType(on ? BodyType::Kinematic : BodyType::Dynamic); }

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Mass per unit area of every collider of the body; mass() is their sum.
    float density() const { return density_; }
    void SetDensity(float density);
    float mass() const;
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool on);

    // World units per second; degrees per second, counter-clockwise.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // A force added during a frame acts over that frame's physics time; an impulse changes the
    // velocity at once.
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    // Moves the body to a world point over the next fixed step, pushing what is in the way (unlike
    // setting the transform, which teleports it).
    void MovePosition(Vec2 world);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    BodyType type_ = BodyType::Dynamic;
    float gravityScale_ = 1;
    float density_ = 1;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    bool freezeRotation_ = false;
    Vec2 velocity_{}; // kept while there is no body
    float angularVelocity_ = 0;
    b2Body* body_ = nullptr;
    bool moving_ = false; // a MovePosition is waiting for the next fixed step
    Vec2 moveTarget_{};
    Vec2 force_{};           // added this frame
    Vec2 impulse_{};         // forces times their time, waiting for a fixed step
    Vec3 writtenPosition_{}; // the transform as the body last left it
    float writtenRotation_ = 0;
};

struct Collision2D {
    Collider2D* collider = nullptr;      // the other collider
    Collider2D* otherCollider = nullptr; // this side's collider
};

class Physics2D {
public:
    static constexpr int kAllLayers = -1;

    // Layer numbers by name; "Default" is 0. Names are registered by the scene builders.
    static int NameToLayer(std::string_view name);
    static void RegisterLayer(int number, std::string name);
    // Every layer from `layer` up: the mask of "this layer and all above it".
    static int LayersFrom(int layer) { return layer < 0 ? 0 : ~((1 << layer) - 1); }

    // The front-most collider under the point (lowest world y wins; then the later one).
    Collider2D* OverlapPoint(Vec2 world, int layerMask = kAllLayers) const;

    static constexpr float kFixedStep = 1.0f / 60.0f;

    Physics2D();
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    Vec2 gravity() const { return gravity_; }
    void SetGravity(Vec2 g);
    // Colliders on these two layers pass through each other and never report.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // Whether Box2D has been started in this scene.
    bool running() const { return world_ != nullptr; }
    // Rigid bodies switched on in this scene.
    std::size_t bodyCount() const { return bodies_.size(); }

    void Add(Collider2D& c);
    void Remove(Collider2D& c);
    void Step(float dt);
    void Forget() {}

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct World;
    enum class Kind { Collision, TriggerEnter, TriggerExit };
    struct Report {
        Collider2D* a;
        Collider2D* b;
        Kind kind;
    };

    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void Destroyed(Collider2D& c);
    // Puts the collider's fixture on the body it belongs to now.
    void Build(Collider2D& c);
    void Unbuild(Collider2D& c);
    void Queue(b2Fixture* a, b2Fixture* b, bool begin);
    bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;
    void Deliver();
    void SyncBeforeStep();
    void SyncAfterStep();

    std::vector<Collider2D*> colliders_;
    std::uint64_t nextSerial_ = 1;
    std::vector<Rigidbody2D*> bodies_;
    std::unique_ptr<World> world_;
    Vec2 gravity_{0, -9.81f};
    std::array<std::uint32_t, 32> ignored_{}; // bit b of row a: layers a and b pass through
    double pending_ = 0;                      // time not yet stepped
    std::vector<Report> reports_;
    std::vector<Report> delivering_;
};

} // namespace engine
