#pragma once
// The isometric world of the board: objects with an iso position (tile x, tile y, height) and iso
// box colliders. Every step compares the overlapping pairs with the previous step and reports
// enter/exit to the components of both objects. A collider that was switched off since the last step
// leaves; when it is back on it enters anew at the next step.
//
// Projection (2:1 tiles, 1.28 x 0.64 world units): world x = (ix - iy) * 0.64, world y = (ix + iy) *
// 0.32 + height * 0.64, times the world's scale, plus its origin. Higher ix + iy lies further back.
#include "engine/Component.h"
#include "engine/Math.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

class IsoObject final : public Component {
public:
    Vec3 position() const { return position_; }
    void SetPosition(Vec3 iso);
    // The tile the object stands on: its x and y rounded (halves away from zero).
    Vec2 tilePosition() const { return {RoundHalfAway(position_.x), RoundHalfAway(position_.y)}; }

protected:
    void Awake() override;

private:
    void Sync();
    Vec3 position_{};
};

class IsoCollider final : public Component {
public:
    // Set before the collider is switched on: the world tests its pairs again only after an iso
    // object has moved or a collider has come or gone.
    Vec3 size{0.8f, 0.8f, 1.0f};
    Vec3 center{};
    bool isTrigger = true;

    // Looked up once: the world asks for it for every pair it tests.
    IsoObject* isoObject() const {
        if (!isoObject_) isoObject_ = GetComponent<IsoObject>();
        return isoObject_;
    }
    std::uint32_t generation() const { return generation_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class IsoWorld;
    std::uint32_t generation_ = 0;
    std::uint64_t serial_ = 0; // registration order: reports come in this order
    bool registered_ = false;
    bool ordered_ = false; // in the world's sweep order
    mutable IsoObject* isoObject_ = nullptr;
};

class IsoWorld {
public:
    Vec2 origin{0, 0};
    // Draw size of the tiles: 1 = 1.28 x 0.64 world units. Collider sizes stay in tile units.
    float scale = 1;

    Vec2 IsoToWorld(Vec3 iso) const {
        return {origin.x + (iso.x - iso.y) * 0.64f * scale,
                origin.y + ((iso.x + iso.y) * 0.32f + iso.z * 0.64f) * scale};
    }
    // The ground point (height 0) under a world point.
    Vec3 WorldToIso(Vec2 world) const {
        float u = (world.x - origin.x) / (0.64f * scale), v = (world.y - origin.y) / (0.32f * scale);
        return {(u + v) / 2, (v - u) / 2, 0};
    }

    void Add(IsoCollider& c);
    // A switched-off collider's contacts end at the next step; a destroyed one's end now, unreported.
    void Remove(IsoCollider& c, bool destroyed);
    void Step();
    // An iso object's position was set: the next step compares the pairs again.
    void Moved() { moved_ = true; }
    void Forget() {} // colliders unregister themselves on destroy
    // An object moving to another scene takes its registered colliders to that scene's world; their
    // contacts here end unreported, as the two sides no longer share a world.
    void Transfer(GameObject& object, IsoWorld& target);
    std::size_t ColliderCount() const { return colliders_.size(); }

private:
    struct Contact {
        IsoCollider* a;
        IsoCollider* b;
        std::uint32_t genA, genB;
        std::uint64_t sa, sb;
        friend bool operator<(const Contact& l, const Contact& r) {
            return std::pair(l.sa, l.sb) < std::pair(r.sa, r.sb);
        }
    };
    static bool Overlap(const IsoCollider& a, const IsoCollider& b);
    static void Report(IsoCollider& a, IsoCollider& b, bool enter);

    std::vector<IsoCollider*> colliders_; // registration order
    std::vector<Contact> contacts_;       // sorted by (a, b) registration index
    std::uint64_t nextSerial_ = 1;
    bool moved_ = true;
    struct Entry {
        float minX, maxX, minY, maxY;
        IsoCollider* c;
    };
    std::vector<IsoCollider*> order_; // sweep order of the last step
    std::vector<Entry> live_;         // reused between steps
    std::vector<Contact> scratch_;
};

} // namespace engine
