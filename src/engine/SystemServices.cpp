#include "engine/SystemServices.h"

#include "engine/HeadlessServices.h"
#include "engine/Log.h"

namespace engine {

namespace {
std::unique_ptr<SystemServices>& Slot() {
    static std::unique_ptr<SystemServices> s = std::make_unique<HeadlessServices>();
    return s;
}
} // namespace

SystemServices& SystemServices::Current() {
    return *Slot();
}
void SystemServices::Use(std::unique_ptr<SystemServices> s) {
    Slot() = s ? std::move(s) : std::make_unique<HeadlessServices>();
}

bool SystemServices::IsWebAddress(std::string_view url) {
    bool scheme = url.starts_with("https://") || url.starts_with("http://");
    if (!scheme || url.size() > 2048) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

bool HeadlessServices::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        log::Warn("refused to open '{}': not a web address", url.substr(0, 200));
        return false;
    }
    openedUrls.emplace_back(url);
    log::Info("open {}", url);
    return true;
}

} // namespace engine
