#include "engine/prefs/SqlitePrefs.h"

#include "engine/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <optional>
#include <sys/file.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// A browser page has one thread: no checkpoint worker, and the WAL index lives in the connection's
// own memory (exclusive locking) instead of a shared-memory file.
#ifdef __EMSCRIPTEN__
constexpr bool kOneThread = true;
#else
constexpr bool kOneThread = false;
#endif
constexpr int kOneThreadCheckpointPages = 16;

// Type codes of the `type` column (see docs/save-format.md); 0 is never valid.
constexpr int kCodeInt = 1;
constexpr int kCodeFloat = 2;
constexpr int kCodeString = 3;

// A write waits at most this long for another program holding the save before it is logged as failed.
constexpr int kWriteBusyMs = 100;
constexpr int kOpenBusyMs = 2000;
// The WAL is cut back to this size when it restarts, should a stalled checkpoint have let it grow.
constexpr sqlite3_int64 kJournalSizeLimit = 4 << 20;

// BETWEEN rather than IN (1, 2, 3): an IN list builds a temporary table on every write (about 4x slower).
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs("
                                     "key TEXT PRIMARY KEY NOT NULL, "
                                     "type INTEGER NOT NULL CHECK (type BETWEEN 1 AND 3), "
                                     "value) WITHOUT ROWID";
// pragma_table_info as "name declared-type pk" per column; anything else is not our table.
constexpr std::string_view kExpectedColumns = "key TEXT 1, type INTEGER 0, value  0";

// Companions SQLite keeps beside a database; they move with it.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

int CodeOf(PrefType type) {
    switch (type) {
    case PrefType::Int:
        return kCodeInt;
    case PrefType::Float:
        return kCodeFloat;
    case PrefType::String:
        return kCodeString;
    }
    return 0;
}

// An empty view may have no data pointer, which SQLite would store as NULL instead of "".
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (!p) return {};
    return {p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

// Log lines stay one line whatever SQLite or the file says.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

struct Statement {
    sqlite3_stmt* p = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(p); }
};

struct Connection {
    sqlite3* p = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        if (p) sqlite3_close(p);
    }
    sqlite3* Release() { return std::exchange(p, nullptr); }
};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

enum class Verdict { Usable, Fresh, Damaged, Failed };

struct Check {
    Verdict verdict;
    std::string reason;
};

// Runs a query and hands each row to `row`; returns the final SQLite code (SQLITE_DONE when all went well).
template <typename RowFn> int Query(sqlite3* db, const char* sql, RowFn&& row) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.p, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s.p)) == SQLITE_ROW)
        row(s.p);
    return rc;
}

// Looks at an opened file without writing to it: can it be read, is it intact, is it our table?
Check CheckFile(sqlite3* db) {
    auto fromError = [db](int rc, std::string_view step) {
        std::string why = fmt::format("{}: {}", step, sqlite3_errmsg(db));
        return Check{IsDamage(rc) ? Verdict::Damaged : Verdict::Failed, OneLine(std::move(why))};
    };

    // The full check, not quick_check: it also compares every index with its table, which is how a
    // main file played with another save's WAL shows. The save is small; it costs next to nothing.
    std::string integrity;
    int rc = Query(db, "PRAGMA integrity_check", [&](sqlite3_stmt* s) {
        if (integrity.empty()) integrity = ColumnText(s, 0);
    });
    if (rc != SQLITE_DONE) return fromError(rc, "reading it");
    if (integrity != "ok") return {Verdict::Damaged, OneLine("integrity_check: " + integrity)};

    int version = 0;
    rc = Query(db, "PRAGMA user_version", [&](sqlite3_stmt* s) { version = sqlite3_column_int(s, 0); });
    if (rc != SQLITE_DONE) return fromError(rc, "reading its version");
    int objects = 0;
    rc = Query(db, "SELECT count(*) FROM sqlite_schema",
               [&](sqlite3_stmt* s) { objects = sqlite3_column_int(s, 0); });
    if (rc != SQLITE_DONE) return fromError(rc, "reading its schema");

    // SQLite takes an empty (zero-length) file for an empty database: a new save.
    if (version == 0 && objects == 0) return {Verdict::Fresh, {}};
    if (version != SqlitePrefs::kFormatVersion) {
        return {Verdict::Damaged, version == 0
                                      ? std::string("it is not a save: no save-format version")
                                      : fmt::format("it has save-format version {}, this build reads {}",
                                                    version, SqlitePrefs::kFormatVersion)};
    }

    int tables = 0;
    rc = Query(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
               [&](sqlite3_stmt* s) { tables = sqlite3_column_int(s, 0); });
    if (rc != SQLITE_DONE) return fromError(rc, "reading its schema");
    if (tables != 1) return {Verdict::Damaged, "it has no prefs table"};

    std::string columns;
    rc =
        Query(db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid", [&](sqlite3_stmt* s) {
            if (!columns.empty()) columns += ", ";
            columns += fmt::format("{} {} {}", ColumnText(s, 0), ColumnText(s, 1), sqlite3_column_int(s, 2));
        });
    if (rc != SQLITE_DONE) return fromError(rc, "reading its columns");
    if (columns != kExpectedColumns) {
        return {Verdict::Damaged, OneLine(fmt::format("its prefs table has the columns ({})", columns))};
    }
    return {Verdict::Usable, {}};
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

