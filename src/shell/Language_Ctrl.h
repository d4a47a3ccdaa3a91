#pragma once
// The board scene's language code and its warning bar. The language is decided once when the
// component starts (system language, or the scene's value) and the warning texts are written then;
// a warning shows the bar with one message. It also tells the player when progress stops being saved. Reached
// through the static `instance` while its scene lives.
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
    // Shown once each time the save stops taking writes (a full disk); they are retried meanwhile.
    static constexpr int kWarningNotSaving = 9;

    struct WarningText {
        const char* korean;
        const char* english;
    };
    static const std::array<WarningText, kWarningCount> kWarnings;

    static inline Language_Ctrl* instance = nullptr;

    const std::string key{"Quarrytop"};
    int LanguageCode = 0; // scene: 0 = decide from the device at start
    engine::GameObject* warningPopupPoint = nullptr;
    engine::GameObject* Warningbar = nullptr;
    std::string bar_0Str, bar_0countStr, bar_1Str, bar_2Str; // scene: the roulette's labels

    // Texts of the lists and the shop, written in the chosen language.
    GoldbuyButton* godbuyButton = nullptr;
    engine::Text* ListTap_0 = nullptr; // the four tab labels
    engine::Text* ListTap_1 = nullptr;
    engine::Text* ListTap_2 = nullptr;
    engine::Text* ListTap_3 = nullptr;
    std::vector<engine::GameObject*> UpgradeBtn; // each carries an UpgradeButton
    std::vector<engine::Text*> RandomText;       // the random box panel's texts 0 to 2

    bool Korean() const { return LanguageCode == kKorean; }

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
};
