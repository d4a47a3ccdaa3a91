#pragma once
// The mini-game's video counter: the uses of the day that its continue and doubling videos spend.
#include "rewards/AdsRefillCounter.h"

class BoxMiniAdsTimer_Ctrl final : public AdsRefillCounter {
protected:
    void Note(const char* what) const override;
};
