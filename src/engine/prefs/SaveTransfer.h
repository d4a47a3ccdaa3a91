#pragma once
// Moving a save between machines: the export writes the open store as a SaveText file; the import reads
// one completely and checks it before anything is written, builds the new save in a separate file beside
// the current one and swaps it in with one transaction (SaveCopy::ReplaceContents).
#include "engine/prefs/SaveText.h"
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class SqlitePrefs;

class SaveTransfer {
public:
    static bool Export(SqlitePrefs& prefs, const std::filesystem::path& file, std::string& error);

    // The checked content of an export; nothing but `file` is read.
    static std::optional<SaveText::Parsed> Read(const std::filesystem::path& file, std::string& error);

    // Replaces the store's values with the entries. On failure the store is as it was. The new save is
    // built as "<save>.import" beside it, marked ours by "<save>.import-ours" while it exists.
    static bool Import(SqlitePrefs& prefs, const SaveText::Parsed& parsed, std::string& error);

    // Removes what an import of this save that was cut short left beside it: the staging store with its
    // WAL, SHM and lock, and only when its mark is there too. Call with the save open (its lock held).
    // True when there was something to remove.
    static bool RemoveLeftovers(SqlitePrefs& prefs);
};

} // namespace engine
