#pragma once
// Turns the window's raw mouse and finger events into engine::Input: positions from window points
// (top-left origin) to drawable pixels (bottom-left origin), the first finger down as the pointer,
// a held mouse button as the one touch of a desktop, and a release that arrives in the frame of its
// press held back one frame so that the game sees the press. One per window; Begin and End bracket
// the events of one frame.
#include "engine/Math.h"

#include <cstdint>
#include <map>
#include <optional>

namespace engine::platform {

class PointerTracker {
public:
    // Window size in points and drawable size in pixels (they differ on high-density screens).
    void SetSizes(int windowW, int windowH, int pixelW, int pixelH);

    void Begin();
    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);
    // Fingers in 0..1 of the window, top-left origin.
    void FingerDown(std::int64_t id, float x, float y);
    void FingerMove(std::int64_t id, float x, float y);
    void FingerUp(std::int64_t id, float x, float y);
    void End(); // the frame's touches

private:
    Vec2 FromPoints(int x, int y) const;
    Vec2 FromFinger(float x, float y) const;
    void Down(Vec2 p);
    void Up(Vec2 p);

    int windowW_ = 1, windowH_ = 1, pixelW_ = 1, pixelH_ = 1;
    bool mouseHeld_ = false;
    Vec2 mouse_{};
    std::map<std::int64_t, Vec2> fingers_;
    std::optional<std::int64_t> primary_;
    std::optional<Vec2> pendingUp_;
    bool downThisFrame_ = false;
};

} // namespace engine::platform
