#include "engine/Physics2D.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace engine {

namespace {
// The transparent comparator lets NameToLayer search with a string_view without building a string.
std::map<std::string, int, std::less<>>& LayerNames() {
    static std::map<std::string, int, std::less<>> names{{"Default", 0}};
    return names;
}

constexpr float kDegrees = 180.0f / 3.14159265358979f;

// Adds up local rotations along the parent chain, in degrees: 30 under a parent at 45 gives 75.
float WorldRotation(const GameObject& object) {
    float rot = 0;
    for (const GameObject* o = &object; o; o = o->parent())
        rot += o->transform().rotation;
    return rot;
}

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

b2BodyType ToBox2D(Rigidbody2D::BodyType t) {
    switch (t) {
    case Rigidbody2D::BodyType::Kinematic:
        return b2_kinematicBody;
    case Rigidbody2D::BodyType::Static:
        return b2_staticBody;
    case Rigidbody2D::BodyType::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

// Box2D takes convex polygons of up to 8 points and quietly wraps anything else in its hull, so a
// concave outline would collide as a different shape. Those are refused instead.
bool ConvexEnough(const std::vector<b2Vec2>& v) {
    std::size_t n = v.size();
    if (n < 3 || n > b2_maxPolygonVertices) return false;
    // The first corner's turn sets the sign the others must share, so either winding passes. A
    // square turns one way all round; an L shape flips at its inner corner and is refused, as is a
    // corner lying on a straight line.
    float sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        b2Vec2 e1 = v[(i + 1) % n] - v[i], e2 = v[(i + 2) % n] - v[(i + 1) % n];
        if (e1.Length() < b2_linearSlop) return false;
        float cross = b2Cross(e1, e2);
        if (std::abs(cross) < b2_epsilon) return false;
        if (sign == 0) sign = cross;
        if ((cross > 0) != (sign > 0)) return false;
    }
    return true;
}
} // namespace

// One Box2D world per scene; it also hears the contacts and filters the layer pairs.
struct Physics2D::World final : b2ContactListener, b2ContactFilter {
    World(Physics2D& p, Vec2 g) : owner(p), world(b2Vec2(g.x, g.y)) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    void BeginContact(b2Contact* c) override { owner.Queue(c->GetFixtureA(), c->GetFixtureB(), true); }
    void EndContact(b2Contact* c) override { owner.Queue(c->GetFixtureA(), c->GetFixtureB(), false); }
    // Replaces Box2D's own category and mask test, so only the layer table decides which fixtures
    // meet.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider2D* ca = ColliderOf(a);
        const Collider2D* cb = ColliderOf(b);
        return ca && cb && owner.ShouldCollide(*ca, *cb);
    }

    Physics2D& owner;
    b2World world;
};

Physics2D::Physics2D() = default;
// Defined here because destroying world_ needs the complete World type.
Physics2D::~Physics2D() = default;

// Gives -1 for an unknown name, a number the layer checks below reject as out of range.
int Physics2D::NameToLayer(std::string_view name) {
    auto& n = LayerNames();
    auto it = n.find(name);
    return it == n.end() ? -1 : it->second;
}

void Physics2D::RegisterLayer(int number, std::string name) {
    LayerNames()[std::move(name)] = number;
}

std::vector<Vec2> Collider2D::WorldPoints() const {
    std::vector<Vec2> local;
    if (shape == Shape::Polygon) {
        local = points;
    } else {
        // A circle would come out as its size box too, so OverlapPoint deals with circles before
        // asking for points.
        float hx = size.x / 2, hy = size.y / 2;
        local = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    }
    const Transform& t = transform();
    Vec3 p = t.position();
    Vec3 s = t.lossyScale();
    float rot = 0;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        rot += o->transform().rotation;
    float r = rot * 3.14159265358979f / 180.0f, c = std::cos(r), sn = std::sin(r);
    for (auto& v : local) {
        // The offset is scaled along with the point, then rotated, then moved. Corner (1, 0.5)
        // with offset (1, 0) and scale 2 becomes (4, 1); turned by 90 degrees it is (-1, 4), to
        // which the position is added.
        Vec2 q{(v.x + offset.x) * s.x, (v.y + offset.y) * s.y};
        v = {p.x + q.x * c - q.y * sn, p.y + q.x * sn + q.y * c};
    }
    return local;
}