// Renames without ever replacing what is already at `to`. Returns 0 or an errno value.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Some file systems cannot do it atomically; fall back to look-then-rename.
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    if (Exists(to)) return EEXIST;
    if (std::rename(from.c_str(), to.c_str()) == 0) return 0;
    return errno;
}

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

struct Moved {
    fs::path to;
    std::string companions; // ", -wal, -shm" style list of what moved with it
};

// A second name for `from` at `to` (a copy where the file system has no hard links). Returns "" or
// the error.
std::string LinkOrCopy(const fs::path& from, const fs::path& to) {
    if (link(from.c_str(), to.c_str()) == 0) return {};
    if (errno == EEXIST) return std::generic_category().message(errno);
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::none, ec);
    return ec ? ec.message() : std::string();
}

// A name "<file>.damaged-<stamp>[-n]" that neither it nor any companion of it is taken.
std::optional<fs::path> FreeDamagedName(const fs::path& file) {
    const std::string stamp = Stamp();
    for (int n = 1; n <= 1000; ++n) {
        const fs::path target = WithSuffix(file, n > 1 ? fmt::format(".damaged-{}-{}", stamp, n)
                                                       : fmt::format(".damaged-{}", stamp));
        bool taken = Exists(target);
        for (const char* c : kCompanions)
            taken = taken || Exists(WithSuffix(target, c));
        if (!taken) return target;
    }
    return std::nullopt;
}

// Moves a damaged save and its companions to "<file>.damaged-<stamp>[-n]" (companions keep their
// suffix, so SQLite finds the WAL beside the moved file). Every file gets its new name before any old
// name goes, and the main file's old name goes first: a kill at any point leaves the whole save at
// the new name, and at most a WAL without its main file at the old one, which Open moves aside too.
std::optional<Moved> MoveAside(const fs::path& file, std::string& error) {
    const std::optional<fs::path> target = FreeDamagedName(file);
    if (!target) {
        error = "no free name to move it to";
        return std::nullopt;
    }
    Moved moved{*target, {}};
    if (std::string why = LinkOrCopy(file, *target); !why.empty()) {
        error = why;
        return std::nullopt;
    }
    std::vector<const char*> present;
    for (const char* c : kCompanions) {
        const fs::path from = WithSuffix(file, c);
        if (!Exists(from)) continue;
        if (std::string why = LinkOrCopy(from, WithSuffix(*target, c)); !why.empty()) {
            error = fmt::format("could not give its {} a new name: {}", c, why);
            return std::nullopt;
        }
        present.push_back(c);
        moved.companions += fmt::format("{}{}", moved.companions.empty() ? " (with " : ", ", c);
    }
    if (!moved.companions.empty()) moved.companions += ")";
    if (unlink(file.c_str()) != 0) {
        error = fmt::format("could not remove it after moving: {}", std::generic_category().message(errno));
        return std::nullopt;
    }
    for (const char* c : present) {
        if (unlink(WithSuffix(file, c).c_str()) != 0) {
            // A stale WAL left beside a new database would be replayed into it: stop here.
            error = fmt::format("moved the file to {} but could not remove its old {}: {}", target->string(),
                                c, std::generic_category().message(errno));
            return std::nullopt;
        }
    }
    return moved;
}

