#include "shop/RandomCaseCtrl.h"

#include "board/DragAndDrop.h"
#include "board/TapButtonCtrl.h"
#include "board/TileSavePosition.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/RewardPay.h"
#include "shell/AdMobManager.h"
#include "shell/AdsCooltimer.h"
#include "shell/BGSoundCtrl.h"
#include "shell/GM.h"
#include "shell/Language_Ctrl.h"
#include "shop/PictureSize.h"
#include "shop/RandomTableLoad.h"
#include "state/DataController.h"

#include <algorithm>

void RandomCaseCtrl::Awake() {
    engine::RegisterInstance(instance, this);
}

void RandomCaseCtrl::Start() {
    // A box left open by a reload or a kill comes back: unpressed with what was paid for it, or with
    // its drawn building waiting to be planted.
    if (engine::PlayerPrefs::HasKey(Keys::Tree)) {
        RCtree_ = std::clamp(engine::PlayerPrefs::GetInt(Keys::Tree, 1), 1, DataController::kLevelCount);
        ShowPanel();
        if (pushbtn) pushbtn->gameObject().SetActive(false);
        if (backbtn) backbtn->interactable = false;
        if (plantLvText) plantLvText->text = "Lv," + std::to_string(RCtree_);
        ShowResult();
    } else if (engine::PlayerPrefs::HasKey(Keys::Paid)) {
        ShowPanel();
        // Never more back than a box costs: the stored figure is only as good as the save.
        paidDia_ = std::clamp(engine::PlayerPrefs::GetInt(Keys::Paid, 0), 0, Usedia);
    }
}

void RandomCaseCtrl::OnDestroy() {
    engine::ReleaseInstance(instance, this);
}

void RandomCaseCtrl::RandomMinMaxCheck() {
    if (!randomTableLoad) randomTableLoad = scene().FindObjectOfType<RandomTableLoad>(true);
    if (randomTableLoad && !randomTableLoad->_min.empty()) {
        // A stored highest level outside the table reads the nearest row; the stored level stays.
        std::size_t row =
            DataController::LevelRow(DataController::Instance().TreeLevelInt(), randomTableLoad->_min.size());
        RCmin_ = randomTableLoad->_min[row];
        RCmax_ = randomTableLoad->_max[row];
        Usedia = randomTableLoad->_usedia[row];
        if (Usedia == 0) Usedia = 1;
    }
    if (TitleRangText)
        TitleRangText->text = "Lv." + std::to_string(RCmin_) + " ~ Lv." + std::to_string(RCmax_);
    if (diaText_3) diaText_3->text = std::to_string(Usedia);
}

void RandomCaseCtrl::ShopRandomMinMaxCheck() {
    RandomMinMaxCheck();
    bool korean = Language_Ctrl::instance && Language_Ctrl::instance->Korean();
    std::string title = std::string(korean ? kShopTitleKorean : kShopTitleEnglish) +
                        (TitleRangText ? TitleRangText->text : std::string{});
    if (ShopTitleText_2) ShopTitleText_2->text = title;
    if (ShopTitleText_3) ShopTitleText_3->text = title;
}

bool RandomCaseCtrl::PanelOpen() const {
    return RandomCasePanel && RandomCasePanel->activeSelf();
}

void RandomCaseCtrl::ShowPanel() {
    if (pushbtn) pushbtn->interactable = true;
    RandomMinMaxCheck();
    if (RandomCasePanel) RandomCasePanel->SetActive(true);
    GM::Instance().BackPanel(RandomCasePanel, kBackPanelNumber);
}

void RandomCaseCtrl::RandomCasePanel_DiaUse() {
    // The box already open is the one being paid for: a second press charges nothing.
    if (PanelOpen()) return;
    DataController& data = DataController::Instance();
    if (data.AutoRutinebool) {
        Language_Ctrl::Warning(7);
        return;
    }
    TileSavePosition* board = tileSavePosition;
    // A full board, or no tile free to plant on: refuse before any diamond is spent.
    if (data.AllTreeCount >= data.maxAllTree() || !board || !board->FirstFreeTile()) {
        Language_Ctrl::Warning(1);
        if (auto* lang = Language_Ctrl::instance; lang && lang->warningPopupPoint)
            if (auto* p = lang->warningPopupPoint->GetChild(1)) p->SetActive(true);
        return;
    }
    RandomMinMaxCheck();
    int dia = data.Dia();
    if (dia < Usedia) {
        Language_Ctrl::Warning(4);
        if (TapButtonCtrl* tabs = GM::Instance().tapButtonCtrl) tabs->Tap_C_Btn();
        return;
    }
    {
        engine::PlayerPrefs::Batch batch;
        data.Dia(dia - Usedia);
        engine::PlayerPrefs::SetInt(Keys::Paid, Usedia);
    }
    paidDia_ = Usedia;
    ShowPanel();
}

