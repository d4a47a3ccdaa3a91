#pragma once
// The system services of runs without a window: the clipboard lives in memory and the requests are
// kept, so that tests and the driver can see what the game asked for.
#include "engine/SystemServices.h"

#include <vector>

namespace engine {

class HeadlessServices final : public SystemServices {
public:
    void SetClipboardText(std::string_view text) override { clipboard = std::string(text); }
    std::string ClipboardText() override { return clipboard; }
    bool OpenURL(std::string_view url) override;
    void MoveTaskToBack() override { ++movedToBack; }

    std::string clipboard;
    std::vector<std::string> openedUrls;
    int movedToBack = 0;
};

} // namespace engine
