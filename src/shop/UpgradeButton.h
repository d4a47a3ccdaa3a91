#pragma once
// One row of the upgrade list: a permanent improvement bought with gold, with a level, a price that
// grows threefold per level and a maximum level. It loads its stored level and price when it starts;
// the effect itself is applied to the store by DataController::UpgradCtrl. Every purchase also raises
// the gold per tap.
#include "engine/Component.h"
#include "state/BigNumber.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

class UpgradeButton final : public engine::Component {
public:
    // Stored keys: upgradeName + these, no save suffix.
    static constexpr const char* kLevelKey = "_level";
    static constexpr const char* kGoldByUpgradeKey = "_goldByUpgrade";
    static constexpr const char* kCostKey = "_cost";
    static constexpr int kUpgradeCount = 6;

    struct Title {
        const char* korean;
        const char* english;
    };
    // Row titles by upgrade number, in both languages.
    static const std::array<Title, kUpgradeCount> kTitles;

    engine::Text* upgradeDisplayer = nullptr;
    engine::Text* upgradeBuy = nullptr;
    std::string titleString;
    int upgradeNumber = 0;   // scene: which upgrade, equal to the row's place under Root_B
    std::string upgradeName; // scene: prefix of the stored keys
    float maxValue = 0;
    float nextmaxValue = 0;
    bool startcheck = false; // the stored state is loaded: an UpgradCtrl call now applies its effect
    engine::GameObject* UpgradeLock = nullptr;
    BigNumber goldByUpgrade{1};
    int startgoldByUpgrade = 1; // scene
    BigNumber currentCost{1};
    int startCurrentCost = 1; // scene
    int level = 1;
    int maxlevel = 1; // scene
    BigNumber upgradePow{2};
    BigNumber costPow{3};

    void PurchaseUpgrade();
    void UpdateUpgrade();
    void UpdateUI();
    void LanguageUI();

    // The title in one language, for this row's upgrade number.
    void SetTitle(bool korean);

protected:
    void Start() override;
    void Update() override;
};
