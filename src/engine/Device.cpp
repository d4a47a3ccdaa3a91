#include "engine/Device.h"

#include <cstdlib>
#include <optional>

namespace engine {

int Device::targetFrameRate = 60;
bool Device::keepScreenAwake = false;
int Device::frameRateCap = 0;
bool Device::reducedMotion = false;

namespace {
std::optional<SystemLanguage>& Forced() {
    static std::optional<SystemLanguage> forced;
    return forced;
}
} // namespace

SystemLanguage Device::FromLocale(const std::string& locale) {
    // Only the start of the locale is compared, so "ko_KR.UTF-8" is Korean.
    if (locale.rfind("ko", 0) == 0) return SystemLanguage::Korean;
    if (locale.rfind("en", 0) == 0) return SystemLanguage::English;
    return SystemLanguage::Other;
}

SystemLanguage Device::systemLanguage() {
    if (Forced()) return *Forced();
    // An empty variable is skipped; the first non-empty one decides, even when it maps to Other.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return FromLocale(v);
    return SystemLanguage::Other;
}

void Device::OverrideLanguage(const std::string& code) {
    Forced() = FromLocale(code);
}
void Device::ClearOverride() {
    Forced().reset();
}

} // namespace engine
