// A save killed in the middle of a burst of writes keeps every write the game was told had landed.
#include "TestFiles.h"
#include "engine/prefs/SqlitePrefs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace prefs_test {
namespace {

using engine::PrefType;
using engine::SqlitePrefs;

constexpr int kSharedKeys = 5;
constexpr int kRounds = 5;
constexpr int kRoundStride = 1'000'000; // write numbers of round r start at r * stride
constexpr int kMaxWrites = 200'000;     // the child stops here if never killed

// Write number n: two in three overwrite a few shared keys (changing their type as they go),
// the third creates a key of its own.
bool IsUnique(int n) {
    return n % 3 == 2;
}
std::string KeyOf(int n) {
    return IsUnique(n) ? "unique." + std::to_string(n) : "shared." + std::to_string(n % kSharedKeys);
}
PrefType TypeOfWrite(int n) {
    return static_cast<PrefType>((n / 3) % 3);
}
float FloatOf(int n) {
    return static_cast<float>(n % 4'000'000) + 0.5f;
}
std::string TextOf(int n) {
    return std::string(24, static_cast<char>('a' + n % 26)) + std::to_string(n);
}

void Apply(engine::Prefs& prefs, int n) {
    switch (TypeOfWrite(n)) {
    case PrefType::Int:
        prefs.SetInt(KeyOf(n), n);
        break;
    case PrefType::Float:
        prefs.SetFloat(KeyOf(n), FloatOf(n));
        break;
    case PrefType::String:
        prefs.SetString(KeyOf(n), TextOf(n));
        break;
    }
}

bool Holds(engine::Prefs& prefs, int n) {
    const std::string key = KeyOf(n);
    if (prefs.TypeOf(key) != TypeOfWrite(n)) return false;
    switch (TypeOfWrite(n)) {
    case PrefType::Int:
        return prefs.GetInt(key) == n;
    case PrefType::Float:
        return prefs.GetFloat(key) == FloatOf(n);
    case PrefType::String:
        return prefs.GetString(key) == TextOf(n);
    }
    return false;
}

// The child: writes as fast as it can and acknowledges each returned setter on the pipe.
[[noreturn]] void Writer(const fs::path& file, int first, int ackFd) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Frequent checkpoints, so kills also land inside one.
    auto prefs = SqlitePrefs::Open(file, SqlitePrefs::Options{.checkpointPages = 16});
    if (!prefs) _exit(3);
    for (int n = first; n < first + kMaxWrites; ++n) {
        Apply(*prefs, n);
        if (write(ackFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
    }
    _exit(5);
}

struct Round {
    int first;
    int lastAcked;
};

TEST(SqlitePrefsKill, EveryAcknowledgedWriteSurvivesSigkill) {
    TempDir dir;
    const fs::path file = dir.Path() / "save.sqlite3";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> killAfter(300, 3000);
    std::vector<Round> rounds;

    for (int r = 0; r < kRounds; ++r) {
        SCOPED_TRACE("round " + std::to_string(r));
        const int first = r * kRoundStride;
        const int target = killAfter(rng);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            close(fds[0]);
            Writer(file, first, fds[1]);
        }
        close(fds[1]);

        int lastAcked = first - 1;
        int acks = 0;
        bool killed = false;
        int n = 0;
        // Acks already in the pipe when the kill lands still count: the setter had returned.
        while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
            ASSERT_EQ(n, lastAcked + 1);
            lastAcked = n;
            if (++acks >= target && !killed) {
                kill(pid, SIGKILL);
                killed = true;
            }
        }
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        rounds.push_back({first, lastAcked});

        EXPECT_EQ(QueryText(file, "PRAGMA integrity_check"), "ok");
        auto prefs = SqlitePrefs::Open(file);
        ASSERT_TRUE(prefs);
        const int inFlight = lastAcked + 1; // may or may not have committed before the kill

        for (int k = 0; k < kSharedKeys; ++k) {
            int last = lastAcked;
            while (IsUnique(last) || last % kSharedKeys != k)
                --last;
            ASSERT_GE(last, first);
            const bool ok =
                Holds(*prefs, last) || (KeyOf(inFlight) == KeyOf(last) && Holds(*prefs, inFlight));
            EXPECT_TRUE(ok) << KeyOf(last) << ": last acknowledged write " << last;
        }
        int missing = 0;
        for (const Round& done : rounds) {
            for (int u = done.first; u <= done.lastAcked; ++u) {
                if (IsUnique(u) && !Holds(*prefs, u) && ++missing <= 5) ADD_FAILURE() << "lost write " << u;
            }
        }
        EXPECT_EQ(missing, 0);
        for (int later = inFlight + 1; later < inFlight + 30; ++later) {
            EXPECT_FALSE(prefs->HasKey("unique." + std::to_string(later)))
                << "a write that never ran: " << later;
        }
    }
}

// The child: writes pairs that belong together (a payment and what it bought) in batches of two to
// four keys, and acknowledges each batch once it has ended.
[[noreturn]] void PairWriter(const fs::path& file, int ackFd) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    auto prefs = SqlitePrefs::Open(file, SqlitePrefs::Options{.checkpointPages = 16});
    if (!prefs) _exit(3);
    for (int n = 1; n < kMaxWrites; ++n) {
        prefs->BeginBatch();
        prefs->SetInt("pair.paid", n);
        prefs->SetString("pair.bought", TextOf(n));
        if (n % 3 != 0) prefs->SetFloat("pair.extra", FloatOf(n));
        if (n % 3 == 1) prefs->SetInt("unique." + std::to_string(n), n);
        prefs->EndBatch();
        if (write(ackFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
    }
    _exit(5);
}

TEST(SqlitePrefsKill, PairedWritesAreBothOldOrBothNewAfterSigkill) {
    TempDir dir;
    const fs::path file = dir.Path() / "save.sqlite3";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> killAfter(50, 2000);
    for (int r = 0; r < kRounds; ++r) {
        SCOPED_TRACE("round " + std::to_string(r));
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        const int target = killAfter(rng);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            close(fds[0]);
            PairWriter(file, fds[1]);
        }
        close(fds[1]);
        int lastAcked = 0;
        int n = 0;
        bool killed = false;
        while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
            lastAcked = n;
            if (n >= target && !killed) {
                kill(pid, SIGKILL);
                killed = true;
            }
        }
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        auto prefs = SqlitePrefs::Open(file);
        ASSERT_TRUE(prefs);
        const int paid = prefs->GetInt("pair.paid");
        // The batch after the last acknowledged one may have committed before the kill.
        EXPECT_TRUE(paid == lastAcked || paid == lastAcked + 1) << paid << " after " << lastAcked;
        EXPECT_EQ(prefs->GetString("pair.bought"), TextOf(paid));
        int extra = paid;
        while (extra % 3 == 0)
            --extra;
        if (extra > 0) {
            EXPECT_EQ(prefs->GetFloat("pair.extra"), FloatOf(extra));
        }
        ASSERT_GE(paid, 1);
        const int lastUnique = paid - (paid - 1) % 3; // the last n <= paid with n % 3 == 1
        EXPECT_TRUE(prefs->HasKey("unique." + std::to_string(lastUnique))) << lastUnique;
        EXPECT_FALSE(prefs->HasKey("unique." + std::to_string(lastUnique + 3)));
    }
}

} // namespace
} // namespace prefs_test
