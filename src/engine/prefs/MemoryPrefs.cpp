/*
 * Implements the Prefs interface by passing each call straight to one PrefTable, with nothing
 * written to disk.
 */
#include "engine/prefs/MemoryPrefs.h"

namespace engine {

// As with the other getters, def comes back both for a missing key and for one that holds another
// type; no conversion between types takes place.
int MemoryPrefs::GetInt(std::string_view key, int def) {
    return table_.GetInt(key, def);
}
float MemoryPrefs::GetFloat(std::string_view key, float def) {
    return table_.GetFloat(key, def);
}
std::string MemoryPrefs::GetString(std::string_view key, std::string_view def) {
    return table_.GetString(key, def);
}

void MemoryPrefs::SetInt(std::string_view key, int value) {
    table_.SetInt(key, value);
}
void MemoryPrefs::SetFloat(std::string_view key, float value) {
    table_.SetFloat(key, value);
}
void MemoryPrefs::SetString(std::string_view key, std::string_view value) {
    table_.SetString(key, value);
}

bool MemoryPrefs::HasKey(std::string_view key) {
    return table_.Has(key);
}
void MemoryPrefs::DeleteKey(std::string_view key) {
    table_.Erase(key);
}
void MemoryPrefs::DeleteAll() {
    table_.Clear();
}
std::optional<PrefType> MemoryPrefs::TypeOf(std::string_view key) {
    return table_.TypeOf(key);
}

} // namespace engine
