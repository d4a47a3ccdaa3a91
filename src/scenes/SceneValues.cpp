#include "scenes/SceneValues.h"

#include "engine/AssetError.h"
#include "engine/Resources.h"

#include <toml++/toml.h>

#include <fmt/format.h>

#include <cmath>

namespace scenes {

SceneValues::SceneValues(const std::string& sceneName) : file_("scenes/" + sceneName + ".toml") {
    auto text = engine::Resources::LoadText("scenes/" + sceneName);
    if (!text) throw engine::AssetError(file_ + ": missing");
    try {
        table_ = std::make_unique<toml::table>(toml::parse(*text, file_));
    } catch (const toml::parse_error& e) {
        throw engine::AssetError(file_ + ": line " + std::to_string(e.source().begin.line) + ": " +
                                 std::string(e.description()));
    }
    // Every scene sets values; a file without any was emptied or cut, and the scene would start on
    // the builders' guesses.
    if (table_->empty()) throw engine::AssetError(file_ + ": holds no values (an empty or cut file)");
}

// Defaulted here because the header only forward-declares toml::table, and unique_ptr needs the
// complete type to delete it.
SceneValues::~SceneValues() = default;

namespace {
// Never returns, so callers may dereference the checked value right after the call.
[[noreturn]] void Wrong(const std::string& file, const std::string& path, const char* kind) {
    throw engine::AssetError(file + ": '" + path + "' must be " + kind);
}
} // namespace

int SceneValues::Int(const std::string& path, int def) const {
    auto node = table_->at_path(path);
    if (!node) return def;
    auto v = node.value<int64_t>();
    // Range-checked while still 64 bits wide: 3000000000 throws here instead of being narrowed by
    // the cast.
    if (!v || *v < INT32_MIN || *v > INT32_MAX) Wrong(file_, path, "a whole number");
    return static_cast<int>(*v);
}

double SceneValues::Float(const std::string& path, double def) const {
    auto node = table_->at_path(path);
    if (!node) return def;
    auto v = node.value<double>();
    if (!v || !std::isfinite(*v)) Wrong(file_, path, "a finite number");
    return *v;
}

namespace {
template <typename T>
[[noreturn]] void OutOfRange(const std::string& file, const std::string& path, const std::string& range,
                             T v) {
    throw engine::AssetError(fmt::format("{}: '{}' must be {} (it is {})", file, path, range, v));
}
} // namespace

int SceneValues::Int(const std::string& path, int def, int low, int high) const {
    const int v = Int(path, def);
    if (v < low || v > high)
        OutOfRange(file_, path, fmt::format("a whole number from {} to {}", low, high), v);
    return v;
}

double SceneValues::Float(const std::string& path, double def, double low, double high) const {
    const double v = Float(path, def);
    if (v < low || v > high) OutOfRange(file_, path, fmt::format("a number from {} to {}", low, high), v);
    return v;
}

double SceneValues::Positive(const std::string& path, double def) const {
    const double v = Float(path, def);
    if (!(v > 0)) OutOfRange(file_, path, "a number above 0", v);
    return v;
}

std::vector<std::string> SceneValues::NonEmptyStrList(const std::string& path) const {
    auto out = StrList(path);
    if (out.empty() && table_->at_path(path)) Wrong(file_, path, "a list of at least one text");
    return out;
}

bool SceneValues::Bool(const std::string& path, bool def) const {
    auto node = table_->at_path(path);
    if (!node) return def;
    auto v = node.value<bool>();
    if (!v) Wrong(file_, path, "true or false");
    return *v;
}

std::string SceneValues::Str(const std::string& path, const std::string& def) const {
    auto node = table_->at_path(path);
    if (!node) return def;
    auto v = node.value<std::string>();
    if (!v) Wrong(file_, path, "a text");
    return *v;
}

std::vector<std::string> SceneValues::StrList(const std::string& path) const {
    std::vector<std::string> out;
    auto node = table_->at_path(path);
    // An absent key and an empty list look the same to the caller.
    if (!node) return out;
    auto* arr = node.as_array();
    if (!arr) Wrong(file_, path, "a list of texts");
    for (auto& e : *arr) {
        auto v = e.value<std::string>();
        if (!v) Wrong(file_, path, "a list of texts");
        out.push_back(*v);
    }
    return out;
}

std::vector<long long> SceneValues::IntList(const std::string& path) const {
    std::vector<long long> out;
    auto node = table_->at_path(path);
    if (!node) return out;
    auto* arr = node.as_array();
    if (!arr) Wrong(file_, path, "a list of whole numbers");
    for (auto& e : *arr) {
        auto v = e.value<int64_t>();
        if (!v) Wrong(file_, path, "a list of whole numbers");
        out.push_back(*v);
    }
    return out;
}

} // namespace scenes
