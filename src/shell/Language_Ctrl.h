#pragma once
// The board scene's language code, its fixed texts and its warning bar. The language is decided once
// when the component starts (system language, or the scene's value) and every fixed text of the scene
// is written then, in Korean or English; a warning shows the bar with one message. It also tells the
// player when progress stops being saved. Reached through the static `instance` while its scene lives.
#include "engine/Component.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

class GoldbuyButton;

class Language_Ctrl final : public engine::Component {
public:
    static constexpr int kKorean = 23;       // the platform's number for Korean
    static constexpr int kNotKorean = 200;   // recorded for every other device language
    static constexpr int kWarningCount = 10; // children 0..9 of the bar
    // The player's own choice in the options, "ko" or "en"; absent: the device's language.
    static constexpr const char* kChoiceKey = "LanguageChoiceQuarrytop";

    // The texts are Korean: the scene's language as decided, also before the controller has started.
    static bool KoreanNow();
    // Before a scene is built: a stored choice stands in for the device's language.
    static void ApplyStoredChoice();
    // The options' language switch: stores the choice and rebuilds the board in it at once.
    static void ChooseLanguage(const std::string& code);
    // Shown once each time the save stops taking writes (a full disk); they are retried meanwhile.
    static constexpr int kWarningNotSaving = 9;

    struct WarningText {
        const char* korean;
        const char* english;
    };
    static const std::array<WarningText, kWarningCount> kWarnings;

    // A fixed text of the board scene and its two wordings.
    struct FixedText {
        engine::Text* Language_Ctrl::*field;
        const char* name; // the field's name, which is also its object's name in the scene
        const char* korean;
        const char* english;
    };
    static const std::array<FixedText, 22> kFixedTexts;
    static constexpr WarningText kLoadingText{
        "게임 삭제 시 데이터가 초기화되오니 주의하시기 바랍니다.",
        "Please note that the data will be initialized \nwhen you delete the game."};
    static const std::array<WarningText, 3> kRandomTexts;

    static inline Language_Ctrl* instance = nullptr;

    const std::string key{"Quarrytop"};
    int LanguageCode = 0; // scene: 0 = decide from the device at start
    engine::GameObject* warningPopupPoint = nullptr;
    engine::GameObject* Warningbar = nullptr;
    std::string bar_0Str, bar_0countStr, bar_1Str, bar_2Str; // scene: the roulette's labels

    engine::GameObject* kr_Logo = nullptr; // scene: title logos; may be absent
    engine::GameObject* en_Logo = nullptr;
    engine::Text* LoadingText = nullptr;
    engine::Text *ReviewText = nullptr, *ExitText = nullptr, *ExitShareText = nullptr;
    engine::Text *ShopText_0 = nullptr, *ShopText_1 = nullptr;
    engine::Text *ShopAdsText_0 = nullptr, *ShopAdsText_1 = nullptr, *ShopAdsText_2 = nullptr;
    GoldbuyButton* godbuyButton = nullptr;
    engine::Text *ListTap_0 = nullptr, *ListTap_1 = nullptr, *ListTap_2 = nullptr, *ListTap_3 = nullptr;
    engine::Text *BtnText_0 = nullptr, *BtnText_1 = nullptr;
    std::vector<engine::GameObject*> UpgradeBtn;
    engine::Text *offTextbar_0 = nullptr, *offTextbar_1 = nullptr;
    std::vector<engine::Text*> RandomText;
    engine::Text *RewardText_0 = nullptr, *RewardText_1 = nullptr;
    engine::Text *optionText_0 = nullptr, *optionText_1 = nullptr;
    engine::Text* MiniWarningText = nullptr;
    std::vector<engine::Text*> GiftboxText;

    bool Korean() const { return LanguageCode == kKorean; }
    // The code a run uses: the scene's value, or from the device when the scene leaves it 0.
    static int DecideLanguage(int sceneCode);

    void WarningbarReset();
    void LanguageStart();
    // The tab labels, upgrade and gold-buy titles and the random box texts.
    void LanguageListTexts();
    // Warning n: every message hidden, then the bar and its child n shown.
    void ShowWarning(int n);
    // The same through the registered component; does nothing when the scene has none.
    static void Warning(int n);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool toldNotSaving_ = false;
    void WriteWarnings();
};
