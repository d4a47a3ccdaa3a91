#include "engine/Physics2D.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace engine {

namespace {
std::map<std::string, int, std::less<>>& LayerNames() {
    static std::map<std::string, int, std::less<>> names{{"Default", 0}};
    return names;
}
} // namespace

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
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 &a = poly[i], &b = poly[j];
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

void Physics2D::Add(Collider2D& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) != colliders_.end()) return;
    if (c.serial_ == 0) c.serial_ = nextSerial_++;
    colliders_.push_back(&c);
}

void Physics2D::Remove(Collider2D& c) {
    std::erase(colliders_, &c);
}

Collider2D* Physics2D::OverlapPoint(Vec2 world, int layerMask) const {
    Collider2D* best = nullptr;
    float bestY = 0;
    for (auto* c : colliders_) {
        int layer = c->gameObject().layer;
        if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) continue;
        if (!c->OverlapPoint(world)) continue;
        float y = c->transform().position().y;
        if (!best || y <= bestY) {
            best = c;
            bestY = y;
        }
    }
    return best;
}

void Physics2D::Step(float /*dt*/) {
    // Rigid bodies arrive with the mini-game; colliders here are static or moved by their owners.
}

} // namespace engine
