#include "board/TreeLvupBtnCtrl.h"

#include "board/DragAndDrop.h"
#include "board/TapButtonCtrl.h"
#include "board/TileSavePosition.h"
#include "board/TreeInfo.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "shell/GM.h"
#include "shell/Language_Ctrl.h"
#include "state/DataController.h"

namespace {
constexpr int kWarningDiaShort = 4;
constexpr int kWarningAuto = 7;
} // namespace

void TreeLvupBtnCtrl::Start() {
    pointerId = 0;
}

bool TreeLvupBtnCtrl::PanelOpen() const {
    return TreeLvupPanel && TreeLvupPanel->activeSelf();
}

void TreeLvupBtnCtrl::BtnChoice() {
    DataController& data = DataController::Instance();
    if (data.AutoRutinebool) {
        Language_Ctrl::Warning(kWarningAuto);
        return;
    }
    if (data.Dia() < data.TreeLvDia()) {
        Language_Ctrl::Warning(kWarningDiaShort);
        if (GM::Instance().tapButtonCtrl) GM::Instance().tapButtonCtrl->Tap_C_Btn();
        return;
    }
    TreeLvupbool = true;
    if (Choicetext) Choicetext->gameObject().SetActive(true);
    if (CancelBtn) CancelBtn->SetActive(true);
}

void TreeLvupBtnCtrl::Update() {
    DataController& data = DataController::Instance();
    if (priceText && data.TreeLvDia() != shownPrice_) {
        shownPrice_ = data.TreeLvDia();
        priceText->text = std::to_string(shownPrice_);
    }
    if (!engine::Input::GetMouseButtonDown() || data.AutoRutinebool || !TreeLvupbool) return;
    if (scene().ui().IsPointerOverUI() || target) return;
    target = GetClickedObject();
    if (!target) return; // a press on empty ground keeps the choice open
    auto* info = target->GetComponent<TreeInfo>();
    if (TreeLvupPanel) TreeLvupPanel->SetActive(true);
    if (auto* image = TreePanelImage ? TreePanelImage->GetComponent<engine::Image>() : nullptr; image && info)
        image->sprite = TreeInfo::SpriteName(info->treeType, info->TreeNum);
    if (targetLvtext && info) targetLvtext->text = "Lv." + std::to_string(info->TreeNum);
    TreeLvupbool = false;
}

engine::GameObject* TreeLvupBtnCtrl::GetClickedObject() const {
    engine::Collider2D* hit = DragAndDrop::PickBuilding(scene(), engine::Input::mousePosition());
    return hit ? &hit->gameObject() : nullptr;
}

bool TreeLvupBtnCtrl::TargetStillOnBoard() const {
    if (!target || !target->activeInHierarchy()) return false;
    auto* info = target->GetComponent<TreeInfo>();
    // A building merged away meanwhile has level 0 and waits in the pool.
    return info && info->TreeNum > 0 && target->parent() &&
           target->parent()->GetComponent<TileSavePosition>() != nullptr;
}

void TreeLvupBtnCtrl::TreeLvupPanel_Yes() {
    DataController& data = DataController::Instance();
    if (data.AutoRutinebool) {
        Language_Ctrl::Warning(kWarningAuto);
    } else if (TargetStillOnBoard()) {
        int price = data.TreeLvDia();
        if (data.Dia() < price) {
            Language_Ctrl::Warning(kWarningDiaShort);
        } else if (target->GetComponent<TreeInfo>()->TreeLvupItem()) {
            data.Dia(data.Dia() - price);
        }
    }
    TreeLvupPanel_No();
}

void TreeLvupBtnCtrl::TreeLvupPanel_No() {
    TreeLvupbool = false;
    if (Choicetext) Choicetext->gameObject().SetActive(false);
    target = nullptr;
    if (TreeLvupPanel) TreeLvupPanel->SetActive(false);
    if (CancelBtn) CancelBtn->SetActive(false);
}
