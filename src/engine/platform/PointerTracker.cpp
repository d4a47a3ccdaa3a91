/*
 * Mouse and fingers compete for one pointer: whichever is held first keeps it, and the other is
 * merely recorded. Between Begin and End each event updates the stored positions and, if its
 * device has the pointer, goes on to Input at once. Down and Up carry the press and release for
 * both devices, and End reports all held positions together.
 */
#include "engine/platform/PointerTracker.h"

#include "engine/Input.h"

#include <algorithm>
#include <vector>

namespace engine::platform {

// Sizes of zero are raised to 1, since FromPoints divides by the window size.
void PointerTracker::SetSizes(int windowW, int windowH, int pixelW, int pixelH) {
    windowW_ = std::max(1, windowW);
    windowH_ = std::max(1, windowH);
    pixelW_ = std::max(1, pixelW);
    pixelH_ = std::max(1, pixelH);
}

// With a window of 800x600 points and 1600x1200 pixels, (100, 50) becomes (200, 1100).
Vec2 PointerTracker::FromPoints(int x, int y) const {
    float sx = float(pixelW_) / float(windowW_), sy = float(pixelH_) / float(windowH_);
    return {float(x) * sx, float(pixelH_) - float(y) * sy};
}

Vec2 PointerTracker::FromFinger(float x, float y) const {
    return {x * float(pixelW_), (1 - y) * float(pixelH_)};
}

void PointerTracker::Down(Vec2 p) {
    Input::PointerDown(p);
    downThisFrame_ = true;
}

void PointerTracker::Up(Vec2 p) {
    if (downThisFrame_)
        pendingUp_ = p;
    else
        Input::PointerUp(p);
}

// The held-back release goes out before the new frame's events, so it comes ahead of a new press.
void PointerTracker::Begin() {
    downThisFrame_ = false;
    if (pendingUp_) {
        Input::PointerUp(*pendingUp_);
        pendingUp_.reset();
    }
}

void PointerTracker::MouseDown(int x, int y) {
    mouse_ = FromPoints(x, y);
    mouseHeld_ = true;
    if (!primary_) Down(mouse_);
}

void PointerTracker::MouseMove(int x, int y) {
    mouse_ = FromPoints(x, y);
    if (!primary_) Input::PointerMove(mouse_);
}

void PointerTracker::MouseUp(int x, int y) {
    mouse_ = FromPoints(x, y);
    if (mouseHeld_ && !primary_) Up(mouse_);
    mouseHeld_ = false;
}

void PointerTracker::FingerDown(std::int64_t id, float x, float y) {
    Vec2 p = FromFinger(x, y);
    fingers_[id] = p;
    // Only a finger landing while nothing is held becomes the pointer; one already down is not
    // promoted when the primary lifts.
    if (!primary_ && !mouseHeld_) {
        primary_ = id;
        Down(p);
    }
}

void PointerTracker::FingerMove(std::int64_t id, float x, float y) {
    Vec2 p = FromFinger(x, y);
    if (fingers_.count(id) == 0) return; // a finger that went down before the window saw it
    fingers_[id] = p;
    if (primary_ == id) Input::PointerMove(p);
}

void PointerTracker::FingerUp(std::int64_t id, float x, float y) {
    Vec2 p = FromFinger(x, y);
    fingers_.erase(id);
    if (primary_ == id) {
        primary_.reset();
        Up(p);
    }
}

void PointerTracker::End() {
    std::vector<Vec2> touches;
    // The primary finger comes first, whatever its id. Its entry exists, because FingerUp clears
    // both together.
    if (primary_) touches.push_back(fingers_[*primary_]);
    for (auto& [id, p] : fingers_)
        if (id != primary_) touches.push_back(p);
    if (touches.empty() && mouseHeld_) touches.push_back(mouse_);
    Input::SetTouches(std::move(touches));
}

} // namespace engine::platform
