#include "shell/Language_Ctrl.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Text.h"
#include "shell/LocalText.h"
#include "shell/WarningbarFade.h"
#include "shop/GoldbuyButton.h"
#include "shop/RandomCaseCtrl.h"
#include "shop/UpgradeButton.h"

const std::array<Language_Ctrl::WarningText, Language_Ctrl::kWarningCount> Language_Ctrl::kWarnings{{
    {"생성된 건물이 부족합니다.", "not enough building created."},
    {"건물이 최대 보유 개수 입니다.", "The holding building is max."},
    {"타이머 생성 건물이 최대치 입니다.", "button generation building is max"},
    {"다이아가 부족합니다.", "Dia is not enough."},
    {"다이아가 부족합니다.", "Dia is not enough."},
    {"", ""},
    {"배치가 불가능한 위치 입니다.", "non-deployable location."},
    {"오토 모드가 사용중입니다.", "Auto Mode is in use."},
    {"건물이 최대 레벨입니다.", "Max Building Level"},
    {"진행 상황이 저장되지 않고 있습니다. 저장 공간을 확인해 주세요.",
     "Progress is not being saved. Please check the free space on the device."},
}};

void Language_Ctrl::Awake() {
    engine::RegisterInstance(instance, this);
}

void Language_Ctrl::OnDestroy() {
    engine::ReleaseInstance(instance, this);
}

void Language_Ctrl::Start() {
    if (LanguageCode == 0)
        LanguageCode =
            engine::Device::systemLanguage() == engine::SystemLanguage::Korean ? kKorean : kNotKorean;
    LanguageStart();
    if (RandomCaseCtrl::instance) RandomCaseCtrl::instance->ShopRandomMinMaxCheck();
}

void Language_Ctrl::Update() {
    // Once per run of failures; the store keeps the writes and retries them every frame.
    const bool saving = engine::PlayerPrefs::store().Saving();
    if (!saving && !toldNotSaving_) ShowWarning(kWarningNotSaving);
    toldNotSaving_ = !saving;
}

void Language_Ctrl::WarningbarReset() {
    if (!Warningbar) return;
    for (auto* child : Warningbar->children())
        child->SetActive(false);
    // Each warning gets its full time on screen, also when the bar is already up.
    if (auto* fade = Warningbar->GetComponent<WarningbarFade>()) fade->Restart();
}

void Language_Ctrl::LanguageStart() {
    LanguageListTexts();
    if (!Warningbar) return;
    for (int n = 0; n < kWarningCount; ++n) {
        engine::GameObject* child = Warningbar->GetChild(n);
        if (!child) {
            engine::log::Warn("warning bar has no child {}", n);
            continue;
        }
        auto* text = child->GetComponent<engine::Text>();
        if (!text) text = child->GetComponentInChildren<engine::Text>(true);
        if (text) text->text = Korean() ? kWarnings[n].korean : kWarnings[n].english;
    }
}

void Language_Ctrl::ShowWarning(int n) {
    if (!Warningbar) return;
    WarningbarReset();
    Warningbar->SetActive(true);
    if (auto* child = Warningbar->GetChild(n)) child->SetActive(true);
}

void Language_Ctrl::Warning(int n) {
    if (instance) instance->ShowWarning(n);
}

void Language_Ctrl::LanguageListTexts() {
    bool ko = Korean();
    auto put = [](engine::Text* t, const char* text) {
        if (t) t->text = text;
    };
    if (godbuyButton)
        godbuyButton->titleString = ko ? GoldbuyButton::kTitleKorean : GoldbuyButton::kTitleEnglish;
    put(ListTap_0, ko ? "건물 리스트" : "Building List");
    put(ListTap_1, ko ? "업그레이드" : "Upgrade");
    put(ListTap_2, ko ? "상점" : "Shop");
    put(ListTap_3, ko ? "특별한 건물" : "Special List");
    static constexpr WarningText kRandomTexts[3] = {{"다이아가 부족 합니다.", "Dia is not enough"},
                                                    {"확인", "OK"},
                                                    {"티켓이 부족 합니다.", "Ticket is not enough"}};
    for (std::size_t k = 0; k < RandomText.size() && k < 3; ++k)
        put(RandomText[k], ko ? kRandomTexts[k].korean : kRandomTexts[k].english);
    for (engine::GameObject* row : UpgradeBtn) {
        auto* upgrade = row ? row->GetComponent<UpgradeButton>() : nullptr;
        if (!upgrade) continue;
        upgrade->SetTitle(ko);
        upgrade->LanguageUI();
    }
    if (godbuyButton) godbuyButton->UpdateUI();
    scene().ForEachComponent([ko](engine::Component& c) {
        if (auto* local = dynamic_cast<LocalText*>(&c)) local->Apply(ko);
    });
}
