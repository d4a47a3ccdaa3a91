/*
 * Turns a URL text into host, port and target, or into nothing as soon as one part breaks the
 * accepted form. ParseWebUrl matches the scheme, cuts what follows at the first '/' or '?', and
 * passes the pieces to ParsePort, ValidHost and ValidTarget. Those helpers only look at views of
 * the caller's text; a piece is copied into the result after its check has passed.
 */
#include "engine/web/WebUrl.h"

#include <cctype>

namespace engine {
namespace {

bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool IsHex(char c) {
    // The cast is needed because std::isxdigit is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Path and query characters allowed unescaped; everything else must arrive percent-encoded.
bool IsTargetChar(char c) {
    if (IsAlnum(c)) return true;
    switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
    case ':':
    case '@':
    case '/':
    case '?':
        return true;
    default:
        return false;
    }
}

bool ValidHost(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    if (host.front() == '.' || host.front() == '-') return false;
    for (char c : host)
        if (!IsAlnum(c) && c != '.' && c != '-') return false;
    return true;
}

std::optional<int> ParsePort(std::string_view digits) {
    // Five digits at most keep the sum at 99999 or less, so it cannot overflow an int before the
    // range check. Leading zeros pass: "00080" gives 80.
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    int port = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

bool ValidTarget(std::string_view target) {
    for (std::size_t i = 0; i < target.size(); ++i) {
        const char c = target[i];
        if (c == '%') {
            // Both digits must lie inside the text, so "%4" at the end fails. After "%2F" the skip
            // of two plus the loop's own step lands on the next character.
            if (i + 2 >= target.size() || !IsHex(target[i + 1]) || !IsHex(target[i + 2])) return false;
            i += 2;
        } else if (!IsTargetChar(c)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<WebUrl> ParseWebUrl(std::string_view url) {
    constexpr std::string_view kScheme = "http://";
    if (url.size() < kScheme.size()) return std::nullopt;
    for (std::size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return std::nullopt;
    url.remove_prefix(kScheme.size());

    const std::size_t authorityEnd = url.find_first_of("/?");
    std::string_view authority = url.substr(0, authorityEnd);
    std::string_view rest =
        authorityEnd == std::string_view::npos ? std::string_view{} : url.substr(authorityEnd);

    WebUrl out;
    const std::size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
        // "host:" leaves no digits and "host:80:90" leaves a ':' among them, so ParsePort refuses
        // both.
        const auto port = ParsePort(authority.substr(colon + 1));
        if (!port) return std::nullopt;
        out.port = *port;
        authority = authority.substr(0, colon);
    }
    // Also rejects userinfo ("user@host"), since '@' is not a host character.
    if (!ValidHost(authority)) return std::nullopt;
    out.host = std::string(authority);

    if (!ValidTarget(rest)) return std::nullopt;
    // A query without a path gets its slash here: "?x=1" becomes "/?x=1", and an empty rest
    // becomes "/".
    out.target = rest.empty() || rest.front() != '/' ? "/" + std::string(rest) : std::string(rest);
    return out;
}

} // namespace engine
