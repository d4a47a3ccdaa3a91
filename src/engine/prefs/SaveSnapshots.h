#pragma once
// The rotating snapshots of a save, kept beside it in "snapshots/": "<save name>-<UTC stamp>-<reason>-
// <number>-<CRC-32>.sqlite3", the newest kKept of them. Each is a consistent copy of the open store
// (SaveCopy). A snapshot keeps its number for as long as it is kept (`--snapshots` lists them, `--restore
// N` takes them), and its name carries the CRC-32 of its bytes, checked before it is used.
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
        int number = 0;
        std::string when;   // "YYYY-MM-DD HH:MM:SS" UTC
        std::string reason; // start, hourly, restore, import
        std::uintmax_t bytes = 0;
        // Absent on a snapshot of an earlier build, whose names carried neither number nor sum.
        std::optional<std::uint32_t> crc;
    };

    explicit SaveSnapshots(const std::filesystem::path& saveFile);

    const std::filesystem::path& Dir() const { return dir_; }
    // Newest first. Numbered snapshots by number; an earlier build's snapshots after them, numbered
    // 1, 2, … from the newest of them (skipping a number a snapshot of this build holds), which stays
    // true as the oldest are pruned.
    std::vector<Snapshot> List() const;
    std::optional<Snapshot> Find(int number) const;

    // Takes a snapshot of the open store now. `reason` is a lowercase word. Does not prune, so a caller
    // can still use a snapshot that the new one would push out.
    std::optional<Snapshot> Take(SqlitePrefs& prefs, std::string_view reason, std::string& error) const;
    // Deletes all but the newest kKept.
    void Prune() const;

    // False with the reason when the snapshot's bytes do not match the sum in its name. A snapshot
    // without a sum passes: the restore's own checks of the file are all it gets.
    static bool CheckSum(const Snapshot& snapshot, std::string& error);

private:
    std::filesystem::path dir_;
    std::string prefix_; // "<save stem>-"
};

} // namespace engine
