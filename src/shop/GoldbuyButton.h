#pragma once
// The gold-buy offer, a row built like an upgrade row: from highest building level 5 on it sells one
// building three levels below the highest level, at the building table's "goldbuy" price for the
// highest level. It reloads whenever the highest level changes and stores nothing.
#include "engine/Component.h"
#include "state/BigNumber.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

class TileSavePosition;

class GoldbuyButton final : public engine::Component {
public:
    static constexpr int kFirstLevel = 5;  // the offer appears at this highest level
    static constexpr int kLevelsBelow = 3; // and sells this many levels below it
    static constexpr const char* kTitleKorean = "건물 골드 구입";
    static constexpr const char* kTitleEnglish = "Building Gold Buy";

    engine::Image* buildingicon = nullptr;
    engine::Text* upgradeDisplayer = nullptr;
    engine::Text* upgradeBuy = nullptr;
    std::string titleString = kTitleEnglish;
    int upgradeNumber = 0;
    std::string upgradeName; // not used
    engine::GameObject* UpgradeLock = nullptr;
    BigNumber goldByUpgrade;
    int startgoldByUpgrade = 1; // not used
    BigNumber currentCost{1};
    int startCurrentCost = 1;
    BigNumber upgradePow{2};                      // not used
    BigNumber costPow{3};                         // not used
    TileSavePosition* tileSavePosition = nullptr; // scene

    void LevelUpTableDataLoad();
    void UpdateUI();
    void PurchaseUpgrade();
    void UpdateUpgrade() {}

    int value() const { return value_; }

protected:
    void Start() override;
    void Update() override;

private:
    int value_ = 0; // the building level offered
};