bool Collider2D::OverlapPoint(Vec2 w) const {
    if (shape == Shape::Circle) {
        Vec3 p = transform().position();
        float rr = radius * std::abs(transform().lossyScale().x);
        float dx = w.x - (p.x + offset.x), dy = w.y - (p.y + offset.y);
        return dx * dx + dy * dy <= rr * rr;
    }
    // Even-odd rule; works for the concave outlines of buildings too.
    auto poly = WorldPoints();
    bool inside = false;
    // j trails i and starts at the last point, which closes the outline. With no points the loop
    // never runs and the answer is false.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 &a = poly[i], &b = poly[j];
        // An edge counts only if its ends lie on different sides of w.y, which also keeps the
        // divisor from being zero. For the unit square and (0.5, 0.5) only the edge at x = 1 is to
        // the right: one flip, inside.
        if ((a.y > w.y) != (b.y > w.y) && w.x < (b.x - a.x) * (w.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

void Collider2D::OnEnable() {
    scene().physics().Add(*this);
}
void Collider2D::OnDisable() {
    scene().physics().Remove(*this);
}
void Collider2D::OnDestroy() {
    scene().physics().Destroyed(*this);
}

void Physics2D::Add(Collider2D& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) != colliders_.end()) return;
    // Kept across switching off and on; Queue uses it to order the two sides of a pair.
    if (c.serial_ == 0) c.serial_ = nextSerial_++;
    colliders_.push_back(&c);
    // Does nothing while there is no world; AddBody builds the waiting colliders when it makes
    // one.
    Build(c);
}

void Physics2D::Remove(Collider2D& c) {
    std::erase(colliders_, &c);
    Unbuild(c);
}

Collider2D* Physics2D::OverlapPoint(Vec2 world, int layerMask) const {
    Collider2D* best = nullptr;
    float bestY = 0;
    for (auto* c : colliders_) {
        int layer = c->gameObject().layer;
        // The range test comes first because shifting by a negative or too large count is
        // undefined.
        if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) continue;
        if (!c->OverlapPoint(world)) continue;
        float y = c->transform().position().y;
        // The lowest object wins, as the one drawn nearest the viewer would; at equal y the
        // collider added later replaces the earlier one.
        if (!best || y <= bestY) {
            best = c;
            bestY = y;
        }
    }
    return best;
}

void Physics2D::SetGravity(Vec2 g) {
    // Remembered even without a world, so one made later starts with this gravity.
    gravity_ = g;
    if (world_) world_->world.SetGravity(b2Vec2(g.x, g.y));
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        log::Warn("IgnoreLayerCollision: no layer pair {}, {}", a, b);
        return;
    }
    // Both rows are written to keep the table symmetric: ignoring 3 and 5 sets bit 5 in row 3 and
    // bit 3 in row 5, so a lookup works in either order.
    auto set = [ignore](std::uint32_t& row, int bit) {
        if (ignore)
            row |= 1u << bit;
        else
            row &= ~(1u << bit);
    };
    set(ignored_[a], b);
    set(ignored_[b], a);
    // Existing contacts are checked again at the next step: ignored ones end there.
    for (auto* c : colliders_)
        if (c->fixture_) c->fixture_->Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) const {
    // Layers outside the table are never ignored, so their colliders meet everything.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (ignored_[a] >> b) & 1u;
}

bool Physics2D::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
    return !GetIgnoreLayerCollision(a.gameObject().layer, b.gameObject().layer);
}

