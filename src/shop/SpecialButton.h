#pragma once
// One row of the special list: a landmark bought with diamonds that earns a fixed income and is
// planted on the board. Receives its table income once when the scene starts, then earns every
// second once bought. The bought flag and the table income are stored.
#include "engine/Component.h"
#include "state/BigNumber.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

class TileSavePosition;

class SpecialButton final : public engine::Component {
public:
    engine::Text* NameText = nullptr;
    engine::Text* DiaCostText = nullptr;
    engine::Text* LeafCostText = nullptr; // not written
    engine::Text* GoldPerSecText = nullptr;
    int TreeCount = 1;                         // scene
    engine::GameObject* itemBuyLcok = nullptr; // shown while the diamonds do not reach the price
    engine::GameObject* itemClear = nullptr;
    engine::GameObject* sliderMaskAni = nullptr;
    int itemNum = 100; // scene: building number of the planted landmark
    std::string itemName;
    std::string shownName; // scene: the name shown in another language; empty: itemName
    const std::string& DisplayName() const { return shownName.empty() ? itemName : shownName; }
    int currentDia = 1; // scene: price in diamonds
    BigNumber goldPerSec{1};
    std::string startGoldPerSecStr;
    BigNumber startGoldPerSec{1};
    BigNumber upgradePow{2}; // not used
    BigNumber costPow{3};    // not used
    bool isPurchased = false;
    TileSavePosition* tileSavePosition = nullptr;

    void CSV_Start();
    void PurchaseItem();
    void isPurchasedCheck();
    void UpdateUI();
    void CreateTree(int num);
    void ItemTreeLockOff();
    void UpdateItem() {}
    engine::Routine AddGoldLoop();

protected:
    void Update() override { UpdateUI(); }

private:
    BigNumber shownGoldPerSec_;
    int shownDia_ = 0;
    bool drawn_ = false;
};
