#include "shop/ItemButton.h"

#include "board/DragAndDrop.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "state/BigIntegerCtrl_global.h"
#include "state/DataController.h"

using engine::Text;

void ItemButton::CSV_Start() {
    // Text that is not a decimal number leaves the value already in startGoldPerSec.
    startGoldPerSec = BigNumber::ParseOr(startGoldPerSecStr, startGoldPerSec);
    DataController& data = DataController::Instance();
    // Keeps the stored unlock flag and rewrites the stored income from the table.
    if (isPurchased) data.SaveItemButton(*this);
    data.LoadItemButton(*this);
    data.SaveItemButton(*this);
    data.LoadItemButton(*this);
    StartCoroutine(AddGoldLoop());
    UpdateUI();
}

engine::Routine ItemButton::AddGoldLoop() {
    while (true) {
        DataController& data = DataController::Instance();
        // An empty level adds nothing; leaving the stored gold untouched saves a write.
        if (isPurchased && !data.feverbool && TreeCount != 0 && goldPerSec.Sign() != 0)
            data.EarnGold(goldPerSec * TreeCount);
        co_await engine::Wait(1.0f);
    }
}

void ItemButton::ItemTreeLockOff() {
    if (TreeCount <= 0) return;
    isPurchased = true;
    DataController::Instance().SaveItemButton(*this);
}

void ItemButton::PurchaseItem() {
    DataController& data = DataController::Instance();
    BigNumber gold = data.gold();
    if (gold < currentCost) return;
    if (DragAndDrop::Instance().ButtonCheckbool) return;
    isPurchased = true;
    // Must come before UpdateItem, which replaces currentCost with the next price.
    data.gold(gold - currentCost);
    level += 1;
    UpdateItem();
    UpdateUI();
    data.SaveItemButton(*this);
}

void ItemButton::UpdateItem() {
    // Income adds up while cost is worked out anew from its start value, so a second call at the
    // same level would raise only the income. From the defaults, a purchase taking level to 2
    // gives income 1 + 1 * 2^2 = 5 and cost 1 * 3^2 = 9.
    goldPerSec = goldPerSec + startGoldPerSec * upgradePow.Pow(level);
    currentCost = BigNumber(startCurrentCost) * costPow.Pow(level);
}

void ItemButton::UpdateUI() {
    Text::SetIfChanged(NameText, DisplayName());
    if (!drawn_ || level != shownLevel_) {
        Text::SetIfChanged(LevelText, "Lv " + std::to_string(level));
        shownLevel_ = level;
    }
    if (!drawn_ || TreeCount != shownCount_ || goldPerSec != shownGoldPerSec_) {
        Text::SetIfChanged(GoldPerSecText,
                           TreeCount <= 0
                               ? std::string("0/s")
                               : BigIntegerCtrl_global::Get().ChangeMoney(goldPerSec * TreeCount) + "/s");
        shownCount_ = TreeCount;
        shownGoldPerSec_ = goldPerSec;
    }
    if (itemBuyLcok) itemBuyLcok->SetActive(!isPurchased);
    drawn_ = true;
}
