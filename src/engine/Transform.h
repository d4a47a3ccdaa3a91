#pragma once
// Position of an object relative to its parent. World-space objects use world units; objects under a
// UI canvas use canvas pixels of the 720x1280 reference canvas (origin at the parent's centre, y up).
#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition{};
    float rotation = 0; // degrees about z, counter-clockwise
    Vec3 localScale{1, 1, 1};
    Vec2 size{100, 100}; // UI rectangle size in canvas pixels (UI objects only)
    Vec2 pivot{0.5f, 0.5f};

    // Visual-only offsets written by an Animator; never part of the layout.
    Vec3 animOffset{};
    float animScale = 1;
    float animAlpha = 1;
    Vec2 animStretch{1, 1}; // a squash of the object's own picture, width and height apart

    GameObject& gameObject() const { return *owner_; }

    Vec3 position() const; // world (or canvas) position through the parents
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;

private:
    GameObject* owner_;
};

} // namespace engine