// What is wrong with the path itself, in plain words, before SQLite sees it; "" when nothing is.
// Permission bits are read as well as access(): a save marked read-only stays refused even for a user
// the system would let write it.
std::string PathProblem(const fs::path& file) {
    const std::string text = file.string();
    if (file.empty()) return "no save file named (an empty path); name a file or leave the option out";
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(file, ec);
    if (fs::is_symlink(link) && !fs::exists(fs::status(file, ec))) {
        return fmt::format("the save file {} is a link to {}, which does not exist; remove the link or "
                           "make it point at a save file",
                           text, fs::read_symlink(file, ec).string());
    }
    const fs::file_status st = fs::status(file, ec);
    if (fs::is_directory(st))
        return fmt::format("the save path {} is a folder, not a file; name a file such as {}", text,
                           (file / "save.sqlite3").string());
    if (fs::exists(st) && !fs::is_regular_file(st))
        return fmt::format("the save path {} is not a regular file; name a save file", text);

    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    fs::create_directories(folder, ec);
    if (ec)
        return fmt::format("cannot make the folder {} for the save file {}: {}", folder.string(), text,
                           ec.message());
    const auto folderPerms = fs::status(folder, ec).permissions();
    if (access(folder.c_str(), W_OK | X_OK) != 0 ||
        (folderPerms & fs::perms::owner_write) == fs::perms::none) {
        return fmt::format("the folder {} is read-only, so the save file {} cannot be kept there; make the "
                           "folder writable or choose another save with --save",
                           folder.string(), text);
    }
    if (fs::exists(st)) {
        const auto perms = st.permissions();
        if (access(file.c_str(), R_OK) != 0 || (perms & fs::perms::owner_read) == fs::perms::none)
            return fmt::format(
                "the save file {} cannot be read (its permissions forbid it); make it readable "
                "and writable for you (chmod u+rw)",
                text);
        if (access(file.c_str(), W_OK) != 0 || (perms & fs::perms::owner_write) == fs::perms::none)
            return fmt::format(
                "the save file {} is read-only, so no progress could be kept; make it writable "
                "(chmod u+w) or choose another save with --save",
                text);
    }
    return {};
}

// An SQLite failure at open in plain words. `detail` is SQLite's own text, kept at the end.
std::string PlainWords(int rc, const std::string& fileText, std::string_view detail) {
    std::string what;
    switch (rc & 0xff) {
    case SQLITE_READONLY:
        what = fmt::format("the save file {} cannot be written (a read-only file, folder or disk); make it "
                           "writable or choose another save with --save",
                           fileText);
        break;
    case SQLITE_FULL:
        what = fmt::format("the disk holding the save file {} is full; free some space and start again",
                           fileText);
        break;
    case SQLITE_IOERR:
        what = fmt::format("reading or writing the save file {} failed (a full or failing disk?); free some "
                           "space or check the disk and start again",
                           fileText);
        break;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        what = fmt::format("the save file {} cannot be opened; check that its folder exists and that you may "
                           "read and write both",
                           fileText);
        break;
    default:
        what = fmt::format("cannot open the save file {}", fileText);
        break;
    }
    return OneLine(fmt::format("{} ({})", what, detail));
}

std::string InUse(const fs::path& file, std::string_view how) {
    return fmt::format("the save file {} is in use by another copy of the game{}; close that copy first, or "
                       "play on another save with --save or --fresh",
                       file.string(), how);
}

// An exclusive flock on `fd`; on failure closes it and fills `refusal`.
bool LockOrRefuse(int fd, const fs::path& file, const fs::path& locked, std::string_view how,
                  std::string& refusal) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    const int err = errno;
    close(fd);
    refusal = err == EWOULDBLOCK ? InUse(file, how)
                                 : fmt::format("cannot lock the save file {} ({}): {}", file.string(),
                                               locked.string(), std::generic_category().message(err));
    return false;
}

// Takes the save for this process, held until the store closes, with two locks. One is on
// "<file>.lock" beside the file the path resolves to, so a symbolic link to the save (or to its folder)
// finds the same lock; it also covers the moment a damaged file is moved aside and a new one made. The
// other is on the save file itself (its inode), so a hard link, a second name SQLite would keep a second
// WAL for, finds it held too. SQLite locks with fcntl, which does not meet flock on a local disk.
// The lock file stays; an unlocked one is free to take. False with `refusal` when either is held.
bool TakeLocks(const fs::path& file, int& pathFd, int& inodeFd, std::string& refusal) {
    const fs::path lockFile = SqlitePrefs::LockFileOf(file);
    pathFd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (pathFd < 0) {
        refusal = fmt::format("cannot make the lock file {} beside the save: {}", lockFile.string(),
                              std::generic_category().message(errno));
        return false;
    }
    if (!LockOrRefuse(pathFd, file, lockFile, "", refusal)) {
        pathFd = -1;
        return false;
    }
    // A missing save is made here as an empty file, which SQLite takes for a new database.
    inodeFd = open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (inodeFd < 0) {
        refusal = fmt::format("cannot open the save file {} to lock it: {}", file.string(),
                              std::generic_category().message(errno));
    } else if (LockOrRefuse(inodeFd, file, file, " (under another name: a hard link to the same file)",
                            refusal)) {
        return true;
    }
    inodeFd = -1;
    close(std::exchange(pathFd, -1));
    return false;
}

