// Opening a damaged save: the file is moved aside untouched and a fresh store starts in its place.
#include "TestFiles.h"
#include "engine/prefs/SqlitePrefs.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <sys/wait.h>
#include <unistd.h>

namespace prefs_test {
namespace {

using engine::SqlitePrefs;

constexpr std::array<const char*, 4> kSuffixes = {"", "-wal", "-shm", "-journal"};
constexpr const char* kSaveName = "save.sqlite3";
constexpr const char* kMovedPrefix = "save.sqlite3.damaged-";

// A real save with enough big values to span many pages; closed, so everything is in the main file.
void MakeValidSave(const fs::path& file) {
    auto prefs = SqlitePrefs::Open(file);
    ASSERT_TRUE(prefs);
    for (int i = 0; i < 120; ++i)
        prefs->SetString(fmt::format("k.{}", i), DecimalDigits(2000));
}

void RandomFile(const fs::path& file) {
    WriteBytes(file, RandomBytes(3 * 4096, 11));
}

void RandomFileWithWalAndShm(const fs::path& file) {
    RandomFile(file);
    WriteBytes(fs::path(file) += "-wal", RandomBytes(8232, 12));
    WriteBytes(fs::path(file) += "-shm", RandomBytes(32768, 13));
}

void Truncated(const fs::path& file) {
    MakeValidSave(file);
    fs::resize_file(file, fs::file_size(file) / 2);
}

void CorruptedPage(const fs::path& file) {
    MakeValidSave(file);
    std::string bytes = ReadBytes(file);
    const std::size_t pageSize =
        (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    ASSERT_GT(bytes.size(), 3 * pageSize);
    // Page 2 is the root of the prefs table.
    bytes.replace(pageSize, pageSize, RandomBytes(pageSize, 14));
    WriteBytes(file, bytes);
}

void ForeignDatabase(const fs::path& file) {
    ASSERT_EQ(
        ExecSql(file, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)"),
        "");
}

void PrefsTableMissing(const fs::path& file) {
    ASSERT_EQ(ExecSql(file, "PRAGMA user_version=1; CREATE TABLE settings(key TEXT PRIMARY KEY, value)"), "");
}

void WrongColumns(const fs::path& file) {
    ASSERT_EQ(ExecSql(file, "PRAGMA user_version=1; CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                            "INSERT INTO prefs VALUES ('GoldQuarrytop', '5')"),
              "");
}

// NUMERIC would round a long gold text to a REAL.
void NumericValueColumn(const fs::path& file) {
    ASSERT_EQ(ExecSql(file, "PRAGMA user_version=1; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
                            "type INTEGER NOT NULL, value NUMERIC) WITHOUT ROWID"),
              "");
}

void NewerFormat(const fs::path& file) {
    MakeValidSave(file);
    ASSERT_EQ(ExecSql(file, "PRAGMA user_version=2"), "");
}

// A save whose last writes are still in its WAL, as a killed game leaves it; `file` gets its WAL only.
void WalOfAnotherSave(const fs::path& file) {
    const fs::path other = fs::path(file) += ".other";
    const pid_t pid = fork();
    if (pid == 0) {
        auto prefs = SqlitePrefs::Open(other);
        if (!prefs) _exit(1);
        for (int i = 0; i < 120; ++i)
            prefs->SetString(fmt::format("other.{}", i), DecimalDigits(300 + i));
        prefs->Flush();
        // Only these few pages are in the WAL; the rest of the tree they point into is in the main file.
        for (int i = 0; i < 5; ++i)
            prefs->SetString(fmt::format("other.{}", i * 20), DecimalDigits(3000));
        _exit(0); // no close: the WAL stays
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    fs::copy_file(fs::path(other) += "-wal", fs::path(file) += "-wal", fs::copy_options::overwrite_existing);
    for (const char* s : kSuffixes)
        fs::remove(fs::path(other) += s);
    fs::remove(SqlitePrefs::LockFileOf(other));
}

// Another save's WAL beside a good main file passes quick_check but not the full check.
void MainWithAnotherSavesWal(const fs::path& file) {
    MakeValidSave(file);
    WalOfAnotherSave(file);
}

void ZeroLength(const fs::path& file) {
    WriteBytes(file, "");
}

struct DamageCase {
    const char* name;
    void (*make)(const fs::path& file);
    bool movedAside;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class SqliteDamage : public ::testing::TestWithParam<DamageCase> {};

int ErrorLines(const std::string& log) {
    int n = 0;
    for (std::size_t at = log.find("[error]"); at != std::string::npos; at = log.find("[error]", at + 1))
        ++n;
    return n;
}

bool IsCompanion(const std::string& name) {
    for (const char* s : {"-wal", "-shm", "-journal"}) {
        if (name.ends_with(s)) return true;
    }
    return false;
}

// Twice in the same folder: the second damaged file must not land on the first one.
TEST_P(SqliteDamage, OpensFreshAndKeepsTheOldFileAsItWas) {
    const DamageCase& c = GetParam();
    TempDir dir;
    const fs::path file = dir.Path() / kSaveName;
    std::vector<std::string> movedNames;

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (const char* s : kSuffixes)
            fs::remove(fs::path(file) += s); // the fresh store of round 0
        c.make(file);
        if (::testing::Test::HasFatalFailure()) return;
        const auto before = Snapshot(dir.Path());

        ::testing::internal::CaptureStderr();
        auto prefs = SqlitePrefs::Open(file);
        const std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(prefs) << log;
        EXPECT_FALSE(prefs->HasKey("k.0"));
        EXPECT_FALSE(prefs->HasKey("GoldQuarrytop"));
        prefs->SetInt("DiaCount_Quarrytop", 3);
        prefs.reset();
        prefs = SqlitePrefs::Open(file);
        ASSERT_TRUE(prefs);
        EXPECT_EQ(prefs->GetInt("DiaCount_Quarrytop"), 3); // the new store is a working one
        prefs.reset();

        const auto after = Snapshot(dir.Path());
        std::vector<std::string> newlyMoved;
        for (const auto& [name, bytes] : after) {
            if (name.starts_with(kMovedPrefix) && !IsCompanion(name) && !before.contains(name)) {
                newlyMoved.push_back(name);
            }
        }
        if (!c.movedAside) {
            EXPECT_TRUE(newlyMoved.empty());
            EXPECT_EQ(ErrorLines(log), 0) << log;
            continue;
        }
        ASSERT_EQ(newlyMoved.size(), 1u) << log;
        const std::string& moved = newlyMoved.front();
        movedNames.push_back(moved);
        EXPECT_EQ(ErrorLines(log), 1) << log;
        EXPECT_NE(log.find(file.string()), std::string::npos) << log;
        EXPECT_NE(log.find((dir.Path() / moved).string()), std::string::npos) << log;

        // Every file that was there is still there, byte for byte: the save and its companions
        // under the moved name, everything else (earlier moved files) where it was.
        for (const auto& [name, bytes] : before) {
            std::string expectedName = name;
            for (const char* s : kSuffixes) {
                if (name == std::string(kSaveName) + s) expectedName = moved + s;
            }
            auto found = after.find(expectedName);
            ASSERT_NE(found, after.end()) << name << " should be at " << expectedName;
            // SQLite rebuilds the -shm index from the WAL when it looks at the file; it holds no data.
            if (name.ends_with("-shm")) continue;
            EXPECT_TRUE(found->second == bytes) << name << " changed when moved to " << expectedName;
        }
    }
    if (c.movedAside) {
        ASSERT_EQ(movedNames.size(), 2u);
        EXPECT_NE(movedNames[0], movedNames[1]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteDamage,
    ::testing::Values(DamageCase{"RandomBytes", RandomFile, true},
                      DamageCase{"RandomBytesWithWalAndShm", RandomFileWithWalAndShm, true},
                      DamageCase{"TruncatedDatabase", Truncated, true},
                      DamageCase{"CorruptedPage", CorruptedPage, true},
                      DamageCase{"ForeignDatabase", ForeignDatabase, true},
                      DamageCase{"PrefsTableMissing", PrefsTableMissing, true},
                      DamageCase{"WrongColumns", WrongColumns, true},
                      DamageCase{"NumericValueColumn", NumericValueColumn, true},
                      DamageCase{"NewerFormatVersion", NewerFormat, true},
                      DamageCase{"MainWithAnotherSavesWal", MainWithAnotherSavesWal, true},
                      // SQLite reads an empty file as an empty database: a new save.
                      DamageCase{"ZeroLengthIsANewSave", ZeroLength, false}),
    [](const auto& p) { return std::string(p.param.name); });

// A kill half-way through moving a damaged save can leave its WAL without the main file. A new save
// made there must not take that WAL in: it is moved aside, byte for byte.
TEST(SqliteOrphanWal, IsMovedAsideAndNeverReplayedIntoANewSave) {
    TempDir dir;
    const fs::path file = dir.Path() / kSaveName;
    WalOfAnotherSave(file);
    if (::testing::Test::HasFatalFailure()) return;
    const std::string wal = ReadBytes(fs::path(file) += "-wal");
    ::testing::internal::CaptureStderr();
    auto prefs = SqlitePrefs::Open(file);
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(prefs) << log;
    EXPECT_FALSE(prefs->HasKey("other.0"));
    EXPECT_EQ(ErrorLines(log), 1) << log;
    int kept = 0;
    for (const auto& [name, bytes] : Snapshot(dir.Path()))
        if (name.starts_with(kMovedPrefix) && name.ends_with("-wal") && bytes == wal) ++kept;
    EXPECT_EQ(kept, 1);
}

} // namespace
} // namespace prefs_test
