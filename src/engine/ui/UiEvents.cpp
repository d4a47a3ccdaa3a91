#include "engine/ui/UiEvents.h"

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace engine {

namespace {

// Rectangles that do not overlap give a zero size instead of a negative one: spans 0..50 and
// 60..200 would give width -10, which is held at 0.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// An inactive or destroyed object hides its whole subtree, while a disabled graphic hides only
// itself. `clip` has a meaning only when `clipped` is true.
void Collect(GameObject& o, std::vector<UiEvents::DrawItem>& out, Rect clip, bool clipped) {
    if (!o.activeSelf() || o.destroyed()) return;
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) out.push_back({g, clip, clipped});
    // Done after the object's own graphics were added, so a scroll view's background keeps the
    // outer clip and only its descendants get the new one. Nested views intersect, so an inner
    // list cannot show outside the outer one.
    if (auto* sr = o.GetComponent<ScrollRect>(); sr && sr->enabled()) {
        Rect r = UiRect(o);
        clip = clipped ? Intersect(clip, r) : r;
        clipped = true;
    }
    for (auto* k : o.children())
        Collect(*k, out, clip, clipped);
}

bool IsSelfOrBelow(const GameObject* o, const GameObject* ancestor) {
    return o && ancestor && (o == ancestor || o->IsChildOf(*ancestor));
}

// Counts the deliveries in progress (a click may tap another widget).
struct Delivering {
    explicit Delivering(int& n) : n_(n) { ++n_; }
    ~Delivering() { --n_; }
    Delivering(const Delivering&) = delete;
    Delivering& operator=(const Delivering&) = delete;
    int& n_;
};

} // namespace

namespace {
void FindCanvases(GameObject& o, std::vector<Canvas*>& out) {
    if (!o.activeSelf() || o.destroyed()) return;
    // A disabled canvas does not end the search, so enabled ones beneath it are still found.
    if (auto* c = o.GetComponent<Canvas>(); c && c->enabled()) {
        out.push_back(c); // nested canvases draw with their parent's tree
        return;
    }
    for (auto* k : o.children())
        FindCanvases(*k, out);
}
} // namespace

std::vector<UiEvents::DrawItem> UiEvents::DrawList() const {
    std::vector<Canvas*> canvases;
    for (auto* root : scene_.roots())
        FindCanvases(*root, canvases);
    // Stable, so canvases with the same order stay in tree order and the later one draws on top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<DrawItem> out;
    for (auto* c : canvases)
        Collect(c->gameObject(), out, {}, false);
    return out;
}

Graphic* UiEvents::Raycast(Vec2 screen) const {
    return RaycastIn(DrawList(), screen);
}

Graphic* UiEvents::RaycastIn(const std::vector<DrawItem>& list, Vec2 screen) {
    Vec2 p = Canvas::ScreenToCanvas(screen);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget || g->color.a <= 0) continue;
        if (it->clipped && !it->clip.Contains(p)) continue;
        if (g->CanvasRect().Contains(p)) return g;
    }
    return nullptr;
}

bool UiEvents::CoveredAbove(Vec2 screen) const {
    Scene* top = SceneManager::persistentIfMade();
    return top && top != &scene_ && top->ui().Raycast(screen) != nullptr;
}

bool UiEvents::IsOverUI(Vec2 screen) const {
    return Raycast(screen) != nullptr || CoveredAbove(screen);
}

UiEvents::Cover::Cover(const UiEvents& ui) : own_(ui.DrawList()) {
    Scene* top = SceneManager::persistentIfMade();
    if (top && top != &ui.scene_) above_ = top->ui().DrawList();
}

bool UiEvents::Cover::IsOverUI(Vec2 screen) const {
    return RaycastIn(own_, screen) != nullptr || RaycastIn(above_, screen) != nullptr;
}

bool UiEvents::IsPointerOverUI() const {
    return IsOverUI(Input::mousePosition());
}

// Components that decline presses are passed over, such as a scroll view or a slider that is not
// interactable, so an ancestor may take the press instead. `owner` is written only when a handler
// is found.
PointerHandler* UiEvents::HandlerFor(GameObject& object, GameObject** owner) {
    for (GameObject* o = &object; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->enabled() && h->HandlesPointer()) {
                if (owner) *owner = o;
                return h;
            }
    return nullptr;
}

namespace {
// Kept apart from HandlerFor because one touch can have two owners: a button in a list takes the
// press while the scroll view above it takes the drags.
PointerHandler* DragHandlerFor(GameObject& object, GameObject** owner) {
    for (GameObject* o = &object; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->enabled() && h->HandlesDrag()) {
                *owner = o;
                return h;
            }
    return nullptr;
}
} // namespace

bool UiEvents::Tap(GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    GameObject* owner = nullptr;
    PointerHandler* h = HandlerFor(object, &owner);
    if (!h) return false;
    Delivering delivering(delivering_);
    Rect r = UiRect(object);
    Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
    PointerEvent e{Canvas::CanvasToScreen(c), c, {}};
    h->OnPointerDown(e);
    h->OnPointerUp(e);
    if (owner->activeInHierarchy()) h->OnPointerClick(e);
    return true;
}

void UiEvents::Dispatch() {
    Vec2 screen = Input::mousePosition();
    Vec2 canvas = Canvas::ScreenToCanvas(screen);
    auto alive = [](GameObject* o) { return o && !o->destroyed() && o->activeInHierarchy(); };
    Delivering delivering(delivering_);

    if (Input::GetMouseButtonDown()) {
        pressed_ = dragOwner_ = nullptr;
        clickCancelled_ = false;
        // A press on the interface drawn above goes there alone; this scene never saw it.
        if (Graphic* g = CoveredAbove(screen) ? nullptr : Raycast(screen)) {
            if (PointerHandler* h = HandlerFor(g->gameObject(), &pressed_))
                h->OnPointerDown({screen, canvas, {}});
            DragHandlerFor(g->gameObject(), &dragOwner_);
        }
        pressCanvas_ = lastCanvas_ = canvas;
    } else if (Input::GetMouseButton() && (canvas.x != lastCanvas_.x || canvas.y != lastCanvas_.y)) {
        Vec2 delta = canvas - lastCanvas_;
        lastCanvas_ = canvas;
        if (alive(dragOwner_)) {
            GameObject* o = nullptr;
            if (PointerHandler* h = DragHandlerFor(*dragOwner_, &o)) h->OnDrag({screen, canvas, delta});
            // Scrolling a list is not a click on the row under the finger.
            if (dragOwner_ != pressed_ && (canvas - pressCanvas_).Length() > 12) clickCancelled_ = true;
        }
    }

    if (Input::GetMouseButtonUp()) {
        PointerEvent e{screen, canvas, {}};
        if (alive(dragOwner_)) {
            GameObject* o = nullptr;
            if (PointerHandler* h = DragHandlerFor(*dragOwner_, &o)) h->OnEndDrag(e);
        }
        if (alive(pressed_)) {
            GameObject* o = nullptr;
            if (PointerHandler* h = HandlerFor(*pressed_, &o)) {
                h->OnPointerUp(e);
                Graphic* g = Raycast(screen);
                if (!clickCancelled_ && g && IsSelfOrBelow(&g->gameObject(), pressed_) && alive(pressed_))
                    h->OnPointerClick(e);
            }
        }
        pressed_ = dragOwner_ = nullptr;
    }
}

} // namespace engine