// A WAL whose main file is gone (or empty) belongs to another database: SQLite would replay it into
// the new one. It is moved aside, never deleted. Returns false with `refusal` when it cannot be moved.
bool MoveOrphanWal(const fs::path& file, std::string& refusal) {
    std::error_code ec;
    const fs::path wal = WithSuffix(file, "-wal");
    if (!Exists(wal) || fs::file_size(wal, ec) == 0) return true;
    const auto mainSize = fs::file_size(file, ec);
    if (!ec && mainSize > 0) return true;
    const std::optional<fs::path> target = FreeDamagedName(file);
    const int err = target ? RenameNoReplace(wal, WithSuffix(*target, "-wal")) : EEXIST;
    if (err != 0) {
        refusal = fmt::format("the save file {} has a WAL without its database beside it, which could not be "
                              "moved aside ({}); move {} away by hand",
                              file.string(), std::generic_category().message(err), wal.string());
        return false;
    }
    log::Error("prefs: {} had no database for its WAL; moved the WAL to {}", file.string(),
               WithSuffix(*target, "-wal").string());
    return true;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Settings of our main connection; creates the table in a new save. Returns an error text or "".
std::string Configure(sqlite3* db, bool fresh, const std::string& fileText) {
    std::string mode;
    if (kOneThread && Exec(db, "PRAGMA locking_mode=EXCLUSIVE") != SQLITE_OK)
        return fmt::format("setting the locking mode: {}", sqlite3_errmsg(db));
    int rc = Query(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
    if (rc != SQLITE_DONE) return fmt::format("setting WAL mode: {}", sqlite3_errmsg(db));
    if (mode != "wal") {
        log::Warn("prefs: {} could not use WAL (journal mode {}); writes will be slower", fileText, mode);
    }
    // Checkpoints run on the worker, never inside a game-thread commit.
    sqlite3_wal_autocheckpoint(db, 0);
    if (Exec(db, "PRAGMA synchronous=NORMAL") != SQLITE_OK ||
        Exec(db, fmt::format("PRAGMA journal_size_limit={}", kJournalSizeLimit).c_str()) != SQLITE_OK) {
        return fmt::format("setting pragmas: {}", sqlite3_errmsg(db));
    }
    sqlite3_busy_timeout(db, kWriteBusyMs);
    if (fresh) {
        const std::string create = fmt::format("BEGIN IMMEDIATE; {}; PRAGMA user_version={}; COMMIT",
                                               kCreateTable, SqlitePrefs::kFormatVersion);
        if (Exec(db, create.c_str()) != SQLITE_OK) {
            std::string why = fmt::format("creating the table: {}", sqlite3_errmsg(db));
            Exec(db, "ROLLBACK");
            return why;
        }
    }
    return {};
}

} // namespace

namespace {

std::int64_t SteadyUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Through SQLite's own file layer, as its busy waits do.
void SleepUs(int us) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (vfs && vfs->xSleep) vfs->xSleep(vfs, us);
}

// A checkpoint waits until the game thread has not committed for this long, so the two do not
// contend for the files.
constexpr std::int64_t kQuietGapUs = 1000;
// While the worker restarts the WAL, a commit waits in steps of this long, at most kRestartWaitUs,
// before it fails and keeps its writes queued; so does the worker for the game's commit in flight.
constexpr int kBusyStepUs = 50;
constexpr int kRestartWaitUs = 50'000;
constexpr int kWorkerLockWaitUs = 20'000;
// After a restart another program's reader or writer kept from finishing, the next try waits this long.
constexpr auto kRestartRetry = std::chrono::milliseconds(100);

} // namespace

// The worker that checkpoints the WAL through its own connection when the game thread's commits
// report it has grown past the threshold: in the first gap between the game's commits, or, once a
// burst without gaps has let the WAL reach twice the threshold, at once, restarting the WAL (the
// game's commits wait those few milliseconds). Lives from Open() until the store closes.
struct SqlitePrefs::Checkpointer {
    sqlite3* db = nullptr;
    int thresholdPages = 256;
    std::string fileText;
    std::atomic<bool> requested{false};
    std::atomic<int> walPages{0};              // the WAL's length after the game's last commit
    std::atomic<std::int64_t> lastCommitUs{0}; // when the game's last commit attempt ended
    std::atomic<bool> restarting{false};       // the worker wants or holds the write lock
    std::mutex wakeMutex;                      // guards `stop`; never held during a checkpoint
    std::condition_variable wake;
    bool stop = false;
    std::mutex runMutex; // held by whoever checkpoints (worker or Flush): one at a time
    std::thread thread;
    bool failing = false;

