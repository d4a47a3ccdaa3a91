#pragma once
// Readable names for the rows of parameterised tests, so that CTest lists
// "Signs/BigNumberDivision.TruncatesTowardZero/1_minus7_2_minus3" instead of raw bytes. GoogleTest
// allows only letters, digits and underscores; the row's index comes first, so rows that read
// alike stay apart.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace case_name {

// Letters and digits kept, a minus sign (before a digit, not between two) spelled "minus", every other
// run of characters one underscore; at most 48 characters.
inline std::string Identifier(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && out.size() < 48; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80 && std::isalnum(c)) {
            out += static_cast<char>(c);
        } else if (c == '-' && (out.empty() || out.back() == '_') && i + 1 < text.size() &&
                   std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            if (!out.empty() && out.back() != '_') out += '_';
            out += "minus";
        } else if (!out.empty() && out.back() != '_') {
            out += '_';
        }
    }
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out;
}

inline std::string Named(std::size_t index, std::string_view text) {
    std::string id = Identifier(text);
    return std::to_string(index) + (id.empty() ? "_empty" : "_" + id);
}

// A row named after its printed form (its PrintTo).
struct Printed {
    template <typename P> std::string operator()(const ::testing::TestParamInfo<P>& row) const {
        return Named(row.index, ::testing::PrintToString(row.param));
    }
};

} // namespace case_name
