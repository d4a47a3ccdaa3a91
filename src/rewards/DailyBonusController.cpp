#include "rewards/DailyBonusController.h"

#include "engine/Audio.h"
#include "engine/FramePacer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rewards/ProbabilityController.h"
#include "rewards/RewardPay.h"
#include "rewards/RewardTypeCreate_Ctrl.h"
#include "shell/BGSoundCtrl.h"

const std::vector<DailyBonusController::Reward>& DailyBonusController::RewardTable() {
    static const std::vector<Reward> kTable = {
        {0, "+50", 50}, {60, "+2", 2}, {120, "+3", 3}, {180, "+5", 5}, {240, "+7", 7}, {300, "+10", 10},
    };
    return kTable;
}

const DailyBonusController::Reward* DailyBonusController::RewardFor(float angle) {
    for (const Reward& r : RewardTable())
        if (r.Angle == angle) return &r;
    return nullptr;
}

void DailyBonusController::Awake() {
    segmentError_ = ProbabilityController::Validate(BonusItems);
    if (!segmentError_.empty()) engine::log::Error("roulette: {}", segmentError_);
}

void DailyBonusController::OnDestroy() {
    // A drawn result belongs to the player even when the scene goes while the arrow still turns.
    int owed = RouletteDia_;
    if (Buttonbool)
        if (const Reward* r = RewardFor(TestFloat)) owed = r->dia;
    if (owed > 0) {
        rewards::PayDia(owed);
        engine::log::Info("roulette: {} diamonds paid as the scene closed", owed);
    }
    RouletteDia_ = 0;
    Buttonbool = resultPending_ = false;
}

void DailyBonusController::PlayEffect(engine::AudioSource* source) {
    if (!source) return;
    // The sound switch of the options silences the wheel with the rest of the game.
    if (BGSoundCtrl::instance && BGSoundCtrl::instance->soundMuteCheck() != 0) return;
    source->PlayOneShot(source->clip);
}

void DailyBonusController::ChoiceRandom() {
    if (Busy() || !segmentError_.empty()) return;
    const int d = ProbabilityController::ChoiceRandom(BonusItems);
    if (d < 0) return;
    if (Arrow) Arrow->rotation = 0;
    if (Pointer) Pointer->SetActive(false);
    Buttonbool = true;
    const float angle = BonusItems[static_cast<std::size_t>(d)].Angle;
    const float current = Arrow ? Arrow->rotation : 0;
    const float target = current + (720 - angle);
    TestFloat = angle;
    StartCoroutine(RotateToAngle(current, target, kSpinSpeed, [this] { EndRandomChoice(); }));
}

engine::Routine DailyBonusController::RotateToAngle(float currentAngle, float targetAngleValue, float speed,
                                                    std::function<void()> endFired) {
    const int count = static_cast<int>(BonusItems.size());
    const float segment = count > 0 ? static_cast<float>(360 / count) : 360.0f;
    float tickAngle = currentAngle + segment;
    while (true) {
        const float step = (targetAngleValue - currentAngle + speed) * engine::Time::deltaTime();
        if (currentAngle + step > targetAngleValue) {
            if (Arrow) Arrow->rotation += targetAngleValue - currentAngle;
            if (endFired) endFired();
            if (Pointer) Pointer->SetActive(true);
            Buttonbool = false;
            RouletteReward();
            co_return;
        }
        currentAngle += step;
        if (currentAngle >= tickAngle) {
            PlayEffect(SpineSound);
            tickAngle = currentAngle + segment;
        }
        if (Arrow) Arrow->rotation += step;
        engine::FramePacer::KeepAwake(); // the turn is what the player watches
        co_await engine::NextFrame();
    }
}

void DailyBonusController::EndRandomChoice() {
    PlayEffect(ChoiceEndedSound);
}

void DailyBonusController::RouletteReward() {
    if (RouleRewardButton) RouleRewardButton->SetActive(true);
    if (DiaIcon) DiaIcon->SetActive(true);
    if (const Reward* r = RewardFor(TestFloat)) {
        if (RouleRewardText) RouleRewardText->text = r->text;
        RouletteDia_ = r->dia;
    }
    resultPending_ = true;
}

void DailyBonusController::RouletteReward_Ok() {
    if (RouleRewardButton) RouleRewardButton->SetActive(false);
    if (SpineButton) SpineButton->interactable = true;
    if (BackButton) BackButton->interactable = true;
    if (RouleRewardText) RouleRewardText->text = "+0";
    if (DiaIcon) DiaIcon->SetActive(false);
    const int dia = RouletteDia_;
    RouletteDia_ = 0;
    resultPending_ = false;
    rewards::PayDia(dia);
    RewardTypeCreate_Ctrl::ShowPaid(RewardTypeCreate_Ctrl::RW_Type::Dia, dia);
}

void DailyBonusController::ButtonOff() {
    if (SpineButton) SpineButton->interactable = false;
    if (BackButton) BackButton->interactable = false;
}
