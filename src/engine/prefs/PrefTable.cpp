#include "engine/prefs/PrefTable.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {

std::string_view PrefTypeName(PrefType type) {
    switch (type) {
    case PrefType::Int:
        return "int";
    case PrefType::Float:
        return "float";
    case PrefType::String:
        return "string";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// The pointer leads into values_, so the getters copy from it at once. A missing key is silent; a
// wrong type is logged.
template <typename T> const T* PrefTable::Find(std::string_view key, PrefType wanted) {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (const T* v = std::get_if<T>(&it->second)) return v;
    WarnWrongType(key, static_cast<PrefType>(it->second.index()), wanted);
    return nullptr;
}

template <typename T> void PrefTable::Put(std::string_view key, T&& value) {
    Changed();
    auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = std::forward<T>(value);
    } else {
        values_.emplace(std::string(key), std::forward<T>(value));
    }
}

void PrefTable::WarnWrongType(std::string_view key, PrefType stored, PrefType wanted) {
    // Remembered by key alone, so repeated wrong reads do not flood the log, even if they ask for
    // different types.
    if (warned_.find(key) != warned_.end()) return;
    warned_.emplace(key);
    log::Warn("prefs ({}): key \"{}\" holds a {} but was read as {}; using the default", where_, key,
              PrefTypeName(stored), PrefTypeName(wanted));
}

int PrefTable::GetInt(std::string_view key, int def) {
    const int* v = Find<int>(key, PrefType::Int);
    return v ? *v : def;
}

float PrefTable::GetFloat(std::string_view key, float def) {
    const float* v = Find<float>(key, PrefType::Float);
    return v ? *v : def;
}

std::string PrefTable::GetString(std::string_view key, std::string_view def) {
    const std::string* v = Find<std::string>(key, PrefType::String);
    return v ? *v : std::string(def);
}

void PrefTable::SetInt(std::string_view key, int value) {
    // The index names the alternative outright, so no conversion can pick another one.
    Put(key, Value(std::in_place_index<0>, value));
}

void PrefTable::SetFloat(std::string_view key, float value) {
    Put(key, Value(std::in_place_index<1>, value));
}

void PrefTable::SetString(std::string_view key, std::string_view value) {
    Changed();
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Reuse the stored string's buffer when it already holds text.
        if (auto* s = std::get_if<std::string>(&it->second)) {
            s->assign(value);
        } else {
            it->second.emplace<std::string>(value);
        }
        return;
    }
    values_.emplace(std::string(key), Value(std::in_place_index<2>, value));
}

void PrefTable::Erase(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
        Changed();
    }
}

// Looks without reading, so it never logs a type mismatch.
std::optional<PrefType> PrefTable::TypeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return static_cast<PrefType>(it->second.index());
}

std::vector<std::string> PrefTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_)
        keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace engine
