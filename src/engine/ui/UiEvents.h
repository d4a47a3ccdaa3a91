#pragma once
// The scene's event system: turns this frame's pointer input into UI events, and answers whether
// the pointer lies over a UI element (which the board checks before picking a building).
//
// The persistent scene's interface is drawn over the active scene's, so it is also hit first: a press
// on one of its elements belongs to it alone, and the active scene sees no press, drag or click from
// it. "Over UI" counts both scenes' elements.
#include "engine/Math.h"

#include <vector>

namespace engine {

class Scene;
class GameObject;
class Graphic;
class PointerHandler;

class UiEvents {
public:
    explicit UiEvents(Scene& scene) : scene_(scene) {}

    void Dispatch();
    // The top-most hit-testable UI graphic under a screen point, or null.
    Graphic* Raycast(Vec2 screen) const;
    // Over an element of this scene or of a scene drawn above it.
    bool IsOverUI(Vec2 screen) const;
    bool IsPointerOverUI() const;
    // The handler an object's press would reach: the object or its nearest ancestor that handles it.
    static PointerHandler* HandlerFor(GameObject& object, GameObject** owner = nullptr);
    // Press and release on an object as a pointer would, without hit testing; false if it is hidden.
    bool Tap(GameObject& object);
    // A press, release or click is being handed to a widget now (by the pointer or by Tap): what
    // opens now was asked for by that press.
    static bool DeliveringPress() { return delivering_ > 0; }
    // Graphics in drawing order (back to front) with the clip of their scroll view, for the renderer
    // and hit testing. Canvases are taken in sorting order, each tree depth-first.
    struct DrawItem {
        Graphic* graphic;
        Rect clip;
        bool clipped;
    };
    std::vector<DrawItem> DrawList() const;

    // IsOverUI for many points at one moment: both scenes' lists are built once, not per point.
    class Cover {
    public:
        explicit Cover(const UiEvents& ui);
        bool IsOverUI(Vec2 screen) const;

    private:
        std::vector<DrawItem> own_, above_;
    };

private:
    static Graphic* RaycastIn(const std::vector<DrawItem>& list, Vec2 screen);
    // An element of a scene drawn above this one lies under the point.
    bool CoveredAbove(Vec2 screen) const;

    static inline int delivering_ = 0;

    Scene& scene_;
    GameObject* pressed_ = nullptr;   // owner of the handler that took the press
    GameObject* dragOwner_ = nullptr; // owner of the handler that takes drags
    Vec2 pressCanvas_{}, lastCanvas_{};
    bool clickCancelled_ = false;
};

} // namespace engine
