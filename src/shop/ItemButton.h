#pragma once
// One row of the building list, standing for one building level: name, picture, income and how many
// buildings of the level stand on the board, under a lock cover until the level is first owned.
// Receives its table income once when the scene starts (CSV_Start), then earns every second through
// its income loop for the life of the scene. The unlock flag and the table income are stored.
#include "engine/Component.h"
#include "state/BigNumber.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

class TileSavePosition;

class ItemButton final : public engine::Component {
public:
    engine::Text* itemDisplayer = nullptr; // not written
    engine::Text* NameText = nullptr;
    engine::Text* LevelText = nullptr;
    engine::Text* GoldPerSecText = nullptr;
    engine::Text* TreeCountText = nullptr;
    int TreeCount = 0;
    engine::Image* Treeimage = nullptr;
    engine::GameObject* itemBuyLcok = nullptr;
    int itemNum = 0; // scene; not used by this list
    std::string itemName;
    std::string shownName; // scene: the name shown in another language; empty: itemName
    const std::string& DisplayName() const { return shownName.empty() ? itemName : shownName; }
    int Locklevel = 0; // scene; not used
    int level = 1;
    BigNumber currentCost{1};
    int startCurrentCost = 1;
    BigNumber goldPerSec{1};
    std::string startGoldPerSecStr;
    BigNumber startGoldPerSec{1};
    BigNumber upgradePow{2};
    BigNumber costPow{3};
    bool isPurchased = false;
    TileSavePosition* tileSavePosition = nullptr;

    // Stored keys: the row's scene name + these.
    static constexpr const char* kCostKey = "_cost";
    static constexpr const char* kGoldPerSecKey = "_goldPerSec";
    static constexpr const char* kIsPurchasedKey = "_isPurchased";

    void CSV_Start();
    void ItemTreeLockOff();
    void PurchaseItem();
    void UpdateItem();
    void UpdateUI();
    engine::Routine AddGoldLoop();

protected:
    void Update() override { UpdateUI(); }

private:
    // What the income text was last built from, so it is rebuilt only when it changes.
    BigNumber shownGoldPerSec_;
    int shownCount_ = 0;
    int shownLevel_ = 0;
    bool drawn_ = false;
};
