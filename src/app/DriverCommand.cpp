#include "app/DriverCommand.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace app {

namespace {

struct Arity {
    std::string_view name;
    int min, max; // word counts after the name; -1 = any
};

constexpr std::array kCommands{
    Arity{"frames", 1, 1}, Arity{"wait", 1, 1},       Arity{"clock", 1, 1}, Arity{"pref", 2, -1},
    Arity{"tap", 1, 1},    Arity{"text", 1, 1},       Arity{"shown", 1, 1}, Arity{"board", 0, 0},
    Arity{"drag", 4, 4},   Arity{"pointer", 3, 3},    Arity{"key", 1, 1},   Arity{"pause", 0, 0},
    Arity{"resume", 0, 0}, Arity{"scene", 0, 0},      Arity{"load", 1, 1},  Arity{"state", 0, 0},
    Arity{"income", 0, 0}, Arity{"screenshot", 1, 1}, Arity{"quit", 0, 0},  Arity{"minigame", 2, 2},
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

std::optional<long long> ParseInteger(std::string_view s) {
    if (s.empty()) return std::nullopt;
    long long v = 0;
    const char* b = s.data();
    if (*b == '+') ++b;
    auto [ptr, ec] = std::from_chars(b, s.data() + s.size(), v);
    if (ec != std::errc{} || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> ParseNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    double v = 0;
    const char* b = s.data();
    if (*b == '+') ++b;
    auto [ptr, ec] = std::from_chars(b, s.data() + s.size(), v);
    if (ec != std::errc{} || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

DriverCommand ParseDriverLine(std::string_view line) {
    DriverCommand cmd;
    // A '#' starts a comment — except inside the value of `pref set ... string`, handled below.
    std::vector<std::pair<std::size_t, std::size_t>> words; // start, length
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i]))
            ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i]))
            ++i;
        words.emplace_back(start, i - start);
        // `pref set KEY string VALUE`: the value is the rest of the line, as written.
        if (words.size() == 4 && line.substr(words[0].first, words[0].second) == "pref" &&
            line.substr(words[1].first, words[1].second) == "set" &&
            line.substr(words[3].first, words[3].second) == "string") {
            std::size_t v = i;
            if (v < line.size()) ++v; // the single separating blank
            std::string_view rest = line.substr(std::min(v, line.size()));
            while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n'))
                rest.remove_suffix(1);
            cmd.name = "pref";
            for (auto [s, n] : words)
                cmd.args.emplace_back(line.substr(s, n));
            cmd.args.erase(cmd.args.begin());
            cmd.args.emplace_back(rest);
            return cmd;
        }
    }
    if (words.empty()) return cmd;
    std::string_view name = line.substr(words[0].first, words[0].second);
    for (std::size_t k = 1; k < words.size(); ++k)
        cmd.args.emplace_back(line.substr(words[k].first, words[k].second));
    const Arity* arity = nullptr;
    for (auto& a : kCommands)
        if (a.name == name) arity = &a;
    if (!arity) {
        cmd.error = "unknown command '" + std::string(name.substr(0, 40)) + "'";
        return cmd;
    }
    int n = static_cast<int>(cmd.args.size());
    if (n < arity->min || (arity->max >= 0 && n > arity->max)) {
        cmd.error = "wrong number of arguments for '" + std::string(name) + "'";
        return cmd;
    }
    cmd.name = std::string(name);
    return cmd;
}

} // namespace app
