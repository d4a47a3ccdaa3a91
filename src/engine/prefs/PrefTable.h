#pragma once
// Typed values by key, in memory: the whole store for MemoryPrefs and the read cache of SqlitePrefs,
// so both give the same answers. Owned by its store; lives as long as it.
#include "engine/prefs/Prefs.h"
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace engine {

class PrefTable {
public:
    // `where` names the store in log lines (a file path, "memory").
    explicit PrefTable(std::string where) : where_(std::move(where)) {}

    int GetInt(std::string_view key, int def);
    float GetFloat(std::string_view key, float def);
    std::string GetString(std::string_view key, std::string_view def);

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    void Erase(std::string_view key);
    void Clear() {
        values_.clear();
        Changed();
    }
    std::optional<PrefType> TypeOf(std::string_view key) const;
    std::size_t Size() const { return values_.size(); }
    std::vector<std::string> Keys() const; // sorted
    // Moves on with every change of the table. Drawn from one count for all tables, so that two
    // tables (an old store and a new one in its place) never show the same revision; never 0.
    std::uint64_t revision() const { return revision_; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    // Alternatives in PrefType order.
    using Value = std::variant<int, float, std::string>;

    template <typename T> const T* Find(std::string_view key, PrefType wanted);
    template <typename T> void Put(std::string_view key, T&& value);
    void WarnWrongType(std::string_view key, PrefType stored, PrefType wanted);

    std::string where_;
    void Changed() { revision_ = ++lastRevision_; }
    static inline std::atomic<std::uint64_t> lastRevision_{0};
    std::uint64_t revision_ = ++lastRevision_;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
    // Keys already reported for a wrong-typed read: one line per key is enough.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> warned_;
};

// "int", "float", "string": the names tools and log lines use.
std::string_view PrefTypeName(PrefType type);

} // namespace engine