    ~Checkpointer() {
        {
            std::lock_guard lock(wakeMutex);
            stop = true;
        }
        wake.notify_one();
        if (thread.joinable()) thread.join();
        if (db) sqlite3_close(db);
    }

    int CapPages() const { return 2 * thresholdPages; }

    // Called from the game thread's commit: only flips a flag and wakes the worker.
    void Request() {
        if (requested.exchange(true)) return;
        std::lock_guard lock(wakeMutex);
        wake.notify_one();
    }

    // Called by the game thread before it commits: lets a restart in progress finish first.
    void WaitForRestart() const {
        for (int waited = 0; restarting.load() && waited < kRestartWaitUs; waited += kBusyStepUs)
            SleepUs(kBusyStepUs);
    }

    void Loop() {
        std::unique_lock lock(wakeMutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || requested.load(); });
            if (stop) return;
            for (;;) {
                const bool full = walPages.load() >= CapPages();
                const std::int64_t quiet = SteadyUs() - lastCommitUs.load();
                if (full || quiet >= kQuietGapUs) {
                    lock.unlock();
                    const bool restarted = Run(full);
                    lock.lock();
                    if (full && !restarted) wake.wait_for(lock, kRestartRetry, [this] { return stop; });
                    break;
                }
                wake.wait_for(lock, std::chrono::microseconds(kQuietGapUs - quiet), [this] { return stop; });
                if (stop) return;
            }
        }
    }

    // Returns false when a restart was asked for and someone else's lock prevented it.
    bool Run(bool restart) {
        std::lock_guard run(runMutex);
        requested = false;
        int logFrames = 0;
        int copied = 0;
        int rc = SQLITE_OK;
        if (restart) {
            restarting = true;
            rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, &logFrames, &copied);
            restarting = false;
            if (rc == SQLITE_OK) walPages = 0;
        } else {
            // PASSIVE takes no lock a writer needs: a commit that comes meanwhile goes ahead.
            rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
        }
        if (rc == SQLITE_OK || rc == SQLITE_BUSY) {
            failing = false;
        } else if (!failing) {
            failing = true;
            log::Warn("prefs: background checkpoint of {} failed: {}", fileText, sqlite3_errmsg(db));
        }
        return !restart || rc == SQLITE_OK;
    }

    static int OnCommit(void* self, sqlite3*, const char*, int walPages) {
        auto* c = static_cast<Checkpointer*>(self);
        c->walPages = walPages;
        if (walPages >= c->thresholdPages) c->Request();
        return SQLITE_OK;
    }

    // The worker waits briefly for the game's commit in flight; another program's lock makes the
    // checkpoint go as far as it can without it.
    static int OnWorkerBusy(void*, int tries) {
        if (tries * kBusyStepUs >= kWorkerLockWaitUs) return 0;
        SleepUs(kBusyStepUs);
        return 1;
    }
};

int SqlitePrefs::OnBusy(void* self, int tries) {
    const Checkpointer* c = static_cast<SqlitePrefs*>(self)->checkpointer_.get();
    // Another program's lock: fail now and keep the writes for the next commit.
    if (!c || !c->restarting.load() || tries * kBusyStepUs >= kRestartWaitUs) return 0;
    SleepUs(kBusyStepUs);
    return 1;
}

SqlitePrefs::SqlitePrefs(fs::path file, sqlite3* db, int lockFd, int inodeLockFd)
    : file_(std::move(file)), fileText_(file_.string()), db_(db), cache_(fileText_), lockFd_(lockFd),
      inodeLockFd_(inodeLockFd) {}

