#pragma once
// Sharing on the desktop: the text goes to the clipboard, ready to paste wherever the player wants
// to share it, and a short notice says so. Nothing is opened or started. The last share is kept for
// the driver's `share`.
#include "engine/ShareSheet.h"

#include <string>

namespace engine {

class DesktopShare final : public ShareSheet {
public:
    static constexpr float kNoticeSeconds = 2.5f;

    void Share(const std::string& subject, const std::string& text, const std::string& chooserTitle) override;

    int shares() const { return shares_; }
    std::string StateJson() const;

private:
    int shares_ = 0;
    std::string subject_, text_, title_;
};

} // namespace engine
