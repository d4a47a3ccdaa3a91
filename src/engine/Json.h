#pragma once
// Just enough JSON writing for one-line answers: the driver's, the simulated services' states, the
// page's queries. The one place a text is escaped for JSON.
#include <string>
#include <string_view>

namespace engine {

std::string JsonString(std::string_view s); // quoted and escaped (UTF-8 passes through)

// Builds {"a":1,"b":"x"} in insertion order.
class JsonObject {
public:
    JsonObject& Raw(std::string_view key, std::string_view rawValue);
    JsonObject& Str(std::string_view key, std::string_view value) { return Raw(key, JsonString(value)); }
    JsonObject& Int(std::string_view key, long long v) { return Raw(key, std::to_string(v)); }
    JsonObject& Num(std::string_view key, double v);
    // A single-precision value in its shortest form: -0.65, not -0.6499999761581421.
    JsonObject& Float(std::string_view key, float v);
    JsonObject& Bool(std::string_view key, bool v) { return Raw(key, v ? "true" : "false"); }
    JsonObject& Null(std::string_view key) { return Raw(key, "null"); }
    std::string str() const { return body_ + "}"; }

private:
    std::string body_ = "{";
};

} // namespace engine