void Physics2D::Build(Collider2D& c) {
    if (!world_) return;
    auto* rb = c.GetComponent<Rigidbody2D>();
    // A rigidbody that is switched off has no body, and its colliders are then built as static
    // ones.
    b2Body* body = rb && rb->body_ ? rb->body_ : nullptr;
    // Already in the right place: on the rigidbody's body if there is one, otherwise on a static
    // body of its own. Anything else is taken down and rebuilt, which is how a collider moves
    // between the two.
    if (body ? c.fixture_ && c.fixture_->GetBody() == body : c.ownBody_ != nullptr) return;
    Unbuild(c);

    Vec3 s = c.transform().lossyScale();
    // Extents must be positive for Box2D, so the sign of a mirrored scale is dropped.
    s = {std::abs(s.x), std::abs(s.y), s.z};
    b2Vec2 centre(c.offset.x * s.x, c.offset.y * s.y);
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2Shape* shape = nullptr;
    switch (c.shape) {
    case Collider2D::Shape::Box: {
        float hx = c.size.x * s.x / 2, hy = c.size.y * s.y / 2;
        // A box thinner than Box2D's tolerance leaves shape null and ends in the warning below.
        if (hx >= b2_linearSlop && hy >= b2_linearSlop) {
            polygon.SetAsBox(hx, hy, centre, 0);
            shape = &polygon;
        }
        break;
    }
    case Collider2D::Shape::Circle:
        circle.m_radius = c.radius * s.x;
        circle.m_p = centre;
        if (circle.m_radius >= b2_linearSlop) shape = &circle;
        break;
    case Collider2D::Shape::Polygon: {
        std::vector<b2Vec2> v;
        for (Vec2 p : c.points)
            v.emplace_back((p.x + c.offset.x) * s.x, (p.y + c.offset.y) * s.y);
        if (ConvexEnough(v)) {
            polygon.Set(v.data(), static_cast<std::int32_t>(v.size()));
            shape = &polygon;
        }
        break;
    }
    }
    if (!shape) {
        log::Warn("'{}': collider shape is too small, concave or over 8 points; it does not collide",
                  c.gameObject().name);
        // Leaving before any body is created means a refused shape has no empty body behind it.
        return;
    }

    Vec3 p = c.transform().position();
    float rot = WorldRotation(c.gameObject());
    if (!body) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = rot / kDegrees;
        body = c.ownBody_ = world_->world.CreateBody(&def);
        // Recorded so that the next SyncBeforeStep sees no move.
        c.syncedPosition_ = p;
        c.syncedRotation_ = rot;
    }
    b2FixtureDef fd;
    fd.shape = shape;
    fd.isSensor = c.isTrigger;
    // This pointer is the way back from a fixture to its collider in ColliderOf, so the collider
    // must outlive the fixture.
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    // Material values come from the rigidbody; a collider on its own static body keeps Box2D's
    // defaults.
    if (rb && body == rb->body_) {
        fd.density = rb->density_;
        fd.friction = rb->friction_;
        fd.restitution = rb->bounciness_;
    }
    c.fixture_ = body->CreateFixture(&fd);
}

void Physics2D::Unbuild(Collider2D& c) {
    if (!world_) return;
    // Contacts the fixture was in end here; the listener queues their exits.
    if (c.ownBody_) {
        // Destroying the body frees its fixture as well, so only one of the two branches may run.
        world_->world.DestroyBody(c.ownBody_);
    } else if (c.fixture_) {
        c.fixture_->GetBody()->DestroyFixture(c.fixture_);
    }
    c.ownBody_ = nullptr;
    c.fixture_ = nullptr;
}

