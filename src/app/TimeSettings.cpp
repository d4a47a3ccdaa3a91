#include "app/TimeSettings.h"

#include "engine/Log.h"
#include "engine/web/WebUrl.h"

#include <toml++/toml.h>

namespace app {

namespace {
constexpr const char* kTimePath = "/Load_Time.php";
}

std::optional<std::string> TimeEndpoint(const std::string& text) {
    auto url = engine::ParseWebUrl(text);
    if (!url) return std::nullopt;
    const std::string base = "http://" + url->host + ":" + std::to_string(url->port);
    if (url->target == "/") return base + kTimePath;
    if (url->target == kTimePath) return base + kTimePath;
    return std::nullopt;
}

std::string SettingsTimeUrl(const std::filesystem::path& saveFile) {
    const auto file = saveFile.parent_path() / "settings.toml";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return "";
    toml::table table;
    try {
        table = toml::parse_file(file.string());
    } catch (const toml::parse_error& e) {
        engine::log::Warn("{}: {}; the calendar has no time server", file.string(), e.description());
        return "";
    }
    auto value = table["time_url"].value<std::string>();
    if (!value) return "";
    auto endpoint = TimeEndpoint(*value);
    if (!endpoint) {
        engine::log::Warn(
            "{}: time_url '{}' is not an http address ending in {}; the calendar has no time server",
            file.string(), value->substr(0, 80), kTimePath);
        return "";
    }
    return *endpoint;
}

} // namespace app
