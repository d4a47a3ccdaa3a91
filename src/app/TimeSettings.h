#pragma once
// Where the calendar asks for the server time: --time-url, else `time_url` in settings.toml beside the
// save file. The path is always /Load_Time.php; a bare http://host:port gets it added.
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The endpoint for `text`, or nullopt when it is not an http address the game can ask.
std::optional<std::string> TimeEndpoint(const std::string& text);

// The settings file's address; empty when the file or the key is absent. A damaged file or a bad
// address is logged and treated as absent: the game still starts, only the calendar waits.
std::string SettingsTimeUrl(const std::filesystem::path& saveFile);

} // namespace app
