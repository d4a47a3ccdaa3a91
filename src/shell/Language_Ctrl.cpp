#include "shell/Language_Ctrl.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "engine/SceneManager.h"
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

const std::array<Language_Ctrl::FixedText, 22> Language_Ctrl::kFixedTexts{{
    {&Language_Ctrl::ReviewText, "ReviewText", "재밌게 플레이하고 있다면 \n리뷰를 남기러 가시겠습니까?",
     "If you're having fun, \nwould you like to leave a review?"},
    {&Language_Ctrl::ExitText, "ExitText", "정말로 게임을 종료 하시겠습니까?",
     "Are you sure you want to quit the game?"},
    {&Language_Ctrl::ExitShareText, "ExitShareText", "시티룸을 친구에게 소개하기",
     "Share Cityloom with a friend"},
    {&Language_Ctrl::ShopText_0, "ShopText_0", "초간 수익 10배 증가", "sec, 10x increase in gold"},
    {&Language_Ctrl::ShopText_1, "ShopText_1", "다이아 20개 지급", "20 diamonds paid"},
    {&Language_Ctrl::ShopAdsText_0, "ShopAdsText_0", "광고 시청", "Ads"},
    {&Language_Ctrl::ShopAdsText_1, "ShopAdsText_1", "광고 시청", "Ads"},
    {&Language_Ctrl::ShopAdsText_2, "ShopAdsText_2", "광고 시청", "Ads"},
    {&Language_Ctrl::ListTap_0, "ListTap_0", "건물 리스트", "Building List"},
    {&Language_Ctrl::ListTap_1, "ListTap_1", "업그레이드", "Upgrade"},
    {&Language_Ctrl::ListTap_2, "ListTap_2", "상점", "Shop"},
    {&Language_Ctrl::ListTap_3, "ListTap_3", "특별한 건물", "Special List"},
    {&Language_Ctrl::BtnText_0, "BtnText_0", "자동 모드", "Auto"},
    {&Language_Ctrl::BtnText_1, "BtnText_1", "가득 충전", "Full"},
    {&Language_Ctrl::offTextbar_0, "offTextbar_0", "오프라인 보상 \n(4시간 마다)",
     "Offline reward \n(Every 4 hours)"},
    {&Language_Ctrl::offTextbar_1, "offTextbar_1", "다시 방문해 주셔서 감사합니다.",
     "Thank you for coming back."},
    {&Language_Ctrl::RewardText_0, "RewardText_0", "골드 획득량 10배", "10x gold per sec"},
    {&Language_Ctrl::RewardText_1, "RewardText_1", "보상 받기", "Get Reward"},
    {&Language_Ctrl::optionText_0, "optionText_0", "사운드", "Sound"},
    {&Language_Ctrl::optionText_1, "optionText_1", "건물 골드 효과", "Building Gold Effect"},
    {&Language_Ctrl::MiniWarningText, "MiniWarningText", nullptr, nullptr},
    {&Language_Ctrl::LoadingText, "LoadingText", nullptr, nullptr},
}};

const std::array<Language_Ctrl::WarningText, 3> Language_Ctrl::kRandomTexts{{
    {"다이아가 부족 합니다.", "Dia is not enough"},
    {"확인", "OK"},
    {"티켓이 부족 합니다.", "Ticket is not enough"},
}};

void Language_Ctrl::Awake() {
    engine::RegisterInstance(instance, this);
}

void Language_Ctrl::OnDestroy() {
    engine::ReleaseInstance(instance, this);
}

bool Language_Ctrl::KoreanNow() {
    return DecideLanguage(instance ? instance->LanguageCode : 0) == kKorean;
}

void Language_Ctrl::ApplyStoredChoice() {
    const std::string code = engine::PlayerPrefs::GetString(kChoiceKey, "");
    if (code == "ko" || code == "en") engine::Device::OverrideLanguage(code);
}

void Language_Ctrl::ChooseLanguage(const std::string& code) {
    if (code != "ko" && code != "en") return;
    engine::PlayerPrefs::SetString(kChoiceKey, code);
    engine::Device::OverrideLanguage(code);
    // Every text of the board is written in the scene's language as it is built: building it again
    // switches all of them together (nothing is lost, every value is stored as it changes).
    engine::SceneManager::LoadScene("Play_01");
}

int Language_Ctrl::DecideLanguage(int sceneCode) {
    if (sceneCode != 0) return sceneCode;
    return engine::Device::systemLanguage() == engine::SystemLanguage::Korean ? kKorean : kNotKorean;
}

void Language_Ctrl::Start() {
    LanguageCode = DecideLanguage(LanguageCode);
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
    const bool korean = Korean();
    if (kr_Logo) {
        kr_Logo->SetActive(korean);
        if (en_Logo) en_Logo->SetActive(!korean);
        if (LoadingText) LoadingText->text = korean ? kLoadingText.korean : kLoadingText.english;
    }
    for (const FixedText& t : kFixedTexts)
        if (engine::Text* target = this->*t.field; target && t.korean)
            target->text = korean ? t.korean : t.english;
    for (std::size_t k = 0; k < RandomText.size() && k < kRandomTexts.size(); ++k)
        if (RandomText[k]) RandomText[k]->text = korean ? kRandomTexts[k].korean : kRandomTexts[k].english;
    LanguageListTexts();
    WriteWarnings();
}

void Language_Ctrl::WriteWarnings() {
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
    // Hiding the old message first keeps two warnings from showing at once.
    WarningbarReset();
    Warningbar->SetActive(true);
    // Without a child n the bar still appears, but with no message.
    if (auto* child = Warningbar->GetChild(n)) child->SetActive(true);
}

void Language_Ctrl::Warning(int n) {
    if (instance) instance->ShowWarning(n);
}

void Language_Ctrl::LanguageListTexts() {
    bool ko = Korean();
    if (godbuyButton)
        godbuyButton->titleString = ko ? GoldbuyButton::kTitleKorean : GoldbuyButton::kTitleEnglish;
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
