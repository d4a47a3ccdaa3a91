#pragma once
// Facts of the device the game runs on: the system language (from the environment, or forced with
// --lang), the target frame rate, and whether the screen is kept awake.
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
};

} // namespace engine
