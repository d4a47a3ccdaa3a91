#pragma once
// The game's answers to the headless driver's game queries (state, board, drag).
#include "app/HeadlessDriver.h"

namespace app {
GameHooks MakeGameHooks();
}