void RandomCaseCtrl::RandomCasePanel_Open() {
    if (PanelOpen()) return;
    paidDia_ = 0;
    engine::PlayerPrefs::SetInt(Keys::Paid, 0);
    ShowPanel();
    // The free box's video button rests under its ring for a while.
    if (adMobManager) {
        if (AdsCooltimer* ring = adMobManager->adsCoolTimer_2) {
            ring->gameObject().SetActive(true);
            ring->canSlider = true;
        }
    }
}

void RandomCaseCtrl::PushBtn() {
    if (!pushbtn || !pushbtn->interactable || !pushbtn->gameObject().activeSelf()) return;
    // Once pressed the box is spent: closing no longer gives the diamonds back.
    paidDia_ = 0;
    RCtree_ = engine::Random::Range(RCmin_, RCmax_ + 1);
    {
        engine::PlayerPrefs::Batch batch;
        engine::PlayerPrefs::DeleteKey(Keys::Paid);
        engine::PlayerPrefs::SetInt(Keys::Tree, RCtree_);
    }
    if (BaseTree) {
        if (auto* anim = BaseTree->GetComponent<engine::Animator>()) anim->SetEnabled(true);
        BaseTree->SetActive(true);
    }
    if (plantLvText) plantLvText->text = "Lv," + std::to_string(RCtree_);
    pushbtn->gameObject().SetActive(false);
    if (backbtn) backbtn->interactable = false;
    StartCoroutine(RandomResult_Delay());
}

engine::Routine RandomCaseCtrl::RandomResult_Delay() {
    co_await engine::Wait(kRevealSeconds);
    ShowResult();
    if (BGSoundCtrl::instance) BGSoundCtrl::instance->RandomResultSound_On();
}

void RandomCaseCtrl::ShowResult() {
    if (TreeImage) TreeImage->sprite = "Tree/Tree_" + std::to_string(RCtree_);
    if (TreeAniRoot) TreeAniRoot->SetActive(true);
    if (BaseTree) {
        if (auto* anim = BaseTree->GetComponent<engine::Animator>()) anim->SetEnabled(false);
        BaseTree->SetActive(false);
    }
    if (plantbtn) plantbtn->SetActive(true);
    if (TreeImage) shop::SizeByClass(*TreeImage, RCtree_, shop::kRandomResult);
}

void RandomCaseCtrl::PlantBtn() {
    TileSavePosition* board = tileSavePosition;
    // The drawn building waits in the panel until the board can take it. Planted, it is saved in the
    // same write that forgets it.
    bool planted = false;
    if (board) {
        engine::PlayerPrefs::Batch batch;
        planted = board->RC_NewTreeInstantiate(RCtree_);
        if (planted) engine::PlayerPrefs::DeleteKey(Keys::Tree);
    }
    if (!planted) {
        if (warningbar) warningbar->SetActive(true);
        Language_Ctrl::Warning(1);
        return;
    }
    if (plantbtn) plantbtn->SetActive(false);
    if (pushbtn) pushbtn->gameObject().SetActive(true);
    if (TreeAniRoot) TreeAniRoot->SetActive(false);
    if (BaseTree) BaseTree->SetActive(true);
    if (backbtn) backbtn->interactable = true;
    RandomCasePanel_Close();
}

void RandomCaseCtrl::RandomCasePanel_Close() {
    // While the box shakes or its building waits to be planted the panel stays: the result is kept.
    if (backbtn && !backbtn->interactable) return;
    // Closing a paid box before it was pressed gives its diamonds back.
    {
        engine::PlayerPrefs::Batch batch;
        if (paidDia_ > 0) {
            DataController& data = DataController::Instance();
            data.Dia(rewards::SaturatedAdd(data.Dia(), paidDia_));
            paidDia_ = 0;
        }
        engine::PlayerPrefs::DeleteKey(Keys::Paid);
    }
    if (warningbar) warningbar->SetActive(false);
    if (RandomCasePanel) RandomCasePanel->SetActive(false);
    GM::Instance().BackPanel(nullptr, 0);
}
