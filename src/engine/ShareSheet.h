#pragma once
// Sharing a text with another application, as the system's share sheet does: a subject, the text
// and the title of the chooser. Without an installed sheet the text goes to the clipboard.
#include <string>

namespace engine {

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const std::string& subject, const std::string& text,
                       const std::string& chooserTitle) = 0;

    static ShareSheet& Current();
    static void Use(ShareSheet* sheet); // not owned; null restores the clipboard
};

} // namespace engine
