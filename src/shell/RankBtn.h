#pragma once
// The leaderboard and share buttons of a scene: they reach the game services on the bridge.
#include "engine/Component.h"

class RankBtn final : public engine::Component {
public:
    void RankLeaderboardOn();
    void ShareOn();
};
