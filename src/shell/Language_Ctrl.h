#pragma once
// The board scene's language code and its warning bar. The language is decided once when the
// component starts (system language, or the scene's value) and the warning texts are written then;
// a warning shows the bar with one message. It also tells the player when progress stops being saved. Reached
// through the static `instance` while its scene lives.
#include "engine/Component.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
}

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

    bool Korean() const { return LanguageCode == kKorean; }

    void WarningbarReset();
    void LanguageStart();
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
