#include "shop/GoldbuyButton.h"

#include "board/DragAndDrop.h"
#include "board/TileSavePosition.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/Language_Ctrl.h"
#include "shop/BuildingTableLoad.h"
#include "shop/PictureSize.h"
#include "state/BigIntegerCtrl_global.h"
#include "state/DataController.h"

void GoldbuyButton::Start() {
    LevelUpTableDataLoad();
}

void GoldbuyButton::Update() {
    // Compared in place: the gold is not copied every frame.
    if (UpgradeLock) UpgradeLock->SetActive(DataController::Instance().GoldValue() < currentCost);
}

void GoldbuyButton::LevelUpTableDataLoad() {
    DataController& data = DataController::Instance();
    int highest = data.TreeLevelInt();
    if (highest < kFirstLevel) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    BuildingTableLoad* table = data.buildingTableLoad;
    if (table && !table->_goldbuy.empty()) {
        // A stored level beyond the table reads its last row; the stored level itself stays.
        std::size_t row = DataController::LevelRow(highest, table->_goldbuy.size());
        value_ = static_cast<int>(row) + 1 - kLevelsBelow;
        currentCost = BigNumber::ParseOr(table->_goldbuy[row], currentCost);
    }
    if (buildingicon) {
        buildingicon->sprite = "Tree/Tree_" + std::to_string(value_);
        shop::SizeByClass(*buildingicon, value_, shop::kGoldbuyIcon);
    }
    UpdateUI();
}

void GoldbuyButton::UpdateUI() {
    if (upgradeBuy) upgradeBuy->text = BigIntegerCtrl_global::Get().ChangeMoney(currentCost);
    if (upgradeDisplayer) upgradeDisplayer->text = titleString + "  Lv." + std::to_string(value_);
}

void GoldbuyButton::PurchaseUpgrade() {
    DataController& data = DataController::Instance();
    auto pointToCount = [] {
        if (auto* lang = Language_Ctrl::instance; lang && lang->warningPopupPoint)
            if (auto* p = lang->warningPopupPoint->GetChild(1)) p->SetActive(true);
    };
    if (data.AutoRutinebool) {
        Language_Ctrl::Warning(7);
        return;
    }
    if (data.AllTreeCount >= data.maxAllTree()) {
        Language_Ctrl::Warning(1);
        pointToCount();
        return;
    }
    BigNumber gold = data.gold();
    if (gold < currentCost || DragAndDrop::Instance().ButtonCheckbool) return;
    // The building needs a free tile: refuse before the gold is taken rather than charge for nothing.
    TileSavePosition* board = tileSavePosition;
    if (!board || !board->CanPlace()) {
        Language_Ctrl::Warning(1);
        pointToCount();
        return;
    }
    data.gold(gold - currentCost);
    board->RC_NewTreeInstantiate(value_);
    UpdateUI();
}
