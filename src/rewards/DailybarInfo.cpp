#include "rewards/DailybarInfo.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Text.h"

using engine::PlayerPrefs;

void DailybarInfo::Awake() {
    if (dayText) dayText->text = dayLabel.empty() ? daystr : dayLabel;
    if (rewardcountText) rewardcountText->text = "x " + std::to_string(rewardcount);
    LoadDailybar();
}

std::string DailybarInfo::StoredKey() const {
    return daystr + "_Typeint" + key;
}

void DailybarInfo::LoadDailybar() {
    Typeint = PlayerPrefs::GetInt(StoredKey(), 0);
    rewardType = Typeint != 0 ? RewardType::Clear : RewardType::Idle;
    if (claimMark) claimMark->SetActive(rewardType == RewardType::Clear);
}

void DailybarInfo::ClearDailybar() {
    PlayerPrefs::SetInt(StoredKey(), 1);
}

void DailybarInfo::ResetDailybar() {
    PlayerPrefs::SetInt(StoredKey(), 0);
}
