#pragma once
// The random building box: one building of a random level from the range of the highest building
// level, paid with diamonds or free after a video. In its panel the box is pressed, shakes for a
// second, shows its building and plants it on the board. Registered as `instance` while its scene
// lives. A box opened and not yet pressed, and a drawn building not yet planted, are stored, so a
// reload or a kill in between brings the panel back as it was.
#include "engine/Component.h"
#include "engine/Routine.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
class Button;
class Animator;
} // namespace engine

class RandomTableLoad;
class TileSavePosition;
class AdMobManager;

class RandomCaseCtrl final : public engine::Component {
public:
    struct Keys {
        // Present while a box is open and unpressed: the diamonds paid for it (0 for a free one).
        static constexpr const char* Paid = "RandomCasePaidQuarrytop";
        // Present while a drawn building waits to be planted: its level.
        static constexpr const char* Tree = "RandomCaseTreeQuarrytop";
    };
    static constexpr int kBackPanelNumber = 1;
    static constexpr float kRevealSeconds = 1.0f;
    static constexpr const char* kShopTitleKorean = "랜덤 건물 보상 받기  ";
    static constexpr const char* kShopTitleEnglish = "Get Random Building  ";

    static inline RandomCaseCtrl* instance = nullptr;

    const std::string key{"Quarrytop"};
    engine::GameObject* RandomCasePanel = nullptr;
    engine::GameObject* warningbar = nullptr;       // a warning inside the panel
    engine::GameObject* warningbarTicket = nullptr; // not used
    engine::GameObject* BaseTree = nullptr;         // the closed box, with its shaking animator
    engine::GameObject* TreeAniRoot = nullptr;      // the result reveal
    engine::Image* TreeImage = nullptr;
    int Usedia = 1;
    engine::Text* TitleRangText = nullptr;
    engine::Text* plantLvText = nullptr;
    engine::Text* ShopTitleText_2 = nullptr;
    engine::Text* ShopTitleText_3 = nullptr;
    engine::Text* diaText_3 = nullptr;
    engine::GameObject* plantbtn = nullptr;
    engine::Button* pushbtn = nullptr;
    engine::Button* backbtn = nullptr;
    RandomTableLoad* randomTableLoad = nullptr;   // scene
    TileSavePosition* tileSavePosition = nullptr; // scene
    AdMobManager* adMobManager = nullptr;         // scene: its ring covers the free box's video button

    void ShopRandomMinMaxCheck();
    void RandomMinMaxCheck();
    void RandomCasePanel_DiaUse();
    void RandomCasePanel_Open();
    void PushBtn();
    engine::Routine RandomResult_Delay();
    void PlantBtn();
    void RandomCasePanel_Close();

    int RCmin() const { return RCmin_; }
    int RCmax() const { return RCmax_; }
    int RCtree() const { return RCtree_; }
    // Diamonds taken for a paid box that has not been pressed yet; closing the panel returns them.
    int paidDia() const { return paidDia_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowPanel();
    void ShowResult();
    bool PanelOpen() const;
    int RCmin_ = 1, RCmax_ = 1, RCtree_ = 0;
    int paidDia_ = 0;
};
