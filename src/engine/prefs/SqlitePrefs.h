#pragma once
// The player's save: one SQLite file, one row per key holding the value with its type.
// Open() takes the save for this process alone (a lock file beside it), checks the file and moves a
// damaged one aside before starting fresh. Writes are queued and committed in one transaction (WAL,
// synchronous=NORMAL): at once, at the end of a batch, or at the end of the frame with frame commits
// on. A commit never waits for another program holding the database (a backup tool, a sync client):
// it fails at once and keeps its writes queued, in order, for the next commit, and Saving() turns
// false once commits have failed for `warnAfterMs`. Reads come from an in-memory copy. A worker thread
// with its own connection checkpoints the WAL in the gaps between commits, and restarts it (holding
// the game's commits for those few milliseconds) should a burst with no gap let it grow past twice
// the threshold; Flush() and destruction checkpoint too (in the browser, which has one thread, SQLite
// checkpoints inside the commit instead). Use from one thread.
#include "engine/prefs/PrefTable.h"
#include "engine/prefs/Prefs.h"
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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
        // How long commits fail before Saving() says so (a short lock by another program is no news).
        int warnAfterMs = 1000;
    };

    // Null when no store can be opened at that path at all (a read-only file or folder, a folder or
    // a dangling link in the way, another copy of the game holding it); `refusal` then says in plain
    // words what is wrong with which path and what to do. A damaged file is not such a case: it is
    // moved aside and a fresh store is returned.
    [[nodiscard]] static std::unique_ptr<SqlitePrefs> Open(const std::filesystem::path& file,
                                                           const Options& options, std::string& refusal);
    // As above, with the refusal logged.
    [[nodiscard]] static std::unique_ptr<SqlitePrefs> Open(const std::filesystem::path& file);
    [[nodiscard]] static std::unique_ptr<SqlitePrefs> Open(const std::filesystem::path& file,
                                                           const Options& options);

    // The lock file that keeps a second copy of the game off this save: beside the file the path
    // resolves to, whatever links lead there. The save file itself is locked too (for hard links).
    static std::filesystem::path LockFileOf(const std::filesystem::path& file);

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
    std::uint64_t Revision() const override { return cache_.revision(); }

    void BeginBatch() override;
    void EndBatch() override;
    void SetFrameCommits(bool on) override;
    void CommitFrame() override;
    bool Saving() const override { return !failing_ && (!copyKept || copyKept()); }
    // Writes not yet committed (held by a batch, the frame, or a failing disk).
    std::size_t PendingWrites() const { return queue_.size(); }

    // Commits what is held, then checkpoints the whole WAL into the database file and syncs it
    // (blocks; for pause and quit).
    void Flush() override;

    const std::filesystem::path& File() const { return file_; }

    // Runs after every transaction that stored writes (the browser copies the file to lasting storage).
    std::function<void()> afterCommit;
    // False while a copy that afterCommit started is not being kept (the browser's storage fails).
    std::function<bool()> copyKept;

private:
    friend class SaveCopy; // whole-save copies work on the connection and reload the cache
    struct Checkpointer;

    // One queued write. Only the last write of a key matters inside one transaction.
    struct Op {
        enum class Kind { Set, Delete, DeleteAll } kind = Kind::Set;
        std::string key;
        PrefType type = PrefType::Int;
        int i = 0;
        float f = 0;
        std::string s;
    };

    SqlitePrefs(std::filesystem::path file, sqlite3* db, int lockFd, int inodeLockFd);
    bool Prepare();
    bool LoadRows();
    static Op SetOp(std::string_view key, PrefType type);
    void Enqueue(Op op);
    // Writes the whole queue in one transaction; on failure rolls back and keeps the queue.
    bool Commit();
    // Binds and runs one queued write; returns the SQLite code.
    int RunOp(const Op& op);
    void StartCheckpointer(const Options& options);
    // The game connection's busy handler: waits only while our own worker restarts the WAL.
    static int OnBusy(void* self, int tries);
    void CheckpointNow();

    std::filesystem::path file_;
    std::string fileText_; // file_ as text, for log lines
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    PrefTable cache_;
    std::unique_ptr<Checkpointer> checkpointer_;
    int lockFd_ = -1;      // "<resolved path>.lock"
    int inodeLockFd_ = -1; // the save file itself, whatever name it was opened by
    std::vector<Op> queue_;
    std::unordered_map<std::string, std::size_t> queued_; // key -> its place in queue_
    int batchDepth_ = 0;
    bool frameCommits_ = false;
    bool failing_ = false; // commits have failed for warnAfterMs_: told once, and told when it ends
    int failedCommits_ = 0;
    std::int64_t firstFailureUs_ = 0; // steady clock, of the first failed commit of this run
    int warnAfterMs_ = 1000;
};

} // namespace engine