void Physics2D::AddBody(Rigidbody2D& rb) {
    if (rb.body_) return;
    // Decides which colliders the loop at the end builds: all of them for a new world, otherwise
    // only those of this object, which move from their static bodies onto the new one.
    bool fresh = !world_;
    if (fresh) world_ = std::make_unique<World>(*this, gravity_);
    if (std::find(bodies_.begin(), bodies_.end(), &rb) == bodies_.end()) bodies_.push_back(&rb);
    Vec3 p = rb.transform().position();
    float rot = WorldRotation(rb.gameObject());
    b2BodyDef def;
    def.type = ToBox2D(rb.type_);
    def.position.Set(p.x, p.y);
    def.angle = rot / kDegrees;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation_;
    // Velocities saved by RemoveBody come back here, so switching a body off and on keeps its
    // motion.
    def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
    def.angularVelocity = rb.angularVelocity_ / kDegrees;
    rb.body_ = world_->world.CreateBody(&def);
    rb.writtenPosition_ = p;
    rb.writtenRotation_ = rot;
    // A new world takes in every collider enabled so far.
    for (auto* c : colliders_)
        if (fresh || &c->gameObject() == &rb.gameObject()) Build(*c);
}

void Physics2D::RemoveBody(Rigidbody2D& rb) {
    std::erase(bodies_, &rb);
    if (!rb.body_) return;
    // Read before the body goes, since it holds the only current values.
    b2Vec2 v = rb.body_->GetLinearVelocity();
    rb.velocity_ = {v.x, v.y};
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kDegrees;
    rb.moving_ = false;
    rb.force_ = rb.impulse_ = {};
    std::vector<Collider2D*> own;
    for (auto* c : colliders_)
        if (c->fixture_ && c->fixture_->GetBody() == rb.body_) {
            // DestroyBody below frees these fixtures. Clearing the pointers first keeps Build,
            // which calls Unbuild, from destroying them a second time.
            c->fixture_ = nullptr;
            own.push_back(c);
        }
    world_->world.DestroyBody(rb.body_);
    // Must be null before the rebuild, or Build would attach the colliders to the freed body.
    rb.body_ = nullptr;
    // With only the body switched off, its colliders stay as static ones.
    for (auto* c : own)
        if (c->gameObject().activeInHierarchy()) Build(*c);
}

void Physics2D::Transfer(GameObject& object, Physics2D& target) {
    std::vector<Collider2D*> colliders;
    Rigidbody2D* body = nullptr;
    for (auto& comp : object.components()) {
        if (auto* c = dynamic_cast<Collider2D*>(comp.get());
            c && std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end())
            colliders.push_back(c);
        if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
            rb && std::find(bodies_.begin(), bodies_.end(), rb) != bodies_.end())
            body = rb;
    }
    // Colliders leave first so that removing the body does not rebuild them here as static ones.
    for (auto* c : colliders) {
        Remove(*c);
        Destroyed(*c);
        c->serial_ = 0;
    }
    if (body) {
        RemoveBody(*body);
        target.AddBody(*body);
    }
    for (auto* c : colliders)
        target.Add(*c);
}

// Blanks the reports instead of erasing them, because Deliver may be walking delivering_ by index
// when a handler destroys a collider.
void Physics2D::Destroyed(Collider2D& c) {
    for (auto* list : {&reports_, &delivering_})
        for (auto& r : *list)
            if (r.a == &c || r.b == &c) r.a = r.b = nullptr;
}

// Box2D calls this in the middle of a step or while a body or fixture is being destroyed, when the
// world must not be changed, so it only records the contact.
void Physics2D::Queue(b2Fixture* fa, b2Fixture* fb, bool begin) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    bool trigger = fa->IsSensor() || fb->IsSensor();
    if (!trigger && !begin) return; // solid pairs report only their start
    // The collider with the lower serial becomes side a and hears of the contact first.
    if (a->serial_ > b->serial_) std::swap(a, b);
    reports_.push_back({a, b, trigger ? (begin ? Kind::TriggerEnter : Kind::TriggerExit) : Kind::Collision});
}

