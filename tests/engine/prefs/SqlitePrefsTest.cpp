// The save file itself: what reaches disk, what comes back, and what happens when writing fails.
#include "engine/prefs/SqlitePrefs.h"
#include "TestFiles.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <string>
#include <thread>

namespace prefs_test {
namespace {

using engine::SqlitePrefs;

class SqlitePrefsTest : public ::testing::Test {
protected:
    // Must stay above file, whose initializer calls dir.Path(): members are initialized in
    // declaration order.
    TempDir dir;
    fs::path file = dir.Path() / "save.sqlite3";
};

TEST_F(SqlitePrefsTest, ValuesSurviveCloseAndReopenInNewFolders) {
    // Neither data nor cityloom exists yet, so Open has to create both folders.
    const fs::path nested = dir.Path() / "data" / "cityloom" / "save.sqlite3";
    {
        // The block ends the store's life, so the next Open has to get its values from disk rather
        // than from this object's memory.
        auto prefs = SqlitePrefs::Open(nested);
        ASSERT_TRUE(prefs);
        for (const Sample& s : Samples())
            Store(*prefs, s);
        // Samples() already stored INT_MAX here. Writing 5 and then INT_MAX again makes
        // ExpectHolds fail after reopening if the earlier write is the one that stuck.
        prefs->SetInt("int.max", 5);
        prefs->SetInt("int.max", INT_MAX); // the last write wins
        prefs->SetString("gone", "soon");
        prefs->DeleteKey("gone");
    }
    {
        auto prefs = SqlitePrefs::Open(nested);
        ASSERT_TRUE(prefs);
        for (const Sample& s : Samples())
            ExpectHolds(*prefs, s);
        EXPECT_FALSE(prefs->HasKey("gone"));
        // The store closes right after this, and the third Open shows that the deletion reached
        // the file too.
        prefs->DeleteAll();
    }
    auto prefs = SqlitePrefs::Open(nested);
    ASSERT_TRUE(prefs);
    for (const Sample& s : Samples())
        EXPECT_FALSE(prefs->HasKey(s.key)) << s.key;
}

// Other tools read the file; its layout is part of the format.
TEST_F(SqlitePrefsTest, FileHoldsOneTypedRowPerKeyUnderFormatVersionOne) {
    const std::string gold = DecimalDigits(2000);
    {
        auto prefs = SqlitePrefs::Open(file);
        ASSERT_TRUE(prefs);
        prefs->SetInt("DiaCount_Quarrytop", 12);
        prefs->SetFloat("RedTimerQuarrytop", 10.0f);
        prefs->SetString("GoldQuarrytop", gold);
        EXPECT_EQ(QueryText(file, "PRAGMA journal_mode"), "wal");
    }
    EXPECT_EQ(QueryText(file, "PRAGMA user_version"), "1");
    EXPECT_EQ(QueryText(file, "SELECT count(*) FROM prefs"), "3");
    // Joins the stored type number with SQLite's own storage class, so one comparison covers both:
    // an int row must give 1 and integer.
    EXPECT_EQ(
        QueryText(file, "SELECT type || ' ' || typeof(value) FROM prefs WHERE key = 'DiaCount_Quarrytop'"),
        "1 integer");
    EXPECT_EQ(
        QueryText(file, "SELECT type || ' ' || typeof(value) FROM prefs WHERE key = 'RedTimerQuarrytop'"),
        "2 real");
    // Text stays text: a number-like column type would turn 2000 digits into a rounded REAL.
    EXPECT_EQ(QueryText(file, "SELECT type || ' ' || typeof(value) FROM prefs WHERE key = 'GoldQuarrytop'"),
              "3 text");
    EXPECT_EQ(QueryText(file, "SELECT value FROM prefs WHERE key = 'GoldQuarrytop'"), gold);
}

TEST_F(SqlitePrefsTest, RowsWhoseValueDoesNotFitTheirTypeReadAsAbsent) {
    { ASSERT_TRUE(SqlitePrefs::Open(file)); }
    // Needs the prefs table that the open and close above created. Each bad row breaks its type
    // differently: text under int, 5000000000 above INT_MAX (2147483647), an integer under text
    // and a blob under float. The row named good shows that bad neighbours do not spoil a valid
    // one.
    ASSERT_EQ(ExecSql(file, "INSERT INTO prefs VALUES ('text.as.int', 1, 'abc'), ('too.big', 1, 5000000000), "
                            "('int.as.text', 3, 12), ('blob.as.float', 2, x'00'), ('good', 1, 7)"),
              "");
    auto prefs = SqlitePrefs::Open(file);
    ASSERT_TRUE(prefs);
    for (const char* key : {"text.as.int", "too.big", "int.as.text", "blob.as.float"}) {
        EXPECT_FALSE(prefs->HasKey(key)) << key;
        EXPECT_EQ(prefs->GetInt(key, -1), -1) << key;
    }
    EXPECT_EQ(prefs->GetInt("good"), 7);
    prefs->SetInt("too.big", 3); // the game's next write repairs the row
    // Closes the first store before opening the next. Assignment alone would evaluate Open while
    // the old store was still alive.
    prefs.reset();
    prefs = SqlitePrefs::Open(file);
    EXPECT_EQ(prefs->GetInt("too.big"), 3);
}

TEST_F(SqlitePrefsTest, FailedWritesAreHeldAndLandInOrderOnceWritingWorks) {
    auto prefs = SqlitePrefs::Open(file, SqlitePrefs::Options{.warnAfterMs = 0});
    ASSERT_TRUE(prefs);
    prefs->SetInt("before", 1);

    // Another program holding the write lock makes our commits fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ::testing::internal::CaptureStderr();
    prefs->SetInt("blocked", 7);
    prefs->SetString("blocked.too", "x");
    prefs->SetInt("before", 3);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(prefs->GetInt("blocked"), 7);
    EXPECT_EQ(prefs->GetString("blocked.too"), "x");
    EXPECT_FALSE(prefs->Saving());
    EXPECT_EQ(prefs->PendingWrites(), 3u);
    EXPECT_NE(log.find("[error]"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), log.rfind("[error]")) << "one line per run of failures: " << log;
    EXPECT_EQ(QueryText(file, "SELECT count(*) FROM prefs WHERE key LIKE 'blocked%'"), "0");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The next commit writes what was held along with the new value.
    prefs->SetInt("after", 2);
    EXPECT_TRUE(prefs->Saving());
    EXPECT_EQ(prefs->PendingWrites(), 0u);
    prefs.reset();
    prefs = SqlitePrefs::Open(file);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->GetInt("before"), 3);
    EXPECT_EQ(prefs->GetInt("blocked"), 7);
    EXPECT_EQ(prefs->GetString("blocked.too"), "x");
    EXPECT_EQ(prefs->GetInt("after"), 2);
}

// SQLite's file layer as the default, with the sleeps of one thread counted: every busy wait of a
// connection sleeps through its file layer. Removed again when it goes.
class SleepCountingVfs {
public:
    SleepCountingVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "sleep-counting";
        vfs_.xSleep = &Sleep;
        watched_ = std::this_thread::get_id();
        sleptUs_ = 0;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~SleepCountingVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    SleepCountingVfs(const SleepCountingVfs&) = delete;
    SleepCountingVfs& operator=(const SleepCountingVfs&) = delete;
    static long long SleptUs() { return sleptUs_; }

private:
    static int Sleep(sqlite3_vfs*, int us) {
        if (std::this_thread::get_id() == watched_) sleptUs_ += us;
        return real_->xSleep(real_, us);
    }
    sqlite3_vfs vfs_{};
    static inline sqlite3_vfs* real_ = nullptr;
    static inline std::thread::id watched_;
    static inline std::atomic<long long> sleptUs_{0};
};

// A backup tool or a sync client holding the database for ten seconds: the game's frames go on at
// their pace (game time is the frames' steps plus whatever the game thread slept waiting for the
// lock), the warning is raised, and every write lands once the lock goes.
TEST_F(SqlitePrefsTest, FramesKeepTheirPaceWhileAnotherProgramHoldsTheSave) {
    SleepCountingVfs vfs;
    auto prefs = SqlitePrefs::Open(file, SqlitePrefs::Options{.warnAfterMs = 0});
    ASSERT_TRUE(prefs);
    prefs->SetFrameCommits(true);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    constexpr int kFps = 60;
    constexpr int kSeconds = 10;
    constexpr long long kStepUs = 16'667;
    int framesPerSecond[kSeconds + 1] = {};
    long long gameUs = 0;
    int frame = 0;
    auto runFrame = [&] {
        const long long slept = SleepCountingVfs::SleptUs();
        prefs->SetString("GoldQuarrytop", std::to_string(frame));
        if (frame % 30 == 0) { // a purchase: paid and bought together, and a key of its own
            prefs->BeginBatch();
            prefs->SetInt("paid", frame);
            prefs->SetString("bought", fmt::format("item.{}", frame));
            prefs->SetInt(fmt::format("unique.{}", frame), frame);
            prefs->EndBatch();
        }
        prefs->CommitFrame();
        gameUs += kStepUs + (SleepCountingVfs::SleptUs() - slept);
        ++frame;
    };
    ::testing::internal::CaptureStderr();
    while (frame < kFps * kSeconds) {
        runFrame();
        if (gameUs / 1'000'000 < kSeconds) ++framesPerSecond[gameUs / 1'000'000];
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    for (int second = 0; second < kSeconds; ++second)
        EXPECT_GE(framesPerSecond[second], kFps - 1) << "game second " << second;
    EXPECT_EQ(SleepCountingVfs::SleptUs(), 0);
    EXPECT_FALSE(prefs->Saving());
    EXPECT_EQ(log.find("[error]"), log.rfind("[error]")) << "one line per run of failures: " << log;
    EXPECT_NE(log.find("[error]"), std::string::npos) << log;
    EXPECT_EQ(QueryText(file, "SELECT count(*) FROM prefs"), "0");

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    const int last = frame;
    runFrame();
    EXPECT_TRUE(prefs->Saving());
    EXPECT_EQ(prefs->PendingWrites(), 0u);
    prefs.reset();
    prefs = SqlitePrefs::Open(file);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->GetString("GoldQuarrytop"), std::to_string(last));
    const int lastPurchase = (last / 30) * 30;
    EXPECT_EQ(prefs->GetInt("paid"), lastPurchase);
    EXPECT_EQ(prefs->GetString("bought"), fmt::format("item.{}", lastPurchase));
    int missing = 0;
    for (int n = 0; n <= last; n += 30)
        missing += prefs->GetInt(fmt::format("unique.{}", n), -1) != n;
    EXPECT_EQ(missing, 0);
}

TEST_F(SqlitePrefsTest, BatchesAndFrameCommitsReachDiskOnlyWhenTheyEnd) {
    auto prefs = SqlitePrefs::Open(file);
    ASSERT_TRUE(prefs);
    auto onDisk = [&] { return QueryText(file, "SELECT count(*) FROM prefs"); };

    prefs->BeginBatch();
    prefs->SetInt("paid", 1);
    prefs->BeginBatch(); // nested: only the outermost end commits
    prefs->SetString("bought", "x");
    prefs->EndBatch();
    EXPECT_EQ(onDisk(), "0");
    EXPECT_EQ(prefs->GetString("bought"), "x"); // reads see the batch at once
    prefs->EndBatch();
    EXPECT_EQ(onDisk(), "2");

    prefs->SetFrameCommits(true);
    prefs->SetInt("frame.a", 1);
    prefs->SetInt("frame.a", 2); // the last write of a key is the one that lands
    prefs->DeleteKey("paid");
    EXPECT_EQ(onDisk(), "2");
    EXPECT_EQ(prefs->PendingWrites(), 2u);
    prefs->CommitFrame();
    EXPECT_EQ(onDisk(), "2");
    EXPECT_EQ(QueryText(file, "SELECT value FROM prefs WHERE key = 'frame.a'"), "2");
    EXPECT_EQ(QueryText(file, "SELECT count(*) FROM prefs WHERE key = 'paid'"), "0");
    // Pause and quit commit what the frame holds.
    prefs->SetInt("at.pause", 1);
    prefs->Flush();
    EXPECT_EQ(QueryText(file, "SELECT count(*) FROM prefs WHERE key = 'at.pause'"), "1");
    prefs->SetInt("at.quit", 1);
    prefs.reset();
    EXPECT_EQ(QueryText(file, "SELECT count(*) FROM prefs WHERE key = 'at.quit'"), "1");
}

TEST_F(SqlitePrefsTest, ASecondOpenOfTheSameSaveIsRefusedUntilTheFirstCloses) {
    auto first = SqlitePrefs::Open(file);
    ASSERT_TRUE(first);
    first->SetInt("a", 1);
    std::string refusal;
    EXPECT_EQ(SqlitePrefs::Open(file, {}, refusal), nullptr);
    EXPECT_NE(refusal.find("in use by another copy"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(file.string()), std::string::npos) << refusal;
    EXPECT_EQ(first->GetInt("a"), 1);
    first.reset();
    auto second = SqlitePrefs::Open(file, {}, refusal);
    ASSERT_TRUE(second) << refusal;
    EXPECT_EQ(second->GetInt("a"), 1);
}

// A second name for the save, made after the save exists.
struct LinkKind {
    const char* name;
    void (*make)(const fs::path& dir, const fs::path& file, fs::path& other);
};

// Through any name that reaches the same file the second copy is refused before it touches anything;
// with a hard link SQLite would otherwise keep a second WAL under the second name.
TEST_F(SqlitePrefsTest, ASecondCopyIsRefusedThroughLinksToTheSave) {
    const LinkKind kinds[] = {
        {"symbolic link to the file",
         [](const fs::path& d, const fs::path& f, fs::path& other) {
             other = d / "link.sqlite3";
             fs::create_symlink(f, other);
         }},
        {"symbolic link to the folder",
         [](const fs::path& d, const fs::path& f, fs::path& other) {
             fs::create_directory_symlink(d, d.parent_path() / (d.filename().string() + "-via"));
             other = d.parent_path() / (d.filename().string() + "-via") / f.filename();
         }},
        {"hard link",
         [](const fs::path& d, const fs::path& f, fs::path& other) {
             other = d / "hard.sqlite3";
             fs::create_hard_link(f, other);
         }},
    };
    for (const LinkKind& kind : kinds) {
        TempDir here;
        const fs::path save = here.Path() / "save.sqlite3";
        fs::path other;
        {
            auto prefs = SqlitePrefs::Open(save);
            ASSERT_TRUE(prefs);
            prefs->SetInt("a", 1);
        }
        kind.make(here.Path(), save, other);
        for (int firstByLink = 0; firstByLink < 2; ++firstByLink) {
            const fs::path& one = firstByLink ? other : save;
            const fs::path& two = firstByLink ? save : other;
            auto first = SqlitePrefs::Open(one);
            ASSERT_TRUE(first) << kind.name;
            first->SetInt("a", 2 + firstByLink);
            std::string refusal;
            EXPECT_EQ(SqlitePrefs::Open(two, {}, refusal), nullptr) << kind.name << " " << firstByLink;
            EXPECT_NE(refusal.find("in use by another copy"), std::string::npos)
                << kind.name << ": " << refusal;
            EXPECT_NE(refusal.find(two.string()), std::string::npos) << refusal;
            // One database, one WAL: the refused copy made none under its name.
            int wals = 0;
            for (const auto& [name, bytes] : Snapshot(here.Path()))
                wals += name.ends_with("-wal");
            EXPECT_EQ(wals, 1) << kind.name;
            EXPECT_EQ(first->GetInt("a"), 2 + firstByLink);
        }
        // Once closed, the save opens by either name, one at a time, with the last value.
        auto again = SqlitePrefs::Open(other);
        ASSERT_TRUE(again) << kind.name;
        EXPECT_EQ(again->GetInt("a"), 3) << kind.name;
        again.reset();
        fs::remove(here.Path().parent_path() / (here.Path().filename().string() + "-via"));
    }
}

TEST_F(SqlitePrefsTest, FlushEmptiesTheWalAndCloseRemovesIt) {
    const fs::path wal = dir.Path() / "save.sqlite3-wal";
    auto prefs = SqlitePrefs::Open(file);
    ASSERT_TRUE(prefs);
    for (int i = 0; i < 50; ++i)
        prefs->SetInt(fmt::format("k{}", i), i);
    ASSERT_TRUE(fs::exists(wal));
    EXPECT_GT(fs::file_size(wal), 0u);
    prefs->Flush();
    // Size zero asks for more than a plain checkpoint, which copies the pages but leaves the WAL
    // file at its old length.
    EXPECT_EQ(fs::file_size(wal), 0u);
    EXPECT_EQ(QueryText(file, "SELECT count(*) FROM prefs"), "50");
    prefs.reset();
    // SQLite deletes the WAL when the last connection closes. QueryText has already closed its
    // own, so the store's was the last.
    EXPECT_FALSE(fs::exists(wal));
}

// Nothing but the worker moves pages from the WAL into the database file while the store is open.
TEST_F(SqlitePrefsTest, WorkerCheckpointsWhileTheGameKeepsWriting) {
    // A small threshold makes a checkpoint due after few writes, so the loop below normally ends
    // long before its cap.
    auto prefs = SqlitePrefs::Open(file, SqlitePrefs::Options{.checkpointPages = 8});
    ASSERT_TRUE(prefs);
    const auto startSize = fs::file_size(file);
    const std::string text(200, 'x');
    int writes = 0;
    // Stops as soon as the database file grows. Each write adds a new key with 200 bytes of text,
    // so checkpointed rows soon need extra pages. The cap turns a checkpoint that never comes into
    // a failure instead of an endless loop.
    for (; writes < 100000 && fs::file_size(file) <= startSize; ++writes) {
        prefs->SetString(fmt::format("key.{}", writes), text);
    }
    EXPECT_GT(fs::file_size(file), startSize) << "no checkpoint after " << writes << " writes";
}

// A burst of writes with no gap for a quiet checkpoint: the worker restarts the WAL instead of letting
// it grow with every write (unchecked, 10,000 writes make it about 40 MB).
TEST_F(SqlitePrefsTest, ABurstWithoutGapsKeepsTheWalSmall) {
    const fs::path wal = dir.Path() / "save.sqlite3-wal";
    auto prefs = SqlitePrefs::Open(file, SqlitePrefs::Options{.checkpointPages = 16});
    ASSERT_TRUE(prefs);
    const std::string gold(60, '7');
    std::uintmax_t largest = 0;
    for (int i = 0; i < 10'000; ++i) {
        prefs->SetString("GoldQuarrytop", gold + std::to_string(i));
        if (i % 50 == 0) largest = std::max(largest, fs::file_size(wal));
    }
    EXPECT_LT(largest, std::uintmax_t{4} << 20);
    prefs.reset();
    prefs = SqlitePrefs::Open(file);
    EXPECT_EQ(prefs->GetString("GoldQuarrytop"), gold + "9999");
}

TEST_F(SqlitePrefsTest, OpenFailsLoudlyWhenNoStoreCanExistThere) {
    fs::create_directories(file); // a folder where the save should be
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(SqlitePrefs::Open(file), nullptr);
    // The parent of this path is a regular file, so the folder for the save cannot be created.
    const fs::path underAFile = dir.Path() / "plain" / "save.sqlite3";
    WriteBytes(dir.Path() / "plain", "not a folder");
    EXPECT_EQ(SqlitePrefs::Open(underAFile), nullptr);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(file.string()), std::string::npos) << log;
    EXPECT_NE(log.find(underAFile.string()), std::string::npos) << log;
    EXPECT_TRUE(fs::is_directory(file)); // not moved aside: it is not a damaged save
    EXPECT_EQ(ReadBytes(dir.Path() / "plain"), "not a folder");
}

} // namespace
} // namespace prefs_test
