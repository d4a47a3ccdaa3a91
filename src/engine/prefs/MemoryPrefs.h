#pragma once
// Preferences kept in memory only, for unit tests and tools: the same typed answers as SqlitePrefs,
// gone when the object is.
#include "engine/prefs/PrefTable.h"
#include "engine/prefs/Prefs.h"

namespace engine {

class MemoryPrefs final : public Prefs {
public:
    MemoryPrefs() : table_("memory") {}

    int GetInt(std::string_view key, int def = 0) override;
    float GetFloat(std::string_view key, float def = 0.0f) override;
    std::string GetString(std::string_view key, std::string_view def = "") override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::optional<PrefType> TypeOf(std::string_view key) override;
    std::uint64_t Revision() const override { return table_.revision(); }

private:
    PrefTable table_;
};

} // namespace engine
