#pragma once
// The four tabs of the lower panel: A the building list, B the upgrades, C the shop, D the special
// buildings. A switch brings the chosen list view to the front and ends any level-up choice. Shows
// tab A when it starts; lives as long as its scene.
#include "engine/Component.h"

#include <array>

namespace engine {
class GameObject;
class Animator;
} // namespace engine

class TreeLvupBtnCtrl;

class TapButtonCtrl final : public engine::Component {
public:
    static constexpr float kViewY = -390;   // where every list view rests
    static constexpr float kChosenY = -385; // the chosen view, a little higher
    static constexpr const char* kPlayTrigger = "PlayTrigger";
    static constexpr const char* kExitTrigger = "ExitTrigger";

    engine::GameObject* scrollview_A = nullptr;
    engine::GameObject* scrollview_B = nullptr;
    engine::GameObject* scrollview_C = nullptr;
    engine::GameObject* scrollview_D = nullptr;
    engine::Animator* animTap_A = nullptr;
    engine::Animator* animTap_B = nullptr;
    engine::Animator* animTap_C = nullptr;
    engine::Animator* animTap_D = nullptr;
    engine::GameObject* fakeRoot = nullptr;   // only a temporary parent
    engine::GameObject* parentRoot = nullptr; // the list views' parent
    TreeLvupBtnCtrl* treeLvipBtnCtrl = nullptr;

    void Tap_A_Btn() { Show(0); }
    void Tap_B_Btn() { Show(1); }
    void Tap_C_Btn() { Show(2); }
    void Tap_D_Btn() { Show(3); }
    void AniReset();

    // The tab shown last: 'A' to 'D', or 0 before the first switch.
    char chosen() const { return chosen_; }

protected:
    void Start() override;

private:
    void Show(int tab);
    std::array<engine::GameObject*, 4> views() const;
    std::array<engine::Animator*, 4> animators() const;
    char chosen_ = 0;
};
