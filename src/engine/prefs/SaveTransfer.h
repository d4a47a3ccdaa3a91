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

    // Replaces the store's values with the entries. On failure the store is as it was.
    static bool Import(SqlitePrefs& prefs, const SaveText::Parsed& parsed, std::string& error);
};

} // namespace engine
