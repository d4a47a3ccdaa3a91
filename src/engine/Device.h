#pragma once
// Facts of the device the game runs on: the system language (from the environment, or forced with
// --lang), the target frame rate, and whether the screen is kept awake; the player's display
// choices that every drawing component reads.
#include <string>

namespace engine {

enum class SystemLanguage { Korean, English, Other };

class Device {
public:
    static SystemLanguage systemLanguage();
    // "ko" / "en"; anything else reads from LC_ALL, LC_MESSAGES, LANG in that order.
    static void OverrideLanguage(const std::string& code);
    static void ClearOverride();
    static SystemLanguage FromLocale(const std::string& locale);

    static int targetFrameRate;
    static bool keepScreenAwake;
    // The player's ceiling on how often the window redraws (0 = none); game time is unaffected.
    static int frameRateCap;
    // The player asked for less motion: purely decorative animations stand still.
    static bool reducedMotion;
};

} // namespace engine
