#pragma once
// The shop's diamond video counter: the uses of the day that the shop's video button spends.
#include "rewards/AdsRefillCounter.h"

class ShopDiaAdsTimer_Ctrl final : public AdsRefillCounter {
protected:
    void Note(const char*) const override {}
};
