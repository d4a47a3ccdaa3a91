#pragma once
// The player's save tools on the command line (--snapshots, --restore N, --export FILE, --import FILE)
// and the snapshots taken while the game runs: one at start, one every hour of play.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <string>

namespace engine {
class SqlitePrefs;
}

namespace app {

struct SaveToolOptions {
    bool list = false;
    int restore = 0;
    bool restoreGiven = false;
    std::string exportFile;
    std::string importFile;

    bool Requested() const { return list || restoreGiven || !exportFile.empty() || !importFile.empty(); }
};

// Adds the four options; they exclude each other and `fresh` (a temporary save has nothing to keep).
void AddSaveToolOptions(CLI::App& cli, SaveToolOptions& options, CLI::Option* fresh);

// Runs the one requested tool on the save at `saveFile` and returns the exit status
// (0 done, 1 refused with a message, 2 the save could not be opened).
int RunSaveTool(const SaveToolOptions& options, const std::filesystem::path& saveFile);

// Removes what a cut-short import left beside the save, takes the start snapshot now and keeps one
// every hour of game time while frames run.
void StartSnapshots(engine::SqlitePrefs& prefs);

// The export and import of --export and --import on the save the game has open (the page's options
// window): the same file, the same checks, and before an import the current save kept as a snapshot.
// False with `error` set; a refused import leaves the save unchanged.
bool ExportOpenSave(engine::SqlitePrefs& prefs, const std::filesystem::path& file, std::string& error);
bool ImportIntoOpenSave(engine::SqlitePrefs& prefs, const std::filesystem::path& file, std::string& error);

} // namespace app
