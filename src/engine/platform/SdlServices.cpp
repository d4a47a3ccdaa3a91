#include "engine/platform/SdlServices.h"

#include "engine/Log.h"
#include "engine/platform/Window.h"

#include <SDL.h>

namespace engine::platform {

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
