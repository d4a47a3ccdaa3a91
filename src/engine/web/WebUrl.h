#pragma once
// Strict parser for the only URLs the game fetches: http://host[:port]/path[?query].
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct WebUrl {
    std::string host;
    int port = 80;
    std::string target; // path plus query, always starting with '/'
};

// Anything else (other schemes, userinfo, fragments, spaces, control or non-ASCII bytes, bad
// percent escapes, empty host, bad port) is rejected rather than guessed at.
std::optional<WebUrl> ParseWebUrl(std::string_view url);

} // namespace engine
