#include "engine/prefs/SaveCopy.h"

#include "engine/Log.h"
#include "engine/prefs/SqlitePrefs.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Closes on every path out; the backup object is finished before its connections close.
struct Db {
    sqlite3* p = nullptr;
    Db() = default;
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    ~Db() {
        if (p) sqlite3_close(p);
    }
};

std::string ErrorOf(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// Copies the whole of `from` into `to` in one step (one write transaction on `to`).
int Backup(sqlite3* to, sqlite3* from) {
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    if (!b) return sqlite3_errcode(to);
    const int step = sqlite3_backup_step(b, -1);
    const int finish = sqlite3_backup_finish(b);
    return step == SQLITE_DONE ? finish : step;
}

// One text value of a query's first row, or "" when there is none.
std::string QueryText(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* s = nullptr;
    std::string out;
    rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            if (const auto* t = sqlite3_column_text(s, 0)) out = reinterpret_cast<const char*>(t);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(s);
    return out;
}

// Is `db` an intact save this build reads? Fills `error` when not.
bool CheckSource(sqlite3* db, std::string& error) {
    int rc = SQLITE_OK;
    const std::string integrity = QueryText(db, "PRAGMA integrity_check", rc);
    if (rc != SQLITE_OK) {
        error = fmt::format("it cannot be read: {}", sqlite3_errmsg(db));
        return false;
    }
    if (integrity != "ok") {
        error = fmt::format("it is damaged ({})", integrity);
        return false;
    }
    const std::string version = QueryText(db, "PRAGMA user_version", rc);
    if (rc != SQLITE_OK || version != std::to_string(SqlitePrefs::kFormatVersion)) {
        error = fmt::format("it is not a save of this format (version {}, this build reads {})",
                            version.empty() ? "?" : version, SqlitePrefs::kFormatVersion);
        return false;
    }
    QueryText(db, "SELECT count(*) FROM prefs", rc);
    if (rc != SQLITE_OK) {
        error = fmt::format("it has no readable values: {}", sqlite3_errmsg(db));
        return false;
    }
    return true;
}

// Backs `from` up into `target` through `target`.part, renamed into place when complete.
bool CopyConnection(sqlite3* from, const fs::path& target, std::string& error) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))) {
        error = fmt::format("{} already exists", target.string());
        return false;
    }
    fs::path part = target;
    part += ".part";
    fs::remove(part, ec); // a leftover of a copy that was cut short

    int rc = SQLITE_OK;
    {
        Db dst;
        rc = sqlite3_open_v2(part.c_str(), &dst.p, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK) rc = Backup(dst.p, from);
        // The copy carries the save's WAL flag; a copy on the shelf is better as one self-contained file.
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(dst.p, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) error = fmt::format("copying the save: {}", ErrorOf(dst.p, rc));
    }
    if (rc == SQLITE_OK) {
        fs::rename(part, target, ec);
        if (!ec) return true;
        error = fmt::format("naming the copy {}: {}", target.string(), ec.message());
    }
    fs::remove(part, ec);
    return false;
}

} // namespace

bool SaveCopy::CopyTo(SqlitePrefs& prefs, const fs::path& target, std::string& error) {
    return CopyConnection(prefs.db_, target, error);
}

bool SaveCopy::CopyFile(const fs::path& source, const fs::path& target, std::string& error) {
    // A save whose game has closed has no WAL beside it: all of it is in the file, which is then opened
    // as immutable, so that not even SQLite's -wal and -shm files appear beside it. With a WAL (a game
    // is playing on it, or was killed) the read-only connection needs them, and reads what they hold.
    std::error_code ec;
    fs::path wal = source;
    wal += "-wal";
    std::string name = source.string();
    int flags = SQLITE_OPEN_READONLY;
    if (!fs::exists(wal, ec)) {
        std::string uri = "file:";
        for (const char c : name) {
            if (c == '%' || c == '?' || c == '#')
                uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
            else
                uri += c;
        }
        name = uri + "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    Db src;
    const int rc = sqlite3_open_v2(name.c_str(), &src.p, flags, nullptr);
    if (rc != SQLITE_OK) {
        error = fmt::format("cannot open {}: {}", source.string(), ErrorOf(src.p, rc));
        return false;
    }
    return CopyConnection(src.p, target, error);
}

bool SaveCopy::ReplaceContents(SqlitePrefs& prefs, const fs::path& source, std::string& error) {
    Db src;
    int rc = sqlite3_open_v2(source.c_str(), &src.p, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        error = fmt::format("cannot open {}: {}", source.string(), ErrorOf(src.p, rc));
        return false;
    }
    if (!CheckSource(src.p, error)) return false;

    rc = Backup(prefs.db_, src.p);
    if (rc != SQLITE_OK) {
        error = fmt::format("writing the save: {}", sqlite3_errmsg(prefs.db_));
        return false;
    }
    prefs.cache_.Clear();
    if (!prefs.LoadRows()) {
        error = "the new values were written but cannot be read back";
        return false;
    }
    prefs.Flush();
    log::Info("prefs: {} now holds the values of {}", prefs.fileText_, source.string());
    return true;
}

std::vector<SaveText::Entry> SaveCopy::Entries(SqlitePrefs& prefs) {
    std::vector<SaveText::Entry> entries;
    for (std::string& key : prefs.cache_.Keys()) {
        switch (*prefs.cache_.TypeOf(key)) {
        case PrefType::Int:
            entries.push_back({key, prefs.cache_.GetInt(key, 0)});
            break;
        case PrefType::Float:
            entries.push_back({key, prefs.cache_.GetFloat(key, 0.0f)});
            break;
        case PrefType::String:
            entries.push_back({key, prefs.cache_.GetString(key, "")});
            break;
        }
    }
    return entries;
}

} // namespace engine
