#pragma once
// What the game asks of the operating system besides drawing and sound: the clipboard (sharing
// copies text there), opening a web address, and sending the game to the background. The window
// build installs SdlServices at start; everything else runs on HeadlessServices, the default.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SystemServices {
public:
    virtual ~SystemServices() = default;
    virtual void SetClipboardText(std::string_view text) = 0;
    virtual std::string ClipboardText() = 0;
    // Only http and https addresses are opened; false when refused or when nothing could open it.
    virtual bool OpenURL(std::string_view url) = 0;
    virtual void MoveTaskToBack() = 0;

    static SystemServices& Current();
    static void Use(std::unique_ptr<SystemServices> services); // null: back to HeadlessServices

    // A web address the game may hand to the system: http(s), no spaces or control characters.
    static bool IsWebAddress(std::string_view url);
};

} // namespace engine
