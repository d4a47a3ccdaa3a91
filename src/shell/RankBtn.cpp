#include "shell/RankBtn.h"

#include "minigame/DiaMiniCtrl.h"

void RankBtn::RankLeaderboardOn() {
    if (DiaMiniCtrl::instance) DiaMiniCtrl::instance->GPGLeaderboardSave();
}

void RankBtn::ShareOn() {
    if (DiaMiniCtrl::instance) DiaMiniCtrl::instance->GPGShare();
}
