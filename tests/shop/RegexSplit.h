#pragma once
// Splits a text at every match of a pattern with std::regex (n matches give n + 1 pieces): the
// reference the reader's hand split must equal. std::regex recurses per character, so short texts only.
#include <regex>
#include <string>
#include <string_view>
#include <vector>

inline std::vector<std::string> RegexSplit(std::string_view text, const std::regex& re) {
    std::vector<std::string> pieces;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const char* from = begin;
    for (std::cregex_iterator it(begin, end, re), last; it != last; ++it) {
        const char* at = begin + it->position(0);
        pieces.emplace_back(from, at);
        from = at + it->length(0);
    }
    pieces.emplace_back(from, end);
    return pieces;
}

inline std::vector<std::string> ToStrings(const std::vector<std::string_view>& views) {
    return {views.begin(), views.end()};
}