void Physics2D::SyncBeforeStep() {
    // Transforms set by game code since the last step move their bodies there.
    for (auto* rb : bodies_) {
        Vec3 p = rb->transform().position();
        float rot = WorldRotation(rb->gameObject());
        // Exact comparison works because the stored pose was read from the same transform. Moving
        // a parent changes the world pose, so it counts as a move too.
        if (p.x == rb->writtenPosition_.x && p.y == rb->writtenPosition_.y && rot == rb->writtenRotation_)
            continue;
        rb->body_->SetTransform(b2Vec2(p.x, p.y), rot / kDegrees);
        // SetTransform alone would leave a sleeping body asleep at its new place.
        rb->body_->SetAwake(true);
        rb->writtenPosition_ = p;
        rb->writtenRotation_ = rot;
    }
    for (auto* c : colliders_) {
        // Colliders attached to a rigidbody have no body of their own and follow that one.
        if (!c->ownBody_) continue;
        Vec3 p = c->transform().position();
        float rot = WorldRotation(c->gameObject());
        if (p.x == c->syncedPosition_.x && p.y == c->syncedPosition_.y && rot == c->syncedRotation_) continue;
        c->ownBody_->SetTransform(b2Vec2(p.x, p.y), rot / kDegrees);
        c->syncedPosition_ = p;
        c->syncedRotation_ = rot;
    }
}

void Physics2D::SyncAfterStep() {
    for (auto* rb : bodies_) {
        b2Body* b = rb->body_;
        if (b->GetType() == b2_staticBody) continue;
        Transform& t = rb->transform();
        b2Vec2 p = b->GetPosition();
        t.SetPosition({p.x, p.y, t.position().z});
        // The body's angle is a world angle, so the parents' share is taken off: 75 in the world
        // under a parent at 45 is stored as 30.
        float parentRot = WorldRotation(rb->gameObject()) - t.rotation;
        t.rotation = b->GetAngle() * kDegrees - parentRot;
        // Read back from the transform, not taken from the body, so rounding on the way through
        // the parents isn't mistaken for a move next time.
        rb->writtenPosition_ = t.position();
        rb->writtenRotation_ = WorldRotation(rb->gameObject());
    }
}

void Physics2D::Step(float dt) {
    if (!world_) return;
    // Time too short for a whole step stays in pending_ for later frames; a negative dt adds
    // nothing.
    if (dt > 0) pending_ += dt;
    SyncBeforeStep();
    // The small allowance keeps float frame times such as 1/30 s at a whole number of steps.
    int steps = 0;
    while (pending_ + 1e-6 >= (steps + 1) * static_cast<double>(kFixedStep))
        ++steps;
    // The allowance can make the steps slightly longer than the time pending, hence the clamp at
    // zero. If the fixed step were 0.02, 0.05 pending would run two steps and carry 0.01 over.
    pending_ = std::max(0.0, pending_ - steps * static_cast<double>(kFixedStep));
    // A frame's forces push for the frame's time, spread over the steps that run (or held for the
    // next frame when none does), so the result is the same at any frame rate.
    for (auto* rb : bodies_) {
        rb->impulse_ = rb->impulse_ + rb->force_ * std::max(dt, 0.0f);
        rb->force_ = {};
    }
    for (int i = 0; i < steps; ++i) {
        // With a fixed step of 0.02, a force of 6 over a 0.05 frame is an impulse of 0.3; two
        // steps get 0.3 / 0.04 = 7.5 each, which adds up to 0.3 again.
        if (i == 0)
            for (auto* rb : bodies_)
                rb->force_ = rb->impulse_ * (1.0f / (static_cast<float>(steps) * kFixedStep));
        // Applied anew for each step because Box2D clears forces at the end of its Step.
        for (auto* rb : bodies_)
            if (rb->force_.x != 0 || rb->force_.y != 0)
                rb->body_->ApplyForceToCenter(b2Vec2(rb->force_.x, rb->force_.y), true);
        std::vector<std::pair<Rigidbody2D*, b2Vec2>> moved;
        for (auto* rb : bodies_) {
            if (!rb->moving_) continue;
            // Cleared at once, so a move is done within the first step of the frame.
            rb->moving_ = false;
            b2Vec2 to(rb->moveTarget_.x, rb->moveTarget_.y);
            moved.emplace_back(rb, rb->body_->GetLinearVelocity());
            // The velocity that covers the whole distance in one step, so the body travels there
            // and meets things on the way instead of jumping. The earlier velocity is put back
            // after the step.
            rb->body_->SetLinearVelocity((1.0f / kFixedStep) * (to - rb->body_->GetPosition()));
            rb->body_->SetAwake(true);
        }
        world_->world.Step(kFixedStep, 8, 3);
        for (auto& [rb, v] : moved)
            if (rb->body_) rb->body_->SetLinearVelocity(v);
    }
    // Spent only if a step ran; otherwise impulse_ is carried into the next frame.
    if (steps > 0)
        for (auto* rb : bodies_)
            rb->force_ = rb->impulse_ = {};
    SyncAfterStep();
    // Comes after the poses are written back, so handlers see transforms that match the step.
    Deliver();
}

