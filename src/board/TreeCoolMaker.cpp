#include "board/TreeCoolMaker.h"

#include "board/ButtonPressColor.h"
#include "board/DownCooltimer.h"
#include "board/DragAndDrop.h"
#include "board/TapButtonCtrl.h"
#include "board/TileSavePosition.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "rewards/KeyTimer_Ctrl.h"
#include "rewards/RewardPay.h"
#include "shell/GM.h"
#include "shell/GuideQuest_Ctrl.h"
#include "shell/Language_Ctrl.h"
#include "state/DataController.h"

#include <string>

namespace {

// Restarts the refill clock of the catch-up at the next start.
void KeyTimerDayCheck(engine::GameObject& generator) {
    if (auto* clock = generator.GetComponent<KeyTimer_Ctrl>()) clock->DayCheck();
}
void TapShopTab() {
    if (TapButtonCtrl* tabs = GM::Instance().tapButtonCtrl) tabs->Tap_C_Btn();
}

std::string StockText(int current, int max) {
    return std::to_string(current) + "/" + std::to_string(max);
}

} // namespace

// child selects the warning and point the child of warningPopupPoint to show with it; a negative
// point shows none.
void TreeCoolMaker::Warn(int child, int point) {
    Language_Ctrl::Warning(child);
    if (point < 0 || !Language_Ctrl::instance || !Language_Ctrl::instance->warningPopupPoint) return;
    if (auto* p = Language_Ctrl::instance->warningPopupPoint->GetChild(point)) p->SetActive(true);
}

void TreeCoolMaker::Update() {
    if (updatebool || !coolTreeCountText) return;
    DataController& data = DataController::Instance();
    int current = data.currentCoolTree(), max = data.maxCoolTree();
    // drawn_ forces the first drawing, when the remembered 0 and 0 could match the real numbers.
    if (drawn_ && current == shownCurrent_ && max == shownMax_) return;
    coolTreeCountText->text = StockText(current, max);
    shownCurrent_ = current;
    shownMax_ = max;
    drawn_ = true;
}

void TreeCoolMaker::TreeCoolMake() {
    if (DragAndDrop::Instance().ButtonCheckbool) return;
    DataController& data = DataController::Instance();
    int current = data.currentCoolTree();
    if (current != 0 && data.AllTreeCount < data.maxAllTree()) {
        TileSavePosition* board = tileSavePosition;
        // Ask for a free tile before the stock is touched, so a full board costs nothing.
        if (!board || !board->CanPlace()) {
            Warn(1, 1);
            return;
        }
        // The stock paid and the building it made are saved together.
        engine::PlayerPrefs::Batch batch;
        data.currentCoolTree(current - 1);
        board->NewTreeInstantiate();
        if (downCooltimer) {
            downCooltimer->canSlider = true;
            downCooltimer->gameObject().SetActive(true);
        }
        KeyTimerDayCheck(gameObject());
        if (GM::Instance().TutoCheck() == 0) GuideQuest_Ctrl::Plus(1);
        return;
    }
    // An empty stock is named before a full board.
    int k = current == 0 ? 0 : 1;
    Warn(k, k);
}

// The price is one diamond however much is missing, so 9/10 costs the same as 0/10. Lack of
// diamonds is reported before a full stock, and both checks come before anything is spent.
void TreeCoolMaker::ItemTreeMax() {
    DataController& data = DataController::Instance();
    int dia = data.Dia();
    if (dia <= 0) {
        Warn(3, -1);
        if (!data.AutoRutinebool) TapShopTab();
        return;
    }
    if (data.maxCoolTree() == data.currentCoolTree()) {
        Warn(2, 0);
        return;
    }
    if (ItemBtnBlue)
        if (auto* flash = ItemBtnBlue->GetComponent<ButtonPressColor>()) flash->PressBtn();
    data.Dia(dia - 1);
    data.currentCoolTree(data.maxCoolTree());
    // Started after the refill, because the flash text is built once from the stock at that
    // moment.
    StartCoroutine(TextColorTrans());
    if (ItemBlueAni) {
        // Hidden first, so the effect replays even if it still shows from the last refill.
        ItemBlueAni->SetActive(false);
        ItemBlueAni->SetActive(true);
    }
}

// Spends a diamond without a tap when the stock is empty; with none left, the warning of
// ItemTreeMax appears.
void TreeCoolMaker::AutoZeroTreeCheck() {
    if (DataController::Instance().currentCoolTree() == 0) ItemTreeMax();
}

void TreeCoolMaker::ItemPlus() {
    DataController& data = DataController::Instance();
    data.Dia(rewards::SaturatedAdd(data.Dia(), 1000));
}

void TreeCoolMaker::coolTreeCountTextColor() {
    StartCoroutine(TextColorTrans());
}

engine::Routine TreeCoolMaker::TextColorTrans() {
    updatebool = true;
    if (coolTreeCountText) {
        const DataController& data = DataController::Instance();
        coolTreeCountText->text = "<color=#00ff00>" + std::to_string(data.currentCoolTree()) + "</color>/" +
                                  std::to_string(data.maxCoolTree());
    }
    co_await engine::Wait(0.2f);
    updatebool = false;
    drawn_ = false; // the plain text comes back on the next frame
}
