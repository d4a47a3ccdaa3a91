#pragma once
// The game-services ids the game uses. They are settings of the scene (the bridge's builder fills
// them in), not built into the code.
#include <string>

struct GPGSIds {
    static inline std::string leaderboard_rank; // the leaderboard of the highest building level
};
