#include "minigame/BoxGameController.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneInstance.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "minigame/AdMobBoxMini.h"
#include "minigame/Box.h"
#include "minigame/BoxSpawner.h"
#include "minigame/DiaMiniCtrl.h"
#include "minigame/SoundController.h"
#include "rewards/BoxMiniAdsTimer_Ctrl.h"

#include <string>

namespace {

void SetText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

bool Showing(const engine::GameObject* o) {
    return o && o->activeInHierarchy();
}

SoundController* Sounds(engine::GameObject* o) {
    return o ? o->GetComponent<SoundController>() : nullptr;
}

bool AnyPress() {
    return engine::Input::GetMouseButtonDown() || engine::Input::GetKeyDown(engine::Key::Space) ||
           engine::Input::GetKeyDown(engine::Key::S) || engine::Input::GetKeyDown(engine::Key::Other);
}

} // namespace

void BoxGameController::Awake() {
    engine::RegisterInstance(instance, this);
    if (auto* bridge = DiaMiniCtrl::instance) {
        bridge->MainPlaybool = false;
        // A new game starts with nothing pending from videos of an earlier one.
        bridge->Adsbool = false;
        if (bridge->adMobBoxMini) bridge->adMobBoxMini->AdsType = 0;
    }
}

void BoxGameController::OnDestroy() {
    engine::ReleaseInstance(instance, this);
}

void BoxGameController::Start() {
    engine::Device::targetFrameRate = 60;
    PreSpawnObjects();
    if (auto* s = Sounds(soundController)) s->StartGame();
    WarningCheck();
    Result_Score();
    UpdateScore();
    if (auto* bridge = DiaMiniCtrl::instance) {
        if (bridge->adMobBoxMini) bridge->adMobBoxMini->RequestVideoAd();
        // The bridge fills its texts half a second after it first starts; ask for them now so the
        // offer never shows empty in the first game of a run.
        if (bridge->BoxMinistring_0.empty()) bridge->LanguageStart_Check();
        SetText(AdsOneMoreText_0, bridge->BoxMinistring_0);
        SetText(AdsOneMoreText_1, bridge->BoxMinistring_1);
    }
}

void BoxGameController::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Back)) BackKey();
    CheckDoubledReward();
    HideTapToDrop();
    ScrollCamera();
}

void BoxGameController::CheckDoubledReward() {
    auto* bridge = DiaMiniCtrl::instance;
    if (!bridge || !bridge->Adsbool) return;
    Show(LobbyCenBtn, true);
    Show(AdsBtn, false);
    CurrentScore = 2 * CurrentScore;
    bridge->MiniDia(CurrentScore);
    SetText(CurrentScoreText, std::to_string(CurrentScore));
    bridge->Achievebool = true;
    bridge->Adsbool = false;
}

void BoxGameController::WarningCheck() {
    if (heightScanner && heightScanner->activeSelf()) {
        engine::log::Error("Height Scanner should always be inactive at the start of the scene.\nPlease "
                           "deactivate it in the hierarchy.");
    }
    if (gameOverCanvas && gameOverCanvas->activeSelf()) {
        engine::log::Error("Game Over Canvas should always be inactive at the start of the scene.\nPlease "
                           "deactivate it in the hierarchy.");
    }
    engine::log::Warn("The second video service is not used for the extra-life button.");
}

void BoxGameController::PreSpawnObjects() {
    boxObjects.clear();
    if (!boxObject) return;
    for (int i = 0; i < boxAmount; ++i) {
        engine::GameObject& copy = scene().Instantiate(boxObject);
        copy.SetActive(false);
        boxObjects.push_back(&copy);
    }
}

engine::GameObject* BoxGameController::GetBoxObject() {
    for (auto* box : boxObjects) {
        if (!box->activeInHierarchy()) return box;
    }
    if (!boxObject) return nullptr;
    engine::GameObject& copy = scene().Instantiate(boxObject);
    copy.SetActive(false);
    boxObjects.push_back(&copy);
    return &copy;
}

void BoxGameController::IncrementScore() {
    // Boxes that land after the end would raise the score that the doubling then pays.
    if (gameOverbool) return;
    CurrentScore += 1;
    UpdateScore();
}

void BoxGameController::UpdateScore() {
    SetText(PlayScoreText, std::to_string(CurrentScore));
}

void BoxGameController::SetScore(int score) {
    CurrentScore = score;
    UpdateScore();
}

void BoxGameController::UpdateHighestPoint(float height) {
    if (height > highestPoint) highestPoint = height;
}

void BoxGameController::SetHighestPoint(float height) {
    highestPoint = height;
}

void BoxGameController::ActivateScanner() {
    Show(heightScanner, true);
    scanning = true;
}

void BoxGameController::DeactivateScanner() {
    Show(heightScanner, false);
    scanning = false;
}

int BoxGameController::BoxBestScore() const {
    return engine::PlayerPrefs::GetInt(Keys::BoxBestScore, 0);
}

void BoxGameController::BoxBestScore(int v) {
    engine::PlayerPrefs::SetInt(Keys::BoxBestScore, v);
}

