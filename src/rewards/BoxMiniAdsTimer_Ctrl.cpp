#include "rewards/BoxMiniAdsTimer_Ctrl.h"

#include "engine/Log.h"

void BoxMiniAdsTimer_Ctrl::Note(const char* what) const {
    engine::log::Debug("MiniTimerReset: {} ({})", what, KeyName);
}
