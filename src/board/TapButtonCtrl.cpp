#include "board/TapButtonCtrl.h"

#include "board/TreeLvupBtnCtrl.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"

std::array<engine::GameObject*, 4> TapButtonCtrl::views() const {
    return {scrollview_A, scrollview_B, scrollview_C, scrollview_D};
}

std::array<engine::Animator*, 4> TapButtonCtrl::animators() const {
    return {animTap_A, animTap_B, animTap_C, animTap_D};
}

void TapButtonCtrl::Start() {
    Tap_A_Btn();
}

void TapButtonCtrl::AniReset() {
    // Triggers act at once on our animators, so none is left pending to reset; the views go back
    // to their resting place.
    for (engine::GameObject* view : views())
        if (view) view->transform().localPosition = {0, kViewY, 0};
}

void TapButtonCtrl::Show(int tab) {
    AniReset();
    auto anims = animators();
    for (int k = 0; k < 4; ++k)
        if (auto* a = anims[static_cast<std::size_t>(k)])
            a->SetTrigger(k == tab ? kPlayTrigger : kExitTrigger);
    if (engine::GameObject* view = views()[static_cast<std::size_t>(tab)]) {
        // Through the temporary parent and back: the view becomes the last child, drawn on top.
        if (fakeRoot) view->SetParent(fakeRoot);
        if (parentRoot) view->SetParent(parentRoot);
        view->transform().localPosition = {0, kChosenY, 0};
    }
    chosen_ = static_cast<char>('A' + tab);
    if (treeLvipBtnCtrl) treeLvipBtnCtrl->TreeLvupPanel_No();
}