void BoxGameController::Result_Score() {
    SetText(CurrentScoreText, std::to_string(CurrentScore));
    if (BoxBestScore() < CurrentScore) {
        BoxBestScore(CurrentScore);
        Show(NewBest, true);
        if (DiaMiniCtrl::instance) DiaMiniCtrl::instance->BoxCurrentScore_DiaMini(CurrentScore);
    }
    const std::string best = std::to_string(BoxBestScore());
    SetText(BestScoreText, best);
    const bool korean = engine::Device::systemLanguage() == engine::SystemLanguage::Korean;
    SetText(PlayBestText, (korean ? "최고: " : "Best: ") + best);
    const bool offerDoubling = CurrentScore >= 2;
    Show(LobbyCenBtn, !offerDoubling);
    Show(AdsBtn, offerDoubling);
}

void BoxGameController::ScrollCamera() {
    if (!boxSpawner) return;
    const float y = boxSpawner->transform().position().y;
    float step = 0;
    if (scanning)
        step = -speed * engine::Time::deltaTime();
    else if (y < highestPoint + 4)
        step = speed * engine::Time::deltaTime();
    if (step == 0) return;
    for (engine::GameObject* o : {mainCamera, background, boxSpawner, heightScanner}) {
        if (o) o->transform().localPosition.y += step;
    }
}

void BoxGameController::HideTapToDrop() {
    if (Showing(tapToDropText) && AnyPress()) tapToDropText->SetActive(false);
}

void BoxGameController::BoxFell() {
    if (CurrentScore < kContinueScoreLimit) {
        if (OneMoreCount <= 0) {
            OneMoreCount += 1;
            Show(AdsOneMorePanel, true);
            return;
        }
        if (Showing(AdsOneMorePanel)) return;
    }
    GameOver();
}

void BoxGameController::BackKey() {
    if (Showing(LeavePanel)) {
        LeaveGame_No();
    } else if (gameOverbool) {
        MainGameOn();
    } else if (!Showing(AdsOneMorePanel) && !Showing(AdsRewardPanel)) {
        Show(LeavePanel, true); // the continue offer and its reward answer first
    }
}

void BoxGameController::LeaveGame_Yes() {
    Show(LeavePanel, false);
    GameOver();
    MainGameOn();
}

void BoxGameController::LeaveGame_No() {
    Show(LeavePanel, false);
}

void BoxGameController::GameOver() {
    if (Showing(gameOverCanvas)) return;
    if (auto* s = Sounds(soundController)) s->GameOver();
    Result_Score();
    Show(boxSpawner, false);
    Show(gameOverCanvas, true);
    gameOverbool = true;
    Show(AdsOneMorePanel, false);
    if (DiaMiniCtrl::instance) DiaMiniCtrl::instance->MiniDia(CurrentScore);
}

bool BoxGameController::MiniVideoAllowed() {
    auto* bridge = DiaMiniCtrl::instance;
    if (!bridge || !bridge->adMobBoxMini) return false;
    // A use of the day is spent only for a video that can be shown; without one the show asks for a load.
    if (!boxMiniAdsTimer_Ctrl || !bridge->adMobBoxMini->loaded()) return true;
    return boxMiniAdsTimer_Ctrl->TryKeyUse();
}

void BoxGameController::AdsViewBtn() {
    auto* bridge = DiaMiniCtrl::instance;
    if (!bridge || !bridge->adMobBoxMini || !MiniVideoAllowed()) return;
    bridge->adMobBoxMini->ShowRewardAd();
    bridge->adMobBoxMini->AdsType = 1;
}

void BoxGameController::AdsViewContinue() {
    auto* bridge = DiaMiniCtrl::instance;
    if (!bridge || !bridge->adMobBoxMini || !MiniVideoAllowed()) return;
    bridge->adMobBoxMini->ShowRewardAd();
    bridge->adMobBoxMini->AdsType = 2;
}

void BoxGameController::OM_AdsVideo_Complete() {
    Show(AdsRewardPanel, true);
    Show(AdsOneMorePanel, false);
}

void BoxGameController::OM_AdsReward_Get() {
    Show(AdsRewardPanel, false);
}

void BoxGameController::GiveExtraLife() {
    if (auto* s = Sounds(soundController)) s->ExtraLife();
    RemoveOutOfBoundsBoxes();
    Show(boxSpawner, true);
    Show(gameOverCanvas, false);
    ActivateScanner();
    extraLifeState = true;
}

void BoxGameController::RemoveOutOfBoundsBoxes() {
    int landed = 0;
    for (auto* o : boxObjects) {
        if (!o->activeInHierarchy() || o->tag != "OutOfBounds") continue;
        auto* box = o->GetComponent<Box>();
        if (!box) continue;
        if (box->GetCollidedState()) ++landed;
        o->SetActive(false);
    }
    if (CurrentScore - landed >= 0) {
        CurrentScore -= landed;
        UpdateScore();
    }
}

void BoxGameController::REGAME() {
    CurrentScore = 0;
    engine::SceneManager::LoadScene("BoxStacker");
}

void BoxGameController::MainGameOn() {
    engine::SceneManager::LoadScene("Play_01");
    if (DiaMiniCtrl::instance) DiaMiniCtrl::instance->LoadingPanelReset();
}