fs::path SqlitePrefs::LockFileOf(const fs::path& file) {
    // What the path resolves to, so every link to the save finds the same lock.
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(file, ec);
    return WithSuffix(ec || resolved.empty() ? file : resolved, ".lock");
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const fs::path& file) {
    return Open(file, Options{});
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const fs::path& file, const Options& options) {
    std::string refusal;
    auto prefs = Open(file, options, refusal);
    if (!prefs) log::Error("prefs: {}", refusal);
    return prefs;
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const fs::path& file, const Options& options,
                                               std::string& refusal) {
    const std::string fileText = file.string();
    if (std::string why = PathProblem(file); !why.empty()) {
        refusal = std::move(why);
        return nullptr;
    }
    // Before anything is read or written: a second copy of the game must not touch the file at all.
    struct LockGuard {
        int fd = -1;
        int inodeFd = -1;
        ~LockGuard() {
            // The save file's descriptor goes last: closing it drops any fcntl lock SQLite holds on it.
            if (fd >= 0) close(fd);
            if (inodeFd >= 0) close(inodeFd);
        }
    } lock;
    if (!TakeLocks(file, lock.fd, lock.inodeFd, refusal)) return nullptr;
    if (!MoveOrphanWal(file, refusal)) return nullptr;

    // The second pass only happens after a damaged file was moved aside.
    for (int pass = 0; pass < 2; ++pass) {
        Connection conn;
        int rc = sqlite3_open_v2(fileText.c_str(), &conn.p,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            refusal = PlainWords(rc, fileText, conn.p ? sqlite3_errmsg(conn.p) : sqlite3_errstr(rc));
            return nullptr;
        }
        sqlite3_extended_result_codes(conn.p, 1);
        // Closing must not checkpoint a WAL into a file we may still move aside untouched.
        sqlite3_db_config(conn.p, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(conn.p, kOpenBusyMs);

        const Check check = CheckFile(conn.p);
        if (check.verdict == Verdict::Failed) {
            refusal = fmt::format("cannot read the save file {}: {}", fileText, check.reason);
            return nullptr;
        }
        if (check.verdict == Verdict::Damaged) {
            sqlite3_close(conn.Release());
            if (pass > 0) {
                refusal =
                    fmt::format("the new save file {} is unreadable ({}); giving up", fileText, check.reason);
                return nullptr;
            }
            std::string error;
            const std::optional<Moved> moved = MoveAside(file, error);
            if (!moved) {
                refusal = fmt::format("the save file {} is damaged ({}) and could not be moved aside ({}); "
                                      "not opening it. Move it away by hand to start a new save.",
                                      fileText, check.reason, error);
                return nullptr;
            }
            log::Error("prefs: save file {} is damaged ({}); moved it to {}{} and started a new empty save",
                       fileText, check.reason, moved->to.string(), moved->companions);
            continue;
        }

        const std::string error = Configure(conn.p, check.verdict == Verdict::Fresh, fileText);
        if (!error.empty()) {
            refusal = PlainWords(sqlite3_extended_errcode(conn.p), fileText, error);
            return nullptr;
        }
        // A file that can be read but not written would play a whole session and keep nothing.
        rc = Exec(conn.p, "BEGIN IMMEDIATE");
        if (rc == SQLITE_OK) rc = Exec(conn.p, "COMMIT");
        if (rc != SQLITE_OK) {
            refusal = PlainWords(sqlite3_extended_errcode(conn.p), fileText, sqlite3_errmsg(conn.p));
            return nullptr;
        }
        std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(file, conn.Release(), std::exchange(lock.fd, -1),
                                                           std::exchange(lock.inodeFd, -1)));
        if (!prefs->Prepare() || !prefs->LoadRows()) {
            refusal = fmt::format("cannot read the values in the save file {}: {}", fileText,
                                  sqlite3_errmsg(prefs->db_));
            return nullptr;
        }
        prefs->StartCheckpointer(options);
        return prefs;
    }
    return nullptr;
}

