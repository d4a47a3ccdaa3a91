#pragma once
// Pointer, touch and key state of the current frame. The platform layer (or the headless driver)
// feeds it before the frame; components read it. Screen positions are pixels with the origin at the
// bottom-left corner, y up.
#include "engine/Math.h"

#include <set>
#include <string>
#include <vector>

namespace engine {

enum class Key { Back, M, S, Space, Other };

class Input {
public:
    static bool GetMouseButtonDown() { return s().pressed; }
    static bool GetMouseButtonUp() { return s().released; }
    static bool GetMouseButton() { return s().held; }
    static Vec2 mousePosition() { return s().position; }
    static int touchCount() { return static_cast<int>(s().touches.size()); }
    static Vec2 GetTouch(int i) { return s().touches.at(static_cast<std::size_t>(i)); }
    static bool GetKeyDown(Key k) { return s().keysDown.count(k) > 0; }
    static bool GetKey(Key k) { return s().keysHeld.count(k) > 0; }

    // --- fed by the platform layer / driver ---
    static void PointerDown(Vec2 p) {
        s().pressed = true;
        s().held = true;
        s().position = p;
    }
    static void PointerMove(Vec2 p) { s().position = p; }
    static void PointerUp(Vec2 p) {
        s().released = true;
        s().held = false;
        s().position = p;
    }
    static void SetTouches(std::vector<Vec2> t) { s().touches = std::move(t); }
    static void KeyDown(Key k) {
        s().keysDown.insert(k);
        s().keysHeld.insert(k);
    }
    static void KeyUp(Key k) { s().keysHeld.erase(k); }
    // Clears the "this frame" edges after a frame has run.
    static void EndFrame() {
        s().pressed = s().released = false;
        s().keysDown.clear();
    }
    static void Reset() { s() = State{}; }

    // The whole state as the frame will see it: a recorded session keeps it per frame and a replay
    // puts it back as it was.
    struct State {
        bool pressed = false, released = false, held = false;
        Vec2 position{};
        std::vector<Vec2> touches;
        std::set<Key> keysDown, keysHeld;
        bool operator==(const State&) const = default;
    };
    static const State& Current() { return s(); }
    static void Restore(const State& state) { s() = state; }

private:
    static State& s() {
        static State state;
        return state;
    }
};

// The device screen in pixels.
class Screen {
public:
    static int width() { return size().first; }
    static int height() { return size().second; }
    static void Set(int w, int h) { size() = {w, h}; }

private:
    static std::pair<int, int>& size() {
        static std::pair<int, int> wh{1080, 1920};
        return wh;
    }
};

} // namespace engine
