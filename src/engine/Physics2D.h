#pragma once
// 2D colliders for picking and the box mini-game: boxes, circles and polygons in the object's local
// space, with tags and layers from their objects. Point queries answer which collider lies under a
// world point.
#include "engine/Component.h"
#include "engine/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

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

private:
    friend class Physics2D;
    std::uint64_t serial_ = 0;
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

    void Add(Collider2D& c);
    void Remove(Collider2D& c);
    void Step(float dt);
    void Forget() {}

private:
    std::vector<Collider2D*> colliders_;
    std::uint64_t nextSerial_ = 1;
};

} // namespace engine
