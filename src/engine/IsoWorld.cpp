#include "engine/IsoWorld.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <algorithm>

namespace engine {

void IsoObject::Awake() {
    Sync();
}

void IsoObject::SetPosition(Vec3 iso) {
    position_ = iso;
    Sync();
}

// The transform follows the iso position so that drawing and picking see the projected point.
void IsoObject::Sync() {
    IsoWorld& iso = scene().iso();
    iso.Moved();
    Vec2 w = iso.IsoToWorld(position_);
    transform().SetPosition({w.x, w.y, transform().position().z});
}

void IsoCollider::OnEnable() {
    // Off and on again between two steps would look like an unbroken contact; the raised
    // generation lets Step tell them apart.
    ++generation_;
    scene().iso().Add(*this);
}

void IsoCollider::OnDisable() {
    scene().iso().Remove(*this, false);
}

void IsoCollider::OnDestroy() {
    scene().iso().Remove(*this, true);
}

void IsoWorld::Add(IsoCollider& c) {
    if (c.registered_) return;
    c.registered_ = true;
    moved_ = true;
    if (c.serial_ == 0) c.serial_ = nextSerial_++;
    colliders_.push_back(&c);
}

void IsoWorld::Remove(IsoCollider& c, bool destroyed) {
    moved_ = true;
    if (c.ordered_) {
        c.ordered_ = false;
        std::erase(order_, &c);
    }
    if (c.registered_) {
        c.registered_ = false;
        colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    }
    if (destroyed) std::erase_if(contacts_, [&c](const Contact& k) { return k.a == &c || k.b == &c; });
}

void IsoWorld::Transfer(GameObject& object, IsoWorld& target) {
    for (auto& comp : object.components()) {
        auto* c = dynamic_cast<IsoCollider*>(comp.get());
        if (!c || !c->registered_) continue;
        Remove(*c, true);
        c->serial_ = 0; // takes its place in the target's report order
        ++c->generation_;
        target.Add(*c);
    }
}

bool IsoWorld::Overlap(const IsoCollider& a, const IsoCollider& b) {
    const IsoObject* oa = a.isoObject();
    const IsoObject* ob = b.isoObject();
    if (!oa || !ob) return false;
    Vec3 pa = oa->position() + a.center, pb = ob->position() + b.center;
    // Touching boxes are apart: sizes 1 and 1 with centres 0 and 1 give 2 >= 2.
    auto apart = [](float p, float s, float q, float t) { return std::abs(p - q) * 2 >= s + t; };
    return !apart(pa.x, a.size.x, pb.x, b.size.x) && !apart(pa.y, a.size.y, pb.y, b.size.y) &&
           !apart(pa.z, a.size.z, pb.z, b.size.z);
}

void IsoWorld::Report(IsoCollider& a, IsoCollider& b, bool enter) {
    // Both sides hear of it; an object that is switched off hears nothing.
    for (auto [self, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        GameObject& o = self->gameObject();
        if (!o.activeInHierarchy()) continue;
        auto& comps = o.components();
        // An index and a fresh size each round keep the loop valid when a handler adds a
        // component.
        for (std::size_t i = 0; i < comps.size(); ++i) {
            if (enter)
                comps[i]->SendIsoTriggerEnter(*other);
            else
                comps[i]->SendIsoTriggerExit(*other);
        }
    }
}

void IsoWorld::Step() {
    // Contacts only change when something moved, came or went; an idle board costs nothing.
    if (!moved_) return;
    moved_ = false;
    // Sort-and-sweep on x. Between two steps almost nothing moves, so the list kept from the last
    // step is nearly in order and an insertion sort puts it right in about one pass.
    std::erase_if(order_, [](IsoCollider* c) { return !c->registered_; });
    for (auto* c : colliders_)
        if (!c->ordered_) {
            c->ordered_ = true;
            order_.push_back(c);
        }
    live_.clear();
    for (auto* c : order_) {
        const IsoObject* o = c->isoObject();
        if (!o) continue;
        Vec3 p = o->position() + c->center;
        live_.push_back(
            {p.x - c->size.x / 2, p.x + c->size.x / 2, p.y - c->size.y / 2, p.y + c->size.y / 2, c});
    }
    auto before = [](const Entry& l, const Entry& r) {
        return l.minX != r.minX ? l.minX < r.minX : l.c->serial_ < r.c->serial_;
    };
    for (std::size_t i = 1; i < live_.size(); ++i)
        for (std::size_t j = i; j > 0 && before(live_[j], live_[j - 1]); --j)
            std::swap(live_[j], live_[j - 1]);
    order_.clear();
    for (auto& e : live_)
        order_.push_back(e.c);
    for (auto* c : colliders_)
        if (!c->isoObject()) order_.push_back(c);
    std::vector<Contact>& now = scratch_;
    now.clear();
    for (std::size_t i = 0; i < live_.size(); ++i) {
        for (std::size_t j = i + 1; j < live_.size() && live_[j].minX < live_[i].maxX; ++j) {
            if (live_[j].minY >= live_[i].maxY || live_[i].minY >= live_[j].maxY) continue;
            IsoCollider* a = live_[i].c;
            IsoCollider* b = live_[j].c;
            if (&a->gameObject() == &b->gameObject()) continue;
            if (!Overlap(*a, *b)) continue;
            if (a->serial_ > b->serial_) std::swap(a, b);
            now.push_back({a, b, a->generation_, b->generation_, a->serial_, b->serial_});
        }
    }
    std::sort(now.begin(), now.end());

    std::vector<Contact> exits, enters;
    std::size_t i = 0, j = 0;
    while (i < contacts_.size() || j < now.size()) {
        if (j == now.size() || (i < contacts_.size() && contacts_[i] < now[j])) {
            exits.push_back(contacts_[i++]);
        } else if (i == contacts_.size() || now[j] < contacts_[i]) {
            enters.push_back(now[j++]);
        } else {
            if (contacts_[i].genA != now[j].genA || contacts_[i].genB != now[j].genB) {
                exits.push_back(contacts_[i]);
                enters.push_back(now[j]);
            }
            ++i;
            ++j;
        }
    }
    std::swap(contacts_, now);
    for (auto& k : exits)
        Report(*k.a, *k.b, false);
    for (auto& k : enters)
        Report(*k.a, *k.b, true);
}

} // namespace engine
