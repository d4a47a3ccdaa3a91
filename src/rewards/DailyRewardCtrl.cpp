#include "rewards/DailyRewardCtrl.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/DailybarInfo.h"
#include "rewards/PHPTimeLoad.h"
#include "rewards/RewardPay.h"
#include "rewards/RewardTypeCreate_Ctrl.h"
#include "shell/GM.h"
#include "shell/Language_Ctrl.h"
#include "state/DataController.h"

#include <algorithm>

using engine::PlayerPrefs;

void DailyRewardCtrl::Awake() {
    engine::RegisterInstance(instance, this);
    for (std::size_t i = 0; i < barList.size(); ++i)
        barList[i] = parentbar && static_cast<int>(i) < parentbar->ChildCount()
                         ? parentbar->GetChild(static_cast<int>(i))
                         : nullptr;
}

void DailyRewardCtrl::OnDestroy() {
    engine::ReleaseInstance(instance, this);
}

int DailyRewardCtrl::GetDailyReward() {
    return PHPTimeLoad::GetDailyReward();
}

void DailyRewardCtrl::GetDailyReward(int value) {
    PlayerPrefs::SetInt(PHPTimeLoad::kDayIndexKey, value);
}

DailybarInfo* DailyRewardCtrl::Bar(int index) const {
    if (index < 0 || index >= static_cast<int>(barList.size()) || !barList[static_cast<std::size_t>(index)])
        return nullptr;
    return barList[static_cast<std::size_t>(index)]->GetComponent<DailybarInfo>();
}

bool DailyRewardCtrl::DayReady() const {
    auto* timeLoad = GetComponent<PHPTimeLoad>();
    return timeLoad && timeLoad->DayChecked();
}

void DailyRewardCtrl::DailyStart() {
    if (GetDailyReward() > kLastDay) {
        CloseBtn_Close();
        return;
    }
    if (!firstbool)
        Invoke(
            [this] {
                // Opened only once the server has said which day it is: before that the bars may be a day
                // behind, and a claim then could be followed by a second one when the answer comes.
                // It opens by itself only when a day is due; a claimed day waits behind its HUD button.
                if (!DayReady())
                    openWhenReady_ = true;
                else if (DayDue())
                    MainPanelOn();
            },
            1.0f);
    firstbool = true;
    engine::log::Debug("Daily Start: {}", GetDailyReward());
    // A day that arrives while the panel is open shows at once.
    if (DailyMainPanel && DailyMainPanel->activeSelf()) RewardListButtonCheck();
}

void DailyRewardCtrl::Update() {
    if (openWhenReady_ && DayReady()) {
        openWhenReady_ = false;
        if (DayDue()) MainPanelOn();
    }
    if (DailyMainPanel && DailyMainPanel->activeSelf() &&
        (DayReady() != shownReady_ || GetDailyReward() != shownIndex_))
        RewardListButtonCheck();
}

bool DailyRewardCtrl::DayDue() {
    const int index = GetDailyReward();
    if (index > kLastDay) return false;
    DailybarInfo* current = Bar(index);
    if (!current) return false;
    current->LoadDailybar();
    return current->rewardType != DailybarInfo::RewardType::Clear;
}

void DailyRewardCtrl::MainPanelOn() {
    if (DailyMainPanel) DailyMainPanel->SetActive(true);
    RewardListButtonCheck();
    GM::Instance().BackPanel(DailyMainPanel, GM::Panel::Daily);
}

void DailyRewardCtrl::CloseBtn_Close() {
    if (DailyMainPanel) DailyMainPanel->SetActive(false);
    if (RewardPanel) RewardPanel->SetActive(false);
    if (openButton) openButton->SetActive(GetDailyReward() <= kLastDay);
    // Only our own registration is cleared: another panel open meanwhile keeps its back key.
    GM& gm = GM::Instance();
    if (!gm.BackObjPanel() || gm.BackObjPanel() == DailyMainPanel) gm.BackPanel(nullptr, 0);
}

