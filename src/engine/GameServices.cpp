#include "engine/GameServices.h"

#include "engine/Log.h"
#include "engine/ShareSheet.h"
#include "engine/SystemServices.h"

namespace engine {

namespace {

// A build without game services: every sign-in fails, nothing is reported.
class NoGameServices final : public GameServices {
public:
    bool IsSignedIn() const override { return false; }
    void SignIn(const Component&, std::function<void(bool)>) override {}
    void ReportScore(const Component&, const std::string&, std::int64_t, std::function<void(bool)>) override {
    }
    void ShowLeaderboard(const std::string&) override {}
    std::string ProfileImage() const override { return {}; }
    void Detach(const Component&) override {}
};

class ClipboardShare final : public ShareSheet {
public:
    void Share(const std::string&, const std::string& text, const std::string&) override {
        SystemServices::Current().SetClipboardText(text);
        log::Info("shared text copied to the clipboard");
    }
};

GameServices*& ServicesSlot() {
    static GameServices* s = nullptr;
    return s;
}

ShareSheet*& SheetSlot() {
    static ShareSheet* s = nullptr;
    return s;
}

} // namespace

GameServices& GameServices::Current() {
    static NoGameServices none;
    return ServicesSlot() ? *ServicesSlot() : none;
}

void GameServices::Use(GameServices* services) {
    ServicesSlot() = services;
}

ShareSheet& ShareSheet::Current() {
    static ClipboardShare clipboard;
    return SheetSlot() ? *SheetSlot() : clipboard;
}

void ShareSheet::Use(ShareSheet* sheet) {
    SheetSlot() = sheet;
}

} // namespace engine
