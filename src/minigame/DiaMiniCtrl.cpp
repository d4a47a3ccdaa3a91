#include "minigame/DiaMiniCtrl.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/GameServices.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "engine/SceneManager.h"
#include "engine/ui/Slider.h"
#include "minigame/AdMobBoxMini.h"
#include "rewards/RewardTypeCreate_Ctrl.h"
#include "shell/GPGSBtn.h"
#include "shell/LoadingCooltimer.h"
#include "state/DataController.h"

#include <algorithm>
#include <limits>

void DiaMiniCtrl::Awake() {
    if (instance && instance != this) {
        // The scene's copy tells the one that lives on whether this scene may pay the diamonds.
        instance->MainPlaybool = MainPlaybool;
        instance->payOnNextFrame_ = MainPlaybool;
        scene().Destroy(gameObject());
        return;
    }
    // The first bridge lives on across scenes; a later scene's copy has handed over and gone above.
    engine::RegisterInstance(instance, this);
    engine::GameObject* root = &gameObject();
    while (root->parent())
        root = root->parent();
    engine::SceneManager::DontDestroyOnLoad(*root);
}

void DiaMiniCtrl::OnDestroy() {
    engine::ReleaseInstance(instance, this);
}

void DiaMiniCtrl::Start() {
    if (LoadingPanel) LoadingPanel->SetActive(true);
    if (LanguageCode == 0) {
        LanguageCode = engine::Device::systemLanguage() == engine::SystemLanguage::Korean ? 23 : 200;
    }
    Invoke([this] { LanguageStart_Check(); }, 0.5f);
    MiniDiaTransCheck();
}

void DiaMiniCtrl::Update() {
    if (!payOnNextFrame_) return;
    payOnNextFrame_ = false;
    MiniDiaTransCheck();
}

void DiaMiniCtrl::LanguageStart_Check() {
    if (LanguageCode == 0) {
        LanguageCode = engine::Device::systemLanguage() == engine::SystemLanguage::Korean ? 23 : 200;
    }
    if (LanguageCode == 23) {
        BoxMinistring_0 = "광고 시청 후\n이어서 하시겠습니까?";
        BoxMinistring_1 = "이어하기";
    } else {
        BoxMinistring_0 = "After watching the ad\nWould you like to continue?";
        BoxMinistring_1 = "Continue";
    }
}

int DiaMiniCtrl::MiniDia() const {
    // A stored count below zero is damage, not a debt.
    return std::max(0, engine::PlayerPrefs::GetInt(Keys::MiniDia, 0));
}
void DiaMiniCtrl::MiniDia(int v) {
    engine::PlayerPrefs::SetInt(Keys::MiniDia, v);
}
int DiaMiniCtrl::GQLoadingPanelFirstCheck() const {
    return engine::PlayerPrefs::GetInt(Keys::GQLoadingPanelFirstCheck, 0);
}
void DiaMiniCtrl::GQLoadingPanelFirstCheck(int v) {
    engine::PlayerPrefs::SetInt(Keys::GQLoadingPanelFirstCheck, v);
}
int DiaMiniCtrl::BoxCurrentScore_DiaMini() const {
    return engine::PlayerPrefs::GetInt(Keys::BoxCurrentScore_DiaMini, 0);
}
void DiaMiniCtrl::BoxCurrentScore_DiaMini(int v) {
    engine::PlayerPrefs::SetInt(Keys::BoxCurrentScore_DiaMini, v);
}
int DiaMiniCtrl::BoxBestScore_DiaMini() const {
    return engine::PlayerPrefs::GetInt(Keys::BoxBestScore_DiaMini, 0);
}
void DiaMiniCtrl::BoxBestScore_DiaMini(int v) {
    engine::PlayerPrefs::SetInt(Keys::BoxBestScore_DiaMini, v);
}

void DiaMiniCtrl::MiniDiaTransCheck() {
    if (!MainPlaybool) return;
    const int pending = MiniDia();
    if (pending <= 0) return;
    MainComebackbool = false;
    auto& data = DataController::Instance();
    const long long sum = static_cast<long long>(data.Dia()) + pending;
    {
        // Paid and cleared together: a kill in between can neither lose the diamonds nor pay them twice.
        engine::PlayerPrefs::Batch batch;
        data.Dia(static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max())));
        MiniDia(0);
    }
    RewardTypeCreate_Ctrl::ShowPaid(RewardTypeCreate_Ctrl::RW_Type::Dia, pending);
    engine::log::Info("MiniDiaTrans");
    Invoke([this] { MiniGameCount_Delay(); }, 1.0f);
}

void DiaMiniCtrl::MiniGameCount_Delay() {
    if (adMobBoxMini) adMobBoxMini->AdsType = 0;
}

void DiaMiniCtrl::LoadingPanelReset() {
    if (GQLoadingPanelFirstCheck() == 0) {
        if (GQLoadingPanel) GQLoadingPanel->SetActive(true);
        GQLoadingPanelFirstCheck(GQLoadingPanelFirstCheck() + 1);
    }
    if (SliderObj) {
        if (auto* slider = SliderObj->GetComponent<engine::Slider>()) slider->SetValue(0);
        // The bar fills again and then hides the panel.
        if (auto* timer = SliderObj->GetComponent<LoadingCooltimer>()) {
            timer->updateTime = 0;
            timer->canSlider = true;
        }
    }
    if (LoadingPanel) LoadingPanel->SetActive(true);
}

void DiaMiniCtrl::GPGLeaderboardSave() {
    if (!gPGBtn) return;
    // A sign-in that already stands counts as much as one made in this run.
    if (gPGBtn->Loginbool || engine::GameServices::Current().IsSignedIn()) {
        gPGBtn->Loginbool = true;
        gPGBtn->Leaderboard_Show();
    } else {
        gPGBtn->StartLogin();
    }
}

void DiaMiniCtrl::GPGShare() {
    if (gPGBtn) gPGBtn->ShareShow();
}
