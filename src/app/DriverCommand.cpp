#include "app/DriverCommand.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

namespace app {

namespace {

// Compares characters directly because std::isspace depends on the locale and is undefined for
// negative char values, which UTF-8 bytes can be.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

std::optional<long long> ParseInteger(std::string_view s) {
    if (s.empty()) return std::nullopt;
    long long v = 0;
    const char* b = s.data();
    // from_chars does not accept a leading plus, so it is stepped over here.
    if (*b == '+') ++b;
    auto [ptr, ec] = std::from_chars(b, s.data() + s.size(), v);
    // The whole text must be used up: "12x" stops at the x and is rejected, as is a value too
    // large for long long.
    if (ec != std::errc{} || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> ParseNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    double v = 0;
    const char* b = s.data();
    if (*b == '+') ++b;
#ifdef __cpp_lib_to_chars
    auto [ptr, ec] = std::from_chars(b, s.data() + s.size(), v);
    if (ec != std::errc{} || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
#else
    // Without floating-point from_chars: strtod on a copy, held to the same form (no blanks, no hex).
    const std::string copy(b, s.data() + s.size());
    if (copy.empty() || copy.find_first_of("xX \t+") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(v)) return std::nullopt;
#endif
    return v;
}

DriverCommand ParseDriverLine(std::string_view line) {
    DriverCommand cmd;
    // Words are split at blanks; a word in double quotes may hold blanks and '#' (a key such as
    // "Farm HouseQuarrytop", an object such as "Main Camera"), with \" and \\ for a quote and a
    // backslash. Outside quotes a '#' starts a comment — except in the value of `pref set ... string`,
    // handled below.
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i]))
            ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word += c;
            }
            if (!closed) {
                cmd.error = "a quoted word has no closing quote";
                return cmd;
            }
            if (i < line.size() && !IsSpace(line[i])) {
                cmd.error = "a quoted word must be followed by a blank";
                return cmd;
            }
        } else {
            std::size_t start = i;
            while (i < line.size() && !IsSpace(line[i]))
                ++i;
            word = line.substr(start, i - start);
        }
        words.push_back(std::move(word));
        // `pref set KEY string VALUE`: the value is the rest of the line, as written.
        if (words.size() == 4 && words[0] == "pref" && words[1] == "set" && words[3] == "string") {
            std::size_t v = i;
            if (v < line.size()) ++v; // the single separating blank
            std::string_view rest = line.substr(std::min(v, line.size()));
            while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n'))
                rest.remove_suffix(1);
            cmd.name = "pref";
            cmd.args.assign(words.begin() + 1, words.end());
            cmd.args.emplace_back(rest);
            return cmd;
        }
    }
    if (words.empty()) return cmd;
    cmd.name = std::move(words[0]);
    cmd.args.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
    return cmd;
}

} // namespace app
