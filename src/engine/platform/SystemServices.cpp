/*
 * One process-wide slot holds the services in use, starting with the headless ones until Use
 * installs others. Both implementations put an address through IsWebAddress before acting on it;
 * the headless one then records it, while the SDL one hands it to the system.
 */
#include "engine/platform/SystemServices.h"

#include "engine/Log.h"
#include "engine/platform/HeadlessServices.h"
#include "engine/platform/SdlServices.h"
#include "engine/platform/Window.h"

#include <SDL.h>

namespace engine::platform {

namespace {
std::unique_ptr<SystemServices>& Slot() {
    static std::unique_ptr<SystemServices> s = std::make_unique<HeadlessServices>();
    return s;
}
} // namespace

SystemServices& SystemServices::Current() {
    return *Slot();
}
// Null brings the headless services back, so Current has an object to return. The previous object
// is destroyed here, and references to it from Current end with it.
void SystemServices::Use(std::unique_ptr<SystemServices> s) {
    Slot() = s ? std::move(s) : std::make_unique<HeadlessServices>();
}

bool SystemServices::IsWebAddress(std::string_view url) {
    bool scheme = url.starts_with("https://") || url.starts_with("http://");
    if (!scheme || url.size() > 2048) return false;
    // Blanks and control characters are refused. The cast matters where char is signed: bytes
    // above 0x7f would be negative and count as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

bool HeadlessServices::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        // The logged part is cut short because a refused address can have any length.
        log::Warn("refused to open '{}': not a web address", url.substr(0, 200));
        return false;
    }
    openedUrls.emplace_back(url);
    log::Info("open {}", url);
    return true;
}

void SdlServices::SetClipboardText(std::string_view text) {
    window_.SetClipboardText(std::string(text));
}
std::string SdlServices::ClipboardText() {
    return window_.ClipboardText();
}

bool SdlServices::OpenURL(std::string_view url) {
    // The address comes from the settings: nothing but a web page may be launched through it.
    if (!IsWebAddress(url)) {
        log::Warn("refused to open '{}': not a web address", url.substr(0, 200));
        return false;
    }
    // SDL needs a terminated string, which a string_view does not promise.
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        log::Warn("cannot open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

void SdlServices::MoveTaskToBack() {
    window_.Minimize();
}

} // namespace engine::platform
