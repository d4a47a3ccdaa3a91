#pragma once
// The player's save: one SQLite file, one row per key holding the value with its type.
// Open() checks the file and moves a damaged one aside before starting fresh. Every setter is committed
// (WAL, synchronous=NORMAL) before it returns; reads come from an in-memory copy. A worker thread with
// its own connection checkpoints the WAL, so a write on the game thread never waits for one; Flush()
// and destruction checkpoint too. Use from one thread (the game thread).
#include "engine/prefs/PrefTable.h"
#include "engine/prefs/Prefs.h"
#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefs final : public Prefs {
public:
    // The save-format version, kept in PRAGMA user_version.
    static constexpr int kFormatVersion = 1;

    struct Options {
        // WAL size (pages) that wakes the checkpoint worker. Small values make checkpoints frequent.
        int checkpointPages = 256;
    };

    // Null only when no store can be opened at that path at all (unwritable folder, a directory in the
    // way, the file locked by another program); the reason is logged. A damaged file is not such a case:
    // it is moved aside and a fresh store is returned.
    [[nodiscard]] static std::unique_ptr<SqlitePrefs> Open(const std::filesystem::path& file);
    [[nodiscard]] static std::unique_ptr<SqlitePrefs> Open(const std::filesystem::path& file,
                                                           const Options& options);

    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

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

    // Checkpoints the whole WAL into the database file and syncs it (blocks; for pause and quit).
    void Flush() override;

    const std::filesystem::path& File() const { return file_; }

private:
    friend class SaveCopy; // whole-save copies work on the connection and reload the cache
    struct Checkpointer;

    SqlitePrefs(std::filesystem::path file, sqlite3* db);
    bool Prepare();
    bool LoadRows();
    // Runs a prepared write whose parameters are bound; `action` and `key` go into the error line.
    void Run(sqlite3_stmt* stmt, std::string_view action, std::string_view key);
    // Binds key and type code to the upsert whose value is bound, and runs it.
    void Upsert(std::string_view key, PrefType type);
    void StartCheckpointer(const Options& options);
    void CheckpointNow();

    std::filesystem::path file_;
    std::string fileText_; // file_ as text, for log lines
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    PrefTable cache_;
    std::unique_ptr<Checkpointer> checkpointer_;
    int failedWrites_ = 0; // in the current run of failures, to log the first one and the recovery
};

} // namespace engine