void Physics2D::Deliver() {
    // A list still being delivered means a handler led back here; the outer call must finish
    // first.
    if (reports_.empty() || !delivering_.empty()) return;
    // Reports queued by the handlers (a switched-off collider's exits) wait for the next step.
    std::swap(delivering_, reports_);
    for (std::size_t i = 0; i < delivering_.size(); ++i) {
        for (int side = 0; side < 2; ++side) {
            // A null side means one of the colliders was destroyed, perhaps by the first side's
            // handler, so neither side hears more.
            if (!delivering_[i].a) break;
            Collider2D* self = side ? delivering_[i].b : delivering_[i].a;
            Collider2D* other = side ? delivering_[i].a : delivering_[i].b;
            GameObject& o = self->gameObject();
            if (!o.activeInHierarchy()) continue;
            Kind kind = delivering_[i].kind;
            auto& comps = o.components();
            // Checked before each component, since the previous one's handler may have destroyed
            // either collider.
            for (std::size_t j = 0; j < comps.size() && delivering_[i].a; ++j) {
                if (kind == Kind::Collision)
                    comps[j]->SendCollisionEnter2D({other, self});
                else if (kind == Kind::TriggerEnter)
                    comps[j]->SendTriggerEnter2D(*other);
                else
                    comps[j]->SendTriggerExit2D(*other);
            }
        }
    }
    // Also lifts the guard at the top, so the next step can deliver.
    delivering_.clear();
}

// Rigidbody2D

void Rigidbody2D::OnEnable() {
    scene().physics().AddBody(*this);
}
void Rigidbody2D::OnDisable() {
    scene().physics().RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(BodyType type) {
    // Stored as well as applied, so that AddBody can use it for a later body; the setters below do
    // the same.
    type_ = type;
    if (body_) body_->SetType(ToBox2D(type));
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetDensity(float density) {
    density_ = density;
    if (!body_) return;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
        f->SetDensity(density);
    // Box2D doesn't recompute mass when a fixture's density changes, so it is asked to here.
    body_->ResetMassData();
}

float Rigidbody2D::mass() const {
    return body_ ? body_->GetMass() : 0;
}

void Rigidbody2D::SetFriction(float friction) {
    friction_ = friction;
    if (body_)
        for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
            f->SetFriction(friction);
}

void Rigidbody2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    if (body_)
        for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
            f->SetRestitution(bounciness);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    freezeRotation_ = on;
    if (body_) body_->SetFixedRotation(on);
}

Vec2 Rigidbody2D::velocity() const {
    // While a body exists it holds the true velocity; the field serves only when there is none.
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kDegrees : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond / kDegrees);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode mode) {
    // Without a body the push is dropped, not kept for later.
    if (!body_) return;
    if (mode == ForceMode::Impulse)
        body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else
        force_ = force_ + force;
}

void Rigidbody2D::MovePosition(Vec2 world) {
    if (!body_) return;
    moving_ = true;
    // Only noted here and carried out by the next fixed step; a second call before then replaces
    // the target.
    moveTarget_ = world;
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}
bool Rigidbody2D::IsSleeping() const {
    // Without a body the answer is false, the same as for one that is awake.
    return body_ && !body_->IsAwake();
}

} // namespace engine
