#pragma once
// The level-up item: the player chooses one building on the board, sees it on a confirmation panel
// and raises it by one level. While choosing, and while the panel is open, the board ignores presses.
// Each use costs the stored TreeLvDia in diamonds (the first is free) and raises that price by 10.
#include "engine/Component.h"

#include <cstdint>

namespace engine {
class GameObject;
class Text;
class Image;
} // namespace engine

class TreeLvupBtnCtrl final : public engine::Component {
public:
    engine::Text* Choicetext = nullptr;
    engine::GameObject* target = nullptr;
    engine::Text* targetLvtext = nullptr;
    engine::GameObject* TreeLvupPanel = nullptr;
    engine::GameObject* TreePanelImage = nullptr; // carries the image of the chosen building
    engine::GameObject* CancelBtn = nullptr;
    bool TreeLvupbool = false; // choosing a building
    std::int32_t pointerId = 0;
    engine::GameObject* EditObj = nullptr; // declared, not used
    engine::Text* priceText = nullptr;     // scene: the price on the item button

    void BtnChoice();
    void TreeLvupPanel_Yes();
    void TreeLvupPanel_No();
    // The building under the pointer, or null.
    engine::GameObject* GetClickedObject() const;

    bool PanelOpen() const;

protected:
    void Start() override;
    void Update() override;

private:
    bool TargetStillOnBoard() const;
    int shownPrice_ = -1;
};
