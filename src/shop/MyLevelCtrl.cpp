#include "shop/MyLevelCtrl.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/SystemServices.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "minigame/DiaMiniCtrl.h"
#include "rewards/RewardPay.h"
#include "shell/GPGSBtn.h"
#include "shell/Language_Ctrl.h"
#include "state/DataController.h"

void MyLevelCtrl::Awake() {
    UpdateUI();
}

void MyLevelCtrl::Update() {
    if (engine::Input::GetKeyDown(engine::Key::M)) PurchaseItem();
    UpdateUI();
}

void MyLevelCtrl::UpdateUI() {
    // Runs every frame; the stars move a few times an hour, so the numbers are made only then. The
    // texts and the bar are still put back every frame, as before.
    if (!drawn_ || drawn_->level != level || drawn_->current != current || drawn_->max != max) {
        Bigvalue = max.Sign() > 0 ? current * 100 / max : BigNumber(0);
        Bigvaluestring = Bigvalue.ToString();
        // Share in whole percent; over 100 once the bar keeps counting past a level-up.
        drawn_ = Drawn{current,
                       max,
                       level,
                       current.ToString() + "/" + max.ToString(),
                       "Lv " + std::to_string(level),
                       Bigvalue > BigNumber(100) ? 100.0f : std::stof(Bigvaluestring)};
    }
    if (currentText && currentText->text != drawn_->currentText) currentText->text = drawn_->currentText;
    if (levelText && levelText->text != drawn_->levelText) levelText->text = drawn_->levelText;
    if (slider) {
        slider->minValue = 0;
        slider->maxValue = 100;
        slider->SetValueWithoutNotify(drawn_->share);
    }
}

void MyLevelCtrl::PurchaseItem() {
    if (current < max) {
        current += 1;
        return;
    }
    level += 1;
    current += 1;
    max = max * 3;
    LvUpRewardDia();
    // The level's diamonds are paid here, once; the popup's buttons only close it.
    DataController& data = DataController::Instance();
    data.Dia(rewards::SaturatedAdd(data.Dia(), RewardDia));
    if (popupLvText)
        popupLvText->text = "+" + std::to_string(RewardDia) +
                            (Language_Ctrl::KoreanNow() ? " 레벨 업 Lv." : " Level UP Lv.") +
                            std::to_string(level);
    LvupPopup();
}

void MyLevelCtrl::UpdateUpgrade() {
    max = max * 3;
}

void MyLevelCtrl::LvUpRewardDia() {
    ShareReviewCheck();
    if (level >= 2 && level <= 15)
        RewardDia = level;
    else if (level > 15)
        RewardDia = 15;
}

void MyLevelCtrl::LvupPopup() {
    if (!TLvUpPanel) return;
    TLvUpPanel->SetActive(true);
    if (auto* content = TLvUpPanel->GetChild(1)) content->SetActive(true);
}

void MyLevelCtrl::LvUpReward_OkBtn() {
    if (TLvUpPanel) TLvUpPanel->SetActive(false);
}

void MyLevelCtrl::LvUpReward_ReOkBtn() {
    if (TLvUpPanel) TLvUpPanel->SetActive(false);
}

void MyLevelCtrl::ShareReviewCheck() {
    if (!ShareReviewPanel) return;
    auto show = [this](int child) {
        ShareReviewPanel->SetActive(true);
        if (auto* c = ShareReviewPanel->GetChild(child)) c->SetActive(true);
    };
    if (level == 7) show(0);
    if ((level == 15 || level == 30 || level == 40) &&
        engine::PlayerPrefs::GetInt(Keys::ReviewYesCheck, 0) == 0)
        show(1);
}

void MyLevelCtrl::Share_Yes() {
    if (auto* bridge = DiaMiniCtrl::instance; bridge && bridge->gPGBtn) bridge->gPGBtn->ShareShow();
    ShareReview_No();
}

void MyLevelCtrl::Review_Yes() {
    if (!storeAddress.empty())
        engine::SystemServices::Current().OpenURL(storeAddress + kStorePath + "?id=" + kApplicationId);
    ShareReview_No();
}

void MyLevelCtrl::ShareReview_No() {
    if (!ShareReviewPanel) return;
    ShareReviewPanel->SetActive(false);
    for (int k = 0; k < 2; ++k)
        if (auto* c = ShareReviewPanel->GetChild(k)) c->SetActive(false);
}
