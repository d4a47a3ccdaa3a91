#include "shell/GM.h"

#include "board/TileSavePosition.h"
#include "engine/Activity.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "rewards/GoHomeTimerCtrl.h"
#include "shell/ModalPanel.h"
#include "shell/ModalQueue.h"
#include "state/DataController.h"
#include "state/RedCooltimer.h"

GM& GM::Instance() {
    return engine::SceneInstance(instance, "GM");
}

void GM::Awake() {
    engine::RegisterInstance(instance, this);
    engine::Device::keepScreenAwake = true;
}

void GM::Start() {
    if (LoadingPanel) LoadingPanel->SetActive(true);
}

void GM::OnDestroy() {
    engine::ReleaseInstance(instance, this);
}

int GM::TutoCheck() const {
    return engine::PlayerPrefs::GetInt(Keys::TutoCheck, 0);
}
void GM::TutoCheck(int value) {
    engine::PlayerPrefs::SetInt(Keys::TutoCheck, value);
}

void GM::BackPanel(engine::GameObject* panel, int num) {
    BackObjPanel_ = panel;
    backnum_ = num;
}

void GM::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Back)) BackKey();
}

namespace {

// A panel's own back button: pressing it runs the panel's close (and whatever that close settles);
// a button without a handler only hides the panel.
bool PressBack(engine::Button* back, engine::GameObject*& panel) {
    if (!back || !back->interactable || !back->enabled()) return false;
    if (!back->onClick.empty()) {
        back->Click();
    } else if (panel) {
        panel->SetActive(false);
    }
    return true;
}

} // namespace

void GM::BackKey() {
    // Only the panel on top hears the back key. One without a number here has its own back action
    // (or none); the panels behind it and the exit question wait.
    if (ModalPanel* top = modals ? modals->Top() : nullptr; top && &top->gameObject() != BackObjPanel_) {
        if (top->onBack) top->onBack();
        return;
    }
    // A choosing mode with its own Cancel (the level-up item's) is left before anything else.
    for (engine::Button* cancel : modeCancels)
        if (cancel && cancel->gameObject().activeInHierarchy() && cancel->interactable) {
            cancel->Click();
            return;
        }
    if (!BackObjPanel_) {
        if (!engine::Activity::CanMoveTaskToBack()) return; // a page cannot quit: no question
        BackPanel(ExitPanel, Panel::Exit);
        if (ExitPanel) ExitPanel->SetActive(true);
        return;
    }
    // At most one panel closes per press: each step leaves the number or clears the panel.
    if (BackObjPanel_ && backnum_ == Panel::Exit) {
        BackObjPanel_->SetActive(false);
        BackObjPanel_ = nullptr;
    }
    if (BackObjPanel_ && backnum_ == Panel::RandomCase) {
        engine::GameObject* panel = BackObjPanel_;
        if (PressBack(RandomCaseBackButton, panel)) {
            if (panel && BackObjPanel_ == panel) panel->SetActive(false);
            if (BackObjPanel_ == panel) BackObjPanel_ = nullptr;
        }
    }
    if (BackObjPanel_ && backnum_ == Panel::Roulette) {
        engine::GameObject* panel = BackObjPanel_;
        if (PressBack(RouletteBackButton, panel)) {
            if (panel && BackObjPanel_ == panel) panel->SetActive(false);
            if (BackObjPanel_ == panel) BackObjPanel_ = nullptr;
        }
    }
    if (BackObjPanel_ && backnum_ == Panel::Giftbox) {
        // Inert while the gift box's back button is off (or there is no gift box): its close pays.
        if (GiftboxBackButton && GiftboxBackButton->interactable && GiftboxBackButton->enabled() &&
            GiftboxBackButton->gameObject().activeInHierarchy())
            GiftboxBackButton->Click();
    }
    if (BackObjPanel_ && backnum_ == Panel::Option) {
        BackObjPanel_->SetActive(false);
        BackObjPanel_ = nullptr;
    }
    if (BackObjPanel_ && backnum_ == Panel::Daily) {
        if (DailyCloseButton && DailyCloseButton->activeInHierarchy()) {
            BackObjPanel_->SetActive(false);
            BackObjPanel_ = nullptr;
        }
    }
}

void GM::OnClickBtn_GoldFxOnOff() {
    DataController& data = DataController::Instance();
    data.FXonoffOption(data.FXonoffOption() == 1 ? 0 : 1);
    if (auto* board = scene().FindObjectOfType<TileSavePosition>(true)) {
        board->AllTreeLeafAni_OnOff();
    } else {
        data.Optimizebool = data.FXonoffOption() == 1;
        if (GoldFxobj_on) GoldFxobj_on->SetActive(!data.Optimizebool);
        if (GoldFxobj_off) GoldFxobj_off->SetActive(data.Optimizebool);
    }
}

void GM::OptionWindow_Open() {
    if (OptionPanel) OptionPanel->SetActive(true);
    BackPanel(OptionPanel, Panel::Option);
}

void GM::OptionWindow_Close() {
    if (OptionPanel) OptionPanel->SetActive(false);
    BackPanel(nullptr, 0);
}

void GM::ExitPanel_No() {
    if (ExitPanel) ExitPanel->SetActive(false);
    BackPanel(nullptr, 0);
}

void GM::ExitPanel_Yes() {
    ExitPanel_No();
    ExitGoHome();
}

void GM::BoxStackerOn() {
    engine::SceneManager::LoadScene("BoxStacker");
}

void GM::ExitGoHome() {
    // The game goes to the background and keeps running; nothing needs saving.
    engine::Activity::MoveTaskToBack();
}

void GM::ReviewWindow_Open() {
    if (ReviewPanel) ReviewPanel->SetActive(true);
}

void GM::ReviewWindow_Close() {
    if (ReviewPanel) ReviewPanel->SetActive(false);
}

std::string GM::ReviewUrl() const {
    return storeAddress + kStorePath + "?id=" + kAppId;
}

void GM::ReviewLinkurl() {
    engine::Activity::OpenURL(ReviewUrl());
}

void GM::RedItemUse() {
    // Looked up once, then kept for later calls.
    if (!redCooltimer) redCooltimer = scene().FindObjectOfType<RedCooltimer>(true);
    if (redCooltimer) redCooltimer->StartFever();
}

void GM::OnApplicationPause(bool paused) {
    if (paused) {
        isPaused = true;
        engine::log::Info("어플리케이션이 비활성화");
        if (goHomeTimerCtrl) goHomeTimerCtrl->DayCheck();
    } else if (isPaused) {
        isPaused = false;
        engine::log::Info("어플리케이션이 활성화 되었습니다.");
        // After a long enough stay away this reloads the board.
        if (goHomeTimerCtrl) goHomeTimerCtrl->RefilKey();
    }
}
