#pragma once
// Whole-save copies of an open store, the ground under snapshots, restore and import: a consistent
// single-file copy through SQLite's backup API (never a file copy of a live database), a replacement of
// the store's whole content in one transaction, and the store's values as entries.
#include "engine/prefs/SaveText.h"
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class SqlitePrefs;

class SaveCopy {
public:
    // Writes a copy of the store to `target` (which must not exist yet). The copy appears under its name
    // only when complete, and is a plain single file (no WAL beside it).
    static bool CopyTo(SqlitePrefs& prefs, const std::filesystem::path& target, std::string& error);

    // Checks that `source` is an intact save of this format, then replaces everything in the store with
    // its content in one transaction: a failure at any point leaves the store as it was. The store's
    // values are reloaded; `source` is only read.
    static bool ReplaceContents(SqlitePrefs& prefs, const std::filesystem::path& source, std::string& error);

    // Writes a copy of the save file `source` to `target` (which must not exist yet), reading `source`
    // through a read-only connection and taking no lock: the save's bytes stay as they are, even while
    // a game plays on it. The copy is a plain single file.
    static bool CopyFile(const std::filesystem::path& source, const std::filesystem::path& target,
                         std::string& error);

    // The store's values as the game reads them, by key.
    static std::vector<SaveText::Entry> Entries(SqlitePrefs& prefs);
};

} // namespace engine
