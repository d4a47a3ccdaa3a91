#include "shop/SpecialButton.h"

#include "board/DragAndDrop.h"
#include "board/TileSavePosition.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "rewards/RewardPay.h"
#include "shell/Language_Ctrl.h"
#include "state/BigIntegerCtrl_global.h"
#include "state/DataController.h"

using engine::Text;

void SpecialButton::CSV_Start() {
    startGoldPerSec = BigNumber::ParseOr(startGoldPerSecStr, startGoldPerSec);
    DataController& data = DataController::Instance();
    data.LoadSpecialBTN(*this);
    data.SaveSpecialBTN(*this);
    data.LoadSpecialBTN(*this);
    StartCoroutine(AddGoldLoop());
    // Runs after the load so that a purchase restored from storage shows its markers at once.
    isPurchasedCheck();
    UpdateUI();
}

engine::Routine SpecialButton::AddGoldLoop() {
    while (true) {
        DataController& data = DataController::Instance();
        if (isPurchased && !data.feverbool && goldPerSec.Sign() != 0) data.EarnGold(goldPerSec);
        co_await engine::Wait(1.0f);
    }
}

void SpecialButton::isPurchasedCheck() {
    // This only switches the markers on; nothing here hides them again.
    if (!isPurchased) return;
    if (itemClear) itemClear->SetActive(true);
    if (sliderMaskAni) sliderMaskAni->SetActive(true);
}

void SpecialButton::UpdateUI() {
    Text::SetIfChanged(NameText, DisplayName());
    if (!drawn_ || startGoldPerSec != shownGoldPerSec_) {
        Text::SetIfChanged(GoldPerSecText, BigIntegerCtrl_global::Get().ChangeMoney(startGoldPerSec) + "/s");
        shownGoldPerSec_ = startGoldPerSec;
    }
    if (!drawn_ || currentDia != shownDia_) {
        Text::SetIfChanged(DiaCostText, std::to_string(currentDia));
        shownDia_ = currentDia;
    }
    if (itemBuyLcok) itemBuyLcok->SetActive(DataController::Instance().Dia() < currentDia);
    drawn_ = true;
}

void SpecialButton::PurchaseItem() {
    DataController& data = DataController::Instance();
    if (data.AutoRutinebool) {
        Language_Ctrl::Warning(7);
        return;
    }
    int dia = data.Dia();
    if (dia < currentDia) return;
    if (DragAndDrop::Instance().ButtonCheckbool) return;
    // A landmark needs a free tile: refuse before any diamond is spent rather than take the price
    // and plant nothing.
    if (!tileSavePosition || !tileSavePosition->CanPlace()) {
        Language_Ctrl::Warning(1);
        return;
    }
    // The diamonds, the purchase mark and the landmark's place on the board are saved together.
    engine::PlayerPrefs::Batch batch;
    isPurchased = true;
    data.Dia(dia - currentDia);
    data.SpecialTreeCount(rewards::SaturatedAdd(data.SpecialTreeCount(), 1));
    if (data.SpecialTreeCountText) data.SpecialTreeCountText->text = std::to_string(data.SpecialTreeCount());
    isPurchasedCheck();
    UpdateUI();
    data.SaveSpecialBTN(*this);
    CreateTree(itemNum);
}

void SpecialButton::CreateTree(int num) {
    if (tileSavePosition) tileSavePosition->SpecialTreeInstantiate(num);
}

void SpecialButton::ItemTreeLockOff() {
    // Unlocks without charging diamonds or raising the special count.
    if (TreeCount <= 0) return;
    isPurchased = true;
    DataController::Instance().SaveSpecialBTN(*this);
}
