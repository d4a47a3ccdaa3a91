#pragma once
// The game's answers to the headless driver's game queries (state, board, drag).
#include "app/HeadlessDriver.h"

#include "engine/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace app {
GameHooks MakeGameHooks();

// The screen points of a drag of the building on tile (x1, y1) to tile (x2, y2): where the finger
// presses it, then one point per tile on the way (the driver's `drag`, and the page's tests).
std::optional<std::vector<engine::Vec2>> DragPath(int x1, int y1, int x2, int y2, std::string& error);
} // namespace app