void DailyRewardCtrl::RewardListButtonCheck() {
    const int index = GetDailyReward();
    const bool ready = DayReady();
    shownIndex_ = index;
    shownReady_ = ready;
    // Bars up to the current day take their colour; a finished calendar colours all of them.
    const int last = std::min(index, static_cast<int>(barList.size()) - 1);
    for (int j = 0; j <= last; ++j)
        if (DailybarInfo* bar = Bar(j))
            if (auto* image = bar->gameObject().GetComponent<engine::Image>())
                image->color = bar->RewardColor;

    DailybarInfo* current = Bar(std::min(index, kLastDay));
    if (current) current->LoadDailybar();
    const bool claimed =
        !current || index > kLastDay || current->rewardType == DailybarInfo::RewardType::Clear;
    // Until the day check answers the take button waits, greyed, and the panel can still be closed.
    if (CloseBtn) CloseBtn->SetActive(claimed || !ready);
    if (RewardBtn) {
        RewardBtn->SetActive(!claimed);
        if (auto* button = RewardBtn->GetComponent<engine::Button>()) button->interactable = ready;
        if (waitCover) waitCover->SetActive(!ready);
    }
    const bool korean = Language_Ctrl::instance && Language_Ctrl::instance->Korean();
    if (GetrewardText) GetrewardText->text = korean ? "받기" : "Get";
}

void DailyRewardCtrl::RewardBtn_On() {
    const int index = GetDailyReward();
    DailybarInfo* bar = Bar(index);
    if (!bar || !DayReady()) return;
    if (RewardPanel) RewardPanel->SetActive(true);
    if (RewardText)
        RewardText->text = "x " + std::to_string(Adsbool ? 2 * bar->rewardcount : bar->rewardcount);
    for (auto* icon : RewardIcon)
        if (icon) icon->SetActive(false);
    const std::size_t shown = bar->itemType == DailybarInfo::ItemType::Blue ? 0 : 1;
    if (shown < RewardIcon.size() && RewardIcon[shown]) RewardIcon[shown]->SetActive(true);
}

int DailyRewardCtrl::AdsViewCheck() {
    const int index = GetDailyReward();
    if (index < 0 || index > kLastDay) return 0;
    const int amount = (Adsbool ? kDayDiaAds : kDayDia)[static_cast<std::size_t>(index)];
    DataController& data = DataController::Instance();
    data.Dia(rewards::SaturatedAdd(data.Dia(), amount));
    return amount;
}

void DailyRewardCtrl::RewardPanelBtn_OK() {
    const int index = GetDailyReward();
    if (index > kLastDay) return;
    DailybarInfo* bar = Bar(index);
    if (!bar || !DayReady()) return;
    bar->LoadDailybar();
    if (bar->rewardType == DailybarInfo::RewardType::Clear) {
        engine::log::Warn("day {} of the calendar is already claimed; nothing is paid", index + 1);
        if (RewardPanel) RewardPanel->SetActive(false);
        RewardListButtonCheck();
        return;
    }
    const bool finishing = index == kLastDay;
    {
        // The diamonds, the bar's mark and the finished calendar land together: a quit in between can
        // neither pay a day twice nor lose it.
        PlayerPrefs::Batch batch;
        AdsViewCheck();
        bar->ClearDailybar();
        if (finishing) GetDailyReward(kLastDay + 1);
    }
    Adsbool = false;
    bar->LoadDailybar();
    if (RewardPanel) RewardPanel->SetActive(false);
    // After the last day the panel stays up with its close button until the player closes it.
    if (!finishing) DailyStart();
    RewardListButtonCheck();
    if (auto* timeLoad = GetComponent<PHPTimeLoad>()) {
        timeLoad->ResetTimebool = true;
        timeLoad->DayTimerStart();
    }
    if (rewardIcons) {
        rewardIcons->RwStart();
        if (finishing)
            rewardIcons->FinalTicketCreateCount(static_cast<int>(RewardTypeCreate_Ctrl::RW_Type::Ticket));
    }
}
