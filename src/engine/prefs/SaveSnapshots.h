#pragma once
// The rotating snapshots of a save, kept beside it in "snapshots/": "<save name>-<UTC
// stamp>-<reason>.sqlite3", the newest kKept of them. Each is a consistent copy of the open store (SaveCopy).
// Numbered from 1 = newest, as `--snapshots` lists them and `--restore N` takes them.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SqlitePrefs;

class SaveSnapshots {
public:
    static constexpr std::size_t kKept = 10;

    struct Snapshot {
        std::filesystem::path file;
        std::string when;   // "YYYY-MM-DD HH:MM:SS" UTC
        std::string reason; // start, hourly, restore, import
        std::uintmax_t bytes = 0;
    };

    explicit SaveSnapshots(const std::filesystem::path& saveFile);

    const std::filesystem::path& Dir() const { return dir_; }
    std::vector<Snapshot> List() const; // newest first

    // Takes a snapshot of the open store now. `reason` is a lowercase word. Does not prune, so a caller
    // can still use a snapshot that the new one would push out.
    std::optional<std::filesystem::path> Take(SqlitePrefs& prefs, std::string_view reason,
                                              std::string& error) const;
    // Deletes all but the newest kKept.
    void Prune() const;

private:
    std::filesystem::path dir_;
    std::string prefix_; // "<save stem>-"
};

} // namespace engine
