// Cost of the save store on the game thread: one write, a batch of paired writes, one cached read, and
// the worst write or frame of a long burst (where a checkpoint would show up as a hitch).
// Files go to $TMPDIR (default /tmp); run it on the disk the game will use.
#include "engine/prefs/SqlitePrefs.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A fresh directory per benchmark, removed with its contents on destruction. Declare it before the
// store that lives in it: locals are destroyed in reverse order, so the store goes first and its
// directory after it.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "cityloom-prefs-bench-XXXXXX").string();
        // mkdtemp overwrites the trailing X characters in place, which is why the pattern is a
        // mutable string and is read back afterwards as the real path.
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~BenchDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path File() const { return path_ / "save.sqlite3"; }

private:
    fs::path path_;
};

// The game's write pattern: a few dozen keys, the hot ones rewritten all the time.
const std::string kGold60 = "123456789012345678901234567890123456789012345678901234567890";

// Opens a store and fills it with 41 keys, 40 integers and the gold string, so that writes hit a
// populated table. A store that cannot be opened ends the run, since no figure would mean
// anything.
std::unique_ptr<engine::SqlitePrefs> OpenWithGameKeys(const fs::path& file) {
    auto prefs = engine::SqlitePrefs::Open(file);
    if (!prefs) std::abort();
    for (int i = 0; i < 40; ++i)
        prefs->SetInt("Key" + std::to_string(i) + "_Quarrytop", i);
    prefs->SetString("GoldQuarrytop", kGold60);
    return prefs;
}

