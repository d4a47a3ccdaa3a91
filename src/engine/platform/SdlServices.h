#pragma once
// System services of the window build, through SDL: clipboard, SDL_OpenURL, minimising the window.
// Lives as long as the window it was given.
#include "engine/SystemServices.h"

namespace engine::platform {

class Window;

class SdlServices final : public engine::SystemServices {
public:
    explicit SdlServices(Window& window) : window_(window) {}
    void SetClipboardText(std::string_view text) override;
    std::string ClipboardText() override;
    bool OpenURL(std::string_view url) override;
    void MoveTaskToBack() override;

private:
    Window& window_;
};

} // namespace engine::platform
