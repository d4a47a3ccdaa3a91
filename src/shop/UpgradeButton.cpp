#include "shop/UpgradeButton.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "state/BigIntegerCtrl_global.h"
#include "state/DataController.h"

#include <fmt/format.h>

#include <charconv>

const std::array<UpgradeButton::Title, UpgradeButton::kUpgradeCount> UpgradeButton::kTitles{{
    {"최대 보유 건물", "Max holding building"},
    {"타이머 건물 생성 최대치 증가", "Increase Timer building Max"},
    {"건물 생성 타이머 시간 감소", "Create timer reduction"},
    {"오토 지속 시간 증가", "Increase auto duration"},
    {"수익 10배 지속 시간 증가", "Fever Duration Increase"},
    {"오토 합치기 속도 증가", "Auto merge speed increase"},
}};

namespace {
constexpr const char* kMax = "MAX";

// A float in its shortest form: 15 prints as 15, 14.9 as 14.9.
std::string Short(float v) {
    return fmt::format("{}", v);
}
} // namespace

void UpgradeButton::SetTitle(bool korean) {
    if (upgradeNumber < 0 || upgradeNumber >= kUpgradeCount) return;
    const Title& t = kTitles[static_cast<std::size_t>(upgradeNumber)];
    titleString = korean ? t.korean : t.english;
}

void UpgradeButton::Start() {
    DataController::Instance().LoadUpgradeButton(*this);
    UpdateUI();
    startcheck = true;
}

void UpgradeButton::Update() {
    // Compared in place: the gold is not copied every frame.
    if (UpgradeLock) UpgradeLock->SetActive(DataController::Instance().GoldValue() < currentCost);
}

void UpgradeButton::PurchaseUpgrade() {
    DataController& data = DataController::Instance();
    BigNumber gold = data.gold();
    if (gold < currentCost) return;
    if (level >= maxlevel) {
        if (upgradeBuy) upgradeBuy->text = kMax;
        return;
    }
    data.gold(gold - currentCost);
    level += 1;
    data.goldPerClick(data.goldPerClick() + goldByUpgrade);
    data.UpgradCtrl(upgradeNumber);
    UpdateUpgrade();
    UpdateUI();
    data.SaveUpgradeButton(*this);
}

void UpgradeButton::UpdateUpgrade() {
    BigNumber lv(level);
    goldByUpgrade = BigNumber(startgoldByUpgrade) * upgradePow.Pow(lv);
    currentCost = BigNumber(startCurrentCost) * costPow.Pow(lv);
}

void UpgradeButton::UpdateUI() {
    if (upgradeBuy) upgradeBuy->text = BigIntegerCtrl_global::Get().ChangeMoney(currentCost);
    LanguageUI();
    if (level >= maxlevel && upgradeBuy) upgradeBuy->text = kMax;
}

void UpgradeButton::LanguageUI() {
    if (upgradeDisplayer)
        upgradeDisplayer->text = titleString + "  " + Short(maxValue) + " -> " + Short(nextmaxValue);
}