bool SqlitePrefs::Prepare() {
    struct Wanted {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    const Wanted wanted[] = {
        {&upsert_, "INSERT INTO prefs(key, type, value) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&begin_, "BEGIN"},
        {&commit_, "COMMIT"},
    };
    for (const Wanted& w : wanted) {
        if (sqlite3_prepare_v3(db_, w.sql, -1, SQLITE_PREPARE_PERSISTENT, w.stmt, nullptr) != SQLITE_OK) {
            log::Error("prefs: cannot prepare statements on {}: {}", fileText_, sqlite3_errmsg(db_));
            return false;
        }
    }
    return true;
}

bool SqlitePrefs::LoadRows() {
    Statement s;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &s.p, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(s.p);
        if (rc != SQLITE_ROW) break;
        const std::string_view key = ColumnText(s.p, 0);
        const int code = sqlite3_column_int(s.p, 1);
        const int stored = sqlite3_column_type(s.p, 2);
        if (code == kCodeInt && stored == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(s.p, 2);
            if (v >= INT_MIN && v <= INT_MAX) {
                cache_.SetInt(key, static_cast<int>(v));
                continue;
            }
        } else if (code == kCodeFloat && stored == SQLITE_FLOAT) {
            cache_.SetFloat(key, static_cast<float>(sqlite3_column_double(s.p, 2)));
            continue;
        } else if (code == kCodeFloat && stored == SQLITE_NULL) {
            // SQLite keeps a NaN as NULL.
            cache_.SetFloat(key, std::numeric_limits<float>::quiet_NaN());
            continue;
        } else if (code == kCodeString && stored == SQLITE_TEXT) {
            cache_.SetString(key, ColumnText(s.p, 2));
            continue;
        }
        // Only a hand-edited file gets here; the row stays on disk until the game writes the key again.
        log::Warn("prefs ({}): ignoring key \"{}\": its value does not fit type code {}", fileText_, key,
                  code);
    }
    if (rc != SQLITE_DONE) {
        log::Error("prefs: cannot read the values in {}: {}", fileText_, sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

void SqlitePrefs::StartCheckpointer(const Options& options) {
    checkpointer_ = std::make_unique<Checkpointer>();
    Checkpointer& c = *checkpointer_;
    c.thresholdPages = options.checkpointPages < 1 ? 1 : options.checkpointPages;
    c.fileText = fileText_;
    warnAfterMs_ = std::max(0, options.warnAfterMs);
    // From here on a commit never waits for another program's lock (frames must not stall); it only
    // waits out our own worker's restart of the WAL.
    sqlite3_busy_handler(db_, &SqlitePrefs::OnBusy, this);
    if (kOneThread) {
        // SQLite checkpoints by itself inside the commit once the WAL reaches a few pages: the browser
        // copies the whole WAL after every commit, so it is kept short.
        sqlite3_wal_autocheckpoint(db_, std::min(c.thresholdPages, kOneThreadCheckpointPages));
        return;
    }

    Connection conn;
    int rc =
        sqlite3_open_v2(fileText_.c_str(), &conn.p, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_db_config(conn.p, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_wal_autocheckpoint(conn.p, 0);
        sqlite3_busy_handler(conn.p, &Checkpointer::OnWorkerBusy, nullptr);
        rc = Exec(conn.p, "PRAGMA synchronous=NORMAL");
        // One read so this connection has found the WAL before it is asked to checkpoint it.
        if (rc == SQLITE_OK) rc = Exec(conn.p, "SELECT count(*) FROM sqlite_schema");
    }
    if (rc != SQLITE_OK) {
        log::Warn("prefs: no background checkpoints for {} ({}); the WAL is checkpointed on Flush and close",
                  fileText_, conn.p ? sqlite3_errmsg(conn.p) : sqlite3_errstr(rc));
        return;
    }
    c.db = conn.Release();
    c.thread = std::thread([&c] { c.Loop(); });
    sqlite3_wal_hook(db_, &Checkpointer::OnCommit, &c);
}

SqlitePrefs::~SqlitePrefs() {
    if (db_) sqlite3_wal_hook(db_, nullptr, nullptr);
    checkpointer_.reset();
    if (db_ && !Commit())
        log::Error("prefs: {} changes could not be saved to {} before closing it", queue_.size(), fileText_);
    for (sqlite3_stmt* stmt : {upsert_, delete_, deleteAll_, begin_, commit_})
        sqlite3_finalize(stmt);
    if (db_) {
        CheckpointNow();
        // Now the last connection may checkpoint and remove the WAL on close.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        if (sqlite3_close(db_) != SQLITE_OK)
            log::Error("prefs: closing save file {}: {}", fileText_, sqlite3_errmsg(db_));
    }
    // Released only after the file is closed, so no second copy opens it half-way through.
    if (lockFd_ >= 0) close(lockFd_);
    if (inodeLockFd_ >= 0) close(inodeLockFd_);
}

void SqlitePrefs::CheckpointNow() {
    std::unique_lock<std::mutex> run;
    if (checkpointer_) run = std::unique_lock(checkpointer_->runMutex);
    // TRUNCATE also syncs the database file: after it, nothing depends on the WAL.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) log::Warn("prefs: checkpoint of {} failed: {}", fileText_, sqlite3_errmsg(db_));
}

void SqlitePrefs::Flush() {
    if (batchDepth_ == 0) Commit();
    CheckpointNow();
}

int SqlitePrefs::RunOp(const Op& op) {
    sqlite3_stmt* stmt = deleteAll_;
    switch (op.kind) {
    case Op::Kind::Set:
        stmt = upsert_;
        BindText(upsert_, 1, op.key);
        sqlite3_bind_int(upsert_, 2, CodeOf(op.type));
        if (op.type == PrefType::Int) sqlite3_bind_int(upsert_, 3, op.i);
        // Every float is exact as a double, so REAL round-trips it.
        if (op.type == PrefType::Float) sqlite3_bind_double(upsert_, 3, static_cast<double>(op.f));
        if (op.type == PrefType::String) BindText(upsert_, 3, op.s);
        break;
    case Op::Kind::Delete:
        stmt = delete_;
        BindText(delete_, 1, op.key);
        break;
    case Op::Kind::DeleteAll:
        break;
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

bool SqlitePrefs::Commit() {
    if (queue_.empty()) return true;
    if (checkpointer_) checkpointer_->WaitForRestart();
    int rc = SQLITE_DONE;
    // A single write commits by itself; more share one transaction.
    const bool many = queue_.size() > 1;
    if (many) {
        rc = sqlite3_step(begin_);
        sqlite3_reset(begin_);
    }
    for (std::size_t k = 0; k < queue_.size() && rc == SQLITE_DONE; ++k)
        rc = RunOp(queue_[k]);
    if (many && rc == SQLITE_DONE) {
        rc = sqlite3_step(commit_);
        sqlite3_reset(commit_);
    }
    if (checkpointer_) checkpointer_->lastCommitUs = SteadyUs();
    if (rc == SQLITE_DONE) {
        if (failing_) {
            log::Warn("prefs: writes to {} work again after {} failed commits; {} held changes are saved",
                      fileText_, failedCommits_, queue_.size());
        }
        failing_ = false;
        failedCommits_ = 0;
        queue_.clear();
        queued_.clear();
        if (afterCommit) afterCommit();
        return true;
    }
    const std::string why = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    const std::int64_t now = SteadyUs();
    if (failedCommits_++ == 0) firstFailureUs_ = now;
    // A full disk would fail every frame: one line per run of failures, once it has lasted a while.
    if (!failing_ && now - firstFailureUs_ >= std::int64_t{warnAfterMs_} * 1000) {
        log::Error(
            "prefs: could not save {} changes to {}: {}; they are held and written again until it works",
            queue_.size(), fileText_, OneLine(why));
        failing_ = true;
    }
    return false;
}

void SqlitePrefs::Enqueue(Op op) {
    if (op.kind == Op::Kind::DeleteAll) {
        queue_.clear();
        queued_.clear();
        queue_.push_back(std::move(op));
    } else if (auto it = queued_.find(op.key); it != queued_.end()) {
        queue_[it->second] = std::move(op);
    } else {
        queued_.emplace(op.key, queue_.size());
        queue_.push_back(std::move(op));
    }
    if (batchDepth_ == 0 && !frameCommits_) Commit();
}

void SqlitePrefs::BeginBatch() {
    ++batchDepth_;
}

void SqlitePrefs::EndBatch() {
    if (batchDepth_ == 0) {
        log::Warn("prefs: a batch on {} ended that never began", fileText_);
        return;
    }
    if (--batchDepth_ == 0 && !frameCommits_) Commit();
}

void SqlitePrefs::SetFrameCommits(bool on) {
    frameCommits_ = on;
    if (!on && batchDepth_ == 0) Commit();
}

void SqlitePrefs::CommitFrame() {
    // A batch is scoped inside a frame; one still open is committed when it ends.
    if (batchDepth_ == 0) Commit();
}

int SqlitePrefs::GetInt(std::string_view key, int def) {
    return cache_.GetInt(key, def);
}
float SqlitePrefs::GetFloat(std::string_view key, float def) {
    return cache_.GetFloat(key, def);
}
std::string SqlitePrefs::GetString(std::string_view key, std::string_view def) {
    return cache_.GetString(key, def);
}

SqlitePrefs::Op SqlitePrefs::SetOp(std::string_view key, PrefType type) {
    Op op;
    op.key = key;
    op.type = type;
    return op;
}

void SqlitePrefs::SetInt(std::string_view key, int value) {
    cache_.SetInt(key, value);
    Op op = SetOp(key, PrefType::Int);
    op.i = value;
    Enqueue(std::move(op));
}

void SqlitePrefs::SetFloat(std::string_view key, float value) {
    cache_.SetFloat(key, value);
    Op op = SetOp(key, PrefType::Float);
    op.f = value;
    Enqueue(std::move(op));
}

void SqlitePrefs::SetString(std::string_view key, std::string_view value) {
    cache_.SetString(key, value);
    Op op = SetOp(key, PrefType::String);
    op.s = value;
    Enqueue(std::move(op));
}

bool SqlitePrefs::HasKey(std::string_view key) {
    return cache_.Has(key);
}

void SqlitePrefs::DeleteKey(std::string_view key) {
    cache_.Erase(key);
    Op op;
    op.kind = Op::Kind::Delete;
    op.key = key;
    Enqueue(std::move(op));
}

void SqlitePrefs::DeleteAll() {
    cache_.Clear();
    Op op;
    op.kind = Op::Kind::DeleteAll;
    Enqueue(std::move(op));
}

std::optional<PrefType> SqlitePrefs::TypeOf(std::string_view key) {
    return cache_.TypeOf(key);
}

} // namespace engine