void BM_SetInt(benchmark::State& state) {
    BenchDir dir;
    auto prefs = OpenWithGameKeys(dir.File());
    // Counts up so that each write carries a value different from the last.
    int v = 0;
    for (auto _ : state)
        prefs->SetInt("DiaCount_Quarrytop", ++v);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

void BM_SetString60Digits(benchmark::State& state) {
    BenchDir dir;
    auto prefs = OpenWithGameKeys(dir.File());
    std::string gold = kGold60;
    for (auto _ : state) {
        // Steps the last of the 60 digits, wrapping from 9 to 0: the string starts with 0 there,
        // so the first write ends in 1 and the tenth in 0 again. The length stays at 60 and two
        // writes in a row never carry the same text.
        gold[59] = static_cast<char>('0' + (gold[59] - '0' + 1) % 10);
        prefs->SetString("GoldQuarrytop", gold);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetString60Digits)->Unit(benchmark::kMicrosecond);

void BM_GetIntCached(benchmark::State& state) {
    BenchDir dir;
    auto prefs = OpenWithGameKeys(dir.File());
    // Written before the loop, so the reads look up a key that exists.
    prefs->SetInt("DiaCount_Quarrytop", 42);
    for (auto _ : state)
        benchmark::DoNotOptimize(prefs->GetInt("DiaCount_Quarrytop"));
}
BENCHMARK(BM_GetIntCached);

// Paired writes: two to four keys committed together, against BM_SetInt's single write.
void BM_Batch(benchmark::State& state) {
    BenchDir dir;
    auto prefs = OpenWithGameKeys(dir.File());
    const int keys = static_cast<int>(state.range(0));
    std::string gold = kGold60;
    int v = 0;
    for (auto _ : state) {
        prefs->BeginBatch();
        prefs->SetInt("DiaCount_Quarrytop", ++v);
        gold[59] = static_cast<char>('0' + v % 10);
        prefs->SetString("GoldQuarrytop", gold);
        if (keys > 2) prefs->SetInt("currentCoolTreeQuarrytop", v % 8);
        if (keys > 3) prefs->SetString("TileListQuarrytop", "3.3.1,0.0.2,1.0.3");
        prefs->EndBatch();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Batch)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_GetString60DigitsCached(benchmark::State& state) {
    BenchDir dir;
    auto prefs = OpenWithGameKeys(dir.File());
    for (auto _ : state)
        benchmark::DoNotOptimize(prefs->GetString("GoldQuarrytop"));
}
BENCHMARK(BM_GetString60DigitsCached);

// Collects single write times in microseconds. Report sorts them in place, so their order in time
// is lost, and it needs at least one sample because back() on an empty vector is undefined. With
// 20,000 samples the 99th percentile is entry 19,800 and the median entry 10,000.
struct Latencies {
    std::vector<double> us;
    void Report(benchmark::State& state) {
        std::sort(us.begin(), us.end());
        state.counters["max_us"] = us.back();
        state.counters["p99_us"] = us[us.size() * 99 / 100];
        state.counters["p50_us"] = us[us.size() / 2];
    }
};

// The game thread's write, timed one by one; alternates int and 60-digit string writes.
template <typename WriteFn> double TimedWrite(int i, WriteFn&& write) {
    // The clock is read right around the call, so storing the sample, which the caller does
    // afterwards, is not part of it. The steady clock cannot jump when the system time is set.
    const auto t0 = Clock::now();
    write(i);
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// The largest the save's WAL has been, sampled as a burst goes on.
struct WalWatch {
    fs::path wal;
    std::uintmax_t max = 0;
    void Sample() {
        std::error_code ec;
        const auto size = fs::file_size(wal, ec);
        if (!ec) max = std::max(max, size);
    }
    void Report(benchmark::State& state) const {
        state.counters["wal_max_mb"] = static_cast<double>(max) / 1e6;
    }
};

// 20,000 writes back to back: the WAL must be checkpointed dozens of times meanwhile.
void BM_WriteBurst20k(benchmark::State& state) {
    constexpr int kWrites = 20'000;
    Latencies lat;
    WalWatch wal;
    for (auto _ : state) {
        state.PauseTiming();
        BenchDir dir;
        auto prefs = OpenWithGameKeys(dir.File());
        wal.wal = dir.File().string() + "-wal";
        std::string gold = kGold60;
        state.ResumeTiming();
        const auto t0 = Clock::now();
        for (int i = 0; i < kWrites; ++i) {
            lat.us.push_back(TimedWrite(i, [&](int n) {
                if (n % 2) {
                    prefs->SetInt("DiaCount_Quarrytop", n);
                } else {
                    gold[59] = static_cast<char>('0' + n % 10);
                    prefs->SetString("GoldQuarrytop", gold);
                }
            }));
            if (i % 64 == 0) wal.Sample();
        }
        state.counters["writes_per_s"] = kWrites / std::chrono::duration<double>(Clock::now() - t0).count();
        state.PauseTiming();
        prefs.reset();
        state.ResumeTiming();
    }
    lat.Report(state);
    wal.Report(state);
}
BENCHMARK(BM_WriteBurst20k)->Unit(benchmark::kMillisecond)->Iterations(1);

// 20,000 batches of 2 to 4 keys back to back, each timed from BeginBatch to EndBatch.
void BM_BatchBurst20k(benchmark::State& state) {
    constexpr int kBatches = 20'000;
    const int keys = static_cast<int>(state.range(0));
    Latencies lat;
    WalWatch wal;
    for (auto _ : state) {
        BenchDir dir;
        auto prefs = OpenWithGameKeys(dir.File());
        wal.wal = dir.File().string() + "-wal";
        std::string gold = kGold60;
        for (int i = 0; i < kBatches; ++i) {
            lat.us.push_back(TimedWrite(i, [&](int n) {
                prefs->BeginBatch();
                prefs->SetInt("DiaCount_Quarrytop", n);
                gold[59] = static_cast<char>('0' + n % 10);
                prefs->SetString("GoldQuarrytop", gold);
                if (keys > 2) prefs->SetInt("currentCoolTreeQuarrytop", n % 8);
                if (keys > 3)
                    prefs->SetString("TileListQuarrytop", "3.3.1,0.0.2,1.0." + std::to_string(n % 60));
                prefs->EndBatch();
            }));
            if (i % 64 == 0) wal.Sample();
        }
    }
    lat.Report(state);
    wal.Report(state);
}
BENCHMARK(BM_BatchBurst20k)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

// The game's own rhythm: 60 writes a second (gold every frame) for the argument's seconds, checkpoints
// included; five runs of a minute.
void BM_Write60PerSecond(benchmark::State& state) {
    const int kWrites = 60 * static_cast<int>(state.range(0));
    Latencies lat;
    for (auto _ : state) {
        BenchDir dir;
        auto prefs = OpenWithGameKeys(dir.File());
        std::string gold = kGold60;
        auto next = Clock::now();
        for (int i = 0; i < kWrites; ++i) {
            next += std::chrono::microseconds(16'667);
            lat.us.push_back(TimedWrite(i, [&](int n) {
                gold[58 - n % 30] = static_cast<char>('0' + n % 10);
                prefs->SetString("GoldQuarrytop", gold);
                if (n % 60 == 0) prefs->SetInt("DiaCount_Quarrytop", n);
            }));
            std::this_thread::sleep_until(next);
        }
    }
    lat.Report(state);
}
BENCHMARK(BM_Write60PerSecond)->Arg(60)->Repetitions(5)->Unit(benchmark::kMillisecond)->Iterations(1);

// As the game runs: frame commits on, 60 frames a second for 20 s, each frame writing gold and now and
// then a layout with its count and a stock (a purchase), then committed at the frame's end. Timed per
// frame, writes and commit together; the lock and the retry queue are in place as in play.
void BM_Frame60PerSecond(benchmark::State& state) {
    constexpr int kFrames = 60 * 20;
    Latencies lat;
    for (auto _ : state) {
        BenchDir dir;
        auto prefs = OpenWithGameKeys(dir.File());
        prefs->SetFrameCommits(true);
        std::string gold = kGold60;
        auto next = Clock::now();
        for (int i = 0; i < kFrames; ++i) {
            next += std::chrono::microseconds(16'667);
            lat.us.push_back(TimedWrite(i, [&](int n) {
                gold[58 - n % 30] = static_cast<char>('0' + n % 10);
                prefs->SetString("GoldQuarrytop", gold);
                if (n % 20 == 0) {
                    prefs->BeginBatch();
                    prefs->SetInt("currentCoolTreeQuarrytop", n % 8);
                    prefs->SetString("TileListQuarrytop", "3.3.1,0.0.2,1.0." + std::to_string(n % 60));
                    prefs->SetInt("ObjChildCountQuarrytop", 3);
                    prefs->EndBatch();
                }
                prefs->CommitFrame();
            }));
            std::this_thread::sleep_until(next);
        }
    }
    lat.Report(state);
}
BENCHMARK(BM_Frame60PerSecond)->Unit(benchmark::kMillisecond)->Iterations(1);

// For comparison: the same bursts through plain SQLite (WAL, synchronous=NORMAL, its automatic
// checkpoint left on); argument 1 is a single upsert, 2 to 4 the keys of one transaction.
void BM_PlainSqliteBurst20k(benchmark::State& state) {
    constexpr int kWrites = 20'000;
    const int keys = static_cast<int>(state.range(0));
    Latencies lat;
    WalWatch wal;
    for (auto _ : state) {
        BenchDir dir;
        wal.wal = dir.File().string() + "-wal";
        sqlite3* db = nullptr;
        sqlite3_open(dir.File().c_str(), &db);
        sqlite3_exec(
            db,
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; CREATE TABLE prefs(key TEXT PRIMARY KEY "
            "NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
            nullptr, nullptr, nullptr);
        sqlite3_stmt* up = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO prefs VALUES (?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET type = "
                           "excluded.type, value = excluded.value",
                           -1, &up, nullptr);
        auto upsert = [&](const char* key, int type, const std::string& text) {
            sqlite3_bind_text(up, 1, key, -1, SQLITE_STATIC);
            sqlite3_bind_int(up, 2, type);
            sqlite3_bind_text(up, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            sqlite3_step(up);
            sqlite3_reset(up);
        };
        std::string gold = kGold60;
        for (int i = 0; i < kWrites; ++i) {
            lat.us.push_back(TimedWrite(i, [&](int n) {
                gold[59] = static_cast<char>('0' + n % 10);
                if (keys == 1) {
                    upsert("GoldQuarrytop", 3, gold);
                    return;
                }
                sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
                upsert("DiaCount_Quarrytop", 1, std::to_string(n));
                upsert("GoldQuarrytop", 3, gold);
                if (keys > 2) upsert("currentCoolTreeQuarrytop", 1, std::to_string(n % 8));
                if (keys > 3) upsert("TileListQuarrytop", 3, "3.3.1,0.0.2,1.0." + std::to_string(n % 60));
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            }));
            if (i % 64 == 0) wal.Sample();
        }
        sqlite3_finalize(up);
        sqlite3_close(db);
    }
    lat.Report(state);
    wal.Report(state);
}
BENCHMARK(BM_PlainSqliteBurst20k)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
