#include "engine/Json.h"

#include <cmath>
#include <fmt/core.h>

namespace engine {

std::string JsonString(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20)
                out += fmt::format("\\u{:04x}", c);
            else
                out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

JsonObject& JsonObject::Raw(std::string_view key, std::string_view rawValue) {
    if (body_.size() > 1) body_ += ",";
    body_ += JsonString(key);
    body_ += ":";
    body_ += rawValue;
    return *this;
}

JsonObject& JsonObject::Num(std::string_view key, double v) {
    // JSON has no infinities: they and NaN go out as texts, so a reader still sees what the value was.
    if (std::isnan(v)) return Str(key, "nan");
    if (std::isinf(v)) return Str(key, v > 0 ? "inf" : "-inf");
    return Raw(key, fmt::format("{}", v));
}

JsonObject& JsonObject::Float(std::string_view key, float v) {
    if (!std::isfinite(v)) return Raw(key, "null");
    return Raw(key, fmt::format("{}", v));
}

} // namespace engine
