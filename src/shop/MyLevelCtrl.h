#pragma once
// The star level bar: a level counter of its own that fills star by star, pays diamonds at each
// level-up and shows a popup, with share and review prompts at some levels. It lives in memory only;
// its start values are set with the scene.
#include "engine/Component.h"
#include "engine/Math.h"
#include "state/BigNumber.h"

#include <optional>

#include <string>

namespace engine {
class GameObject;
class Slider;
class Text;
} // namespace engine

class MyLevelCtrl final : public engine::Component {
public:
    struct Keys {
        // Shared with the guide's progress: the review prompt is offered only while it is 0.
        static constexpr const char* ReviewYesCheck = "ReviewYesCheckQuarrytop";
    };
    static constexpr const char* kStorePath = "/store/apps/details";
    static constexpr const char* kApplicationId = "com.Velnor.Cityloom";

    const std::string key{"Quarrytop"};
    engine::Color upgradableColor, notupgradableColor, clearedColor; // not used
    engine::Slider* slider = nullptr;
    int level = 1;        // scene
    BigNumber current{0}; // scene
    BigNumber max{3};     // scene; above 0
    int startMax = 3;     // not used
    int costPow = 3;      // not used
    std::string myname;   // not used
    engine::Text* currentText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* popupLvText = nullptr;
    engine::GameObject* TLvUpPanel = nullptr;       // child 1 is its content
    engine::GameObject* ShareReviewPanel = nullptr; // child 0 share prompt, child 1 review prompt
    engine::GameObject* MiniGameFinger = nullptr;   // not used
    std::string storeAddress;                       // scene: the store's web address

    void PurchaseItem();
    void UpdateUI();
    void UpdateUpgrade();
    void LvUpRewardDia();
    void LvupPopup();
    void LvUpReward_OkBtn();
    void LvUpReward_ReOkBtn();
    void LvUpReward_AdsBtn() {}
    void Reward_LvupPopup() {}
    void ShareReviewCheck();
    void Share_Yes();
    void Review_Yes();
    void ShareReview_No();

    int rewardDia() const { return RewardDia; }

protected:
    void Awake() override;
    void Update() override;

private:
    int RewardDia = 0;
    BigNumber Bigvalue;
    std::string Bigvaluestring;
    // What the bar's texts and share were last made from: they are made again only when it moves.
    struct Drawn {
        BigNumber current, max;
        int level = 0;
        std::string currentText, levelText;
        float share = 0;
    };
    std::optional<Drawn> drawn_;
};
