// The player's copies of a save: the export text, snapshots and their rotation, restore and import.
#include "engine/prefs/SaveCopy.h"
#include "TestFiles.h"
#include "engine/prefs/SaveSnapshots.h"
#include "engine/prefs/SaveText.h"
#include "engine/prefs/SaveTransfer.h"
#include "engine/prefs/SqlitePrefs.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <map>

namespace prefs_test {
namespace {

using engine::SaveCopy;
using engine::SaveSnapshots;
using engine::SaveText;
using engine::SaveTransfer;
using engine::SqlitePrefs;

std::vector<SaveText::Entry> AwkwardEntries() {
    std::vector<SaveText::Entry> entries;
    for (const Sample& s : Samples())
        entries.push_back({s.key, s.value});
    return entries;
}

TEST(SaveText, EveryAwkwardValueRoundTrips) {
    const std::vector<SaveText::Entry> entries = AwkwardEntries();
    const std::string text = SaveText::Write(entries, 1);
    std::string error;
    const auto parsed = SaveText::Read(text, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->saveFormat, 1);
    ASSERT_EQ(parsed->entries.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& want = entries[i];
        const auto& got = parsed->entries[i];
        EXPECT_EQ(got.key, want.key);
        const float* wf = std::get_if<float>(&want.value);
        const float* gf = std::get_if<float>(&got.value);
        if (wf && gf) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(*gf) == std::bit_cast<std::uint32_t>(*wf) ||
                          (std::isnan(*gf) && std::isnan(*wf)),
                      true)
                << want.key;
        } else {
            EXPECT_EQ(got.value, want.value) << want.key;
        }
    }
    // One entry per line whatever the bytes: 3 header lines, the entries, the checksum.
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), entries.size() + 4);
}

struct Refusal {
    const char* name;
    std::function<std::string(std::string)> damage;
    const char* reason;
};

TEST(SaveText, RefusesForeignNewerAndDamagedTexts) {
    const std::string good = SaveText::Write({{"GoldQuarrytop", std::string("12345")}, {"Dia", 40}}, 1);
    const Refusal cases[] = {
        {"empty", [](std::string) { return std::string(); }, "not a Cityloom save export"},
        {"foreign", [](std::string) { return std::string("root:x:0:0:root:/root:/bin/bash\n"); },
         "not a Cityloom save export"},
        {"newer", [](std::string t) { return t.replace(t.find(" 1\n"), 3, " 2\n"); }, "newer Cityloom"},
        {"one byte changed", [](std::string t) { return t.replace(t.find("12345"), 5, "92345"); },
         "checksum does not match"},
        {"cut short", [](std::string t) { return t.substr(0, t.size() / 2); }, "checksum line is missing"},
        {"line ends changed",
         [](std::string t) {
             for (std::size_t p = 0; (p = t.find('\n', p)) != std::string::npos; p += 2)
                 t.insert(p, "\r");
             return t;
         },
         "checksum"},
        {"duplicate key (a valid sum)",
         [](std::string) {
             return SaveText::Write({{"Dia", 1}, {"Dia", 2}}, 1);
         },
         "comes twice"},
    };
    for (const Refusal& c : cases) {
        std::string error;
        EXPECT_FALSE(SaveText::Read(c.damage(good), error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

// A store at `file` holding the awkward samples.
std::unique_ptr<SqlitePrefs> StoreWithSamples(const fs::path& file) {
    auto prefs = SqlitePrefs::Open(file);
    for (const Sample& s : Samples())
        Store(*prefs, s);
    return prefs;
}

TEST(SaveSnapshots, RestoreBringsBackTheValuesOfTheMoment) {
    TempDir dir;
    const fs::path save = dir.Path() / "save.sqlite3";
    auto prefs = StoreWithSamples(save);
    const SaveSnapshots shelf(save);
    std::string error;
    const auto snap = shelf.Take(*prefs, "start", error);
    ASSERT_TRUE(snap) << error;

    // The snapshot is a plain, self-contained file that any later write leaves alone.
    prefs->SetString("ChangedLater", "999");
    prefs->DeleteKey(Samples().front().key);
    prefs->SetInt("AddedLater", 7);
    EXPECT_FALSE(fs::exists(fs::path(snap->file) += "-wal"));
    EXPECT_EQ(QueryText(snap->file, "PRAGMA journal_mode"), "delete");
    EXPECT_TRUE(SaveSnapshots::CheckSum(*snap, error)) << error;

    ASSERT_TRUE(SaveCopy::ReplaceContents(*prefs, snap->file, error)) << error;
    for (const Sample& s : Samples())
        ExpectHolds(*prefs, s);
    EXPECT_FALSE(prefs->HasKey("AddedLater"));
    EXPECT_FALSE(prefs->HasKey("ChangedLater"));

    // Still a working save after a reopen.
    prefs.reset();
    prefs = SqlitePrefs::Open(save);
    ASSERT_TRUE(prefs);
    for (const Sample& s : Samples())
        ExpectHolds(*prefs, s);

    // Once its bytes change it fails its checksum, as a changed export does: a value changed in place
    // leaves an intact SQLite file, so only the sum tells.
    ASSERT_TRUE(SaveSnapshots::CheckSum(*shelf.Find(snap->number), error)) << error;
    ASSERT_EQ(ExecSql(snap->file, "UPDATE prefs SET value = 'forged' WHERE type = 3"), "");
    ASSERT_EQ(QueryText(snap->file, "PRAGMA integrity_check"), "ok");
    EXPECT_FALSE(SaveSnapshots::CheckSum(*shelf.Find(snap->number), error));
    EXPECT_NE(error.find("checksum does not match"), std::string::npos) << error;
}

TEST(SaveSnapshots, KeepsTheNewestTenNewestFirst) {
    TempDir dir;
    const fs::path save = dir.Path() / "save.sqlite3";
    auto prefs = SqlitePrefs::Open(save);
    // Another save's snapshots in the same folder are not ours to count or prune.
    auto other = SqlitePrefs::Open(dir.Path() / "other.sqlite3");
    std::string error;
    ASSERT_TRUE(SaveSnapshots(dir.Path() / "other.sqlite3").Take(*other, "start", error)) << error;

    const SaveSnapshots shelf(save);
    for (int i = 0; i < 13; ++i) {
        prefs->SetInt("n", i);
        ASSERT_TRUE(shelf.Take(*prefs, i % 2 ? "hourly" : "start", error)) << error;
        shelf.Prune();
    }
    const auto all = shelf.List();
    ASSERT_EQ(all.size(), SaveSnapshots::kKept);
    EXPECT_EQ(QueryText(all.front().file, "SELECT value FROM prefs WHERE key = 'n'"), "12");
    EXPECT_EQ(QueryText(all.back().file, "SELECT value FROM prefs WHERE key = 'n'"), "3");
    EXPECT_EQ(all.front().reason, "start");
    EXPECT_EQ(all[1].reason, "hourly");
    EXPECT_EQ(SaveSnapshots(dir.Path() / "other.sqlite3").List().size(), 1u);
}

// `--restore N` twice brings back the same file: a number stays with its snapshot while newer ones
// are taken and the oldest pruned; an earlier build's unnumbered snapshots keep theirs too.
TEST(SaveSnapshots, NumbersStayWithTheirSnapshots) {
    TempDir dir;
    const fs::path save = dir.Path() / "save.sqlite3";
    auto prefs = SqlitePrefs::Open(save);
    const SaveSnapshots shelf(save);
    std::string error;
    // Two of an earlier build: no number, no sum in the name.
    for (const char* old :
         {"save-20261201-100000-000-start.sqlite3", "save-20261202-100000-000-hourly.sqlite3"}) {
        prefs->SetString("from", old);
        auto taken = shelf.Take(*prefs, "start", error);
        ASSERT_TRUE(taken) << error;
        fs::rename(taken->file, shelf.Dir() / old);
    }
    auto numbers = [&] {
        std::vector<int> out;
        for (const auto& s : shelf.List())
            out.push_back(s.number);
        return out;
    };
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2}));
    const fs::path oldNewest = shelf.Find(1)->file;
    EXPECT_FALSE(shelf.Find(1)->crc);

    std::map<int, fs::path> seen;
    for (int i = 0; i < 12; ++i) {
        prefs->SetInt("n", i);
        auto taken = shelf.Take(*prefs, "restore", error);
        ASSERT_TRUE(taken) << error;
        EXPECT_EQ(taken->number, 3 + i);
        seen[taken->number] = taken->file;
        shelf.Prune();
        for (const auto& s : shelf.List()) {
            if (s.crc) {
                EXPECT_EQ(s.file, seen[s.number]) << s.number;
            }
        }
        if (i < 7) { // until the old ones are pruned
            EXPECT_EQ(shelf.Find(1)->file, oldNewest) << i;
        }
    }
    EXPECT_EQ(numbers(), (std::vector<int>{14, 13, 12, 11, 10, 9, 8, 7, 6, 5}));
    EXPECT_FALSE(shelf.Find(1));
    EXPECT_EQ(QueryText(shelf.Find(9)->file, "SELECT value FROM prefs WHERE key = 'n'"), "6");
}

TEST(SaveSnapshots, ARefusedSourceLeavesTheStoreAsItWas) {
    TempDir dir;
    const fs::path save = dir.Path() / "save.sqlite3";
    auto prefs = StoreWithSamples(save);
    prefs->Flush();
    const std::string before = ReadBytes(save);

    const fs::path foreign = dir.Path() / "foreign.sqlite3";
    ExecSql(foreign, "CREATE TABLE t(x); INSERT INTO t VALUES (1)");
    const fs::path garbage = dir.Path() / "garbage.sqlite3";
    WriteBytes(garbage, RandomBytes(8192, 5));
    for (const fs::path& source : {foreign, garbage, dir.Path() / "missing.sqlite3"}) {
        std::string error;
        EXPECT_FALSE(SaveCopy::ReplaceContents(*prefs, source, error)) << source;
        EXPECT_FALSE(error.empty());
    }
    for (const Sample& s : Samples())
        ExpectHolds(*prefs, s);
    prefs->Flush();
    EXPECT_EQ(ReadBytes(save), before);
}

TEST(SaveTransfer, ExportImportCarriesEveryValueToAnotherSave) {
    TempDir dir;
    auto from = StoreWithSamples(dir.Path() / "a" / "save.sqlite3");
    const fs::path text = dir.Path() / "save.txt";
    std::string error;
    ASSERT_TRUE(SaveTransfer::Export(*from, text, error)) << error;

    auto to = SqlitePrefs::Open(dir.Path() / "b" / "save.sqlite3");
    to->SetString("OnlyHere", "gone after the import");
    const auto parsed = SaveTransfer::Read(text, error);
    ASSERT_TRUE(parsed) << error;
    ASSERT_TRUE(SaveTransfer::Import(*to, *parsed, error)) << error;
    EXPECT_FALSE(to->HasKey("OnlyHere"));
    for (const Sample& s : Samples())
        ExpectHolds(*to, s);
    // Nothing of the staging file stays behind.
    for (const auto& [name, bytes] : Snapshot(dir.Path() / "b"))
        EXPECT_EQ(name.find("import"), std::string::npos) << name;
}

} // namespace
} // namespace prefs_test

namespace prefs_test {
namespace {

// What a killed import leaves (the staging store with its WAL, SHM and lock) goes at the next start,
// but only under its mark: a save of that name that is not ours, and the real save, stay.
TEST(SaveTransfer, LeftoversOfACutShortImportAreRemovedOnlyWhenOurs) {
    TempDir dir;
    const fs::path save = dir.Path() / "save.sqlite3";
    const fs::path staging = dir.Path() / "save.sqlite3.import";
    auto prefs = StoreWithSamples(save);
    const std::string names[] = {"save.sqlite3.import", "save.sqlite3.import-wal", "save.sqlite3.import-shm",
                                 "save.sqlite3.import.lock"};
    auto leave = [&] {
        for (const std::string& name : names)
            WriteBytes(dir.Path() / name, RandomBytes(512, 3));
    };
    auto left = [&] {
        int n = 0;
        for (const auto& [name, bytes] : Snapshot(dir.Path()))
            n += name.find(".import") != std::string::npos;
        return n;
    };

    leave(); // without the mark: someone's own file, never removed
    EXPECT_FALSE(SaveTransfer::RemoveLeftovers(*prefs));
    EXPECT_EQ(left(), 4);
    const auto parsed = SaveText::Parsed{1, {{"Dia", 5}}};
    std::string error;
    EXPECT_FALSE(SaveTransfer::Import(*prefs, parsed, error));
    EXPECT_NE(error.find("in the way"), std::string::npos) << error;
    EXPECT_EQ(left(), 4);

    WriteBytes(dir.Path() / "save.sqlite3.import-ours", "x");
    EXPECT_TRUE(SaveTransfer::RemoveLeftovers(*prefs));
    EXPECT_EQ(left(), 0);

    // A link of the staging name to the save goes; the save it leads to stays whole.
    fs::create_symlink(save, staging);
    WriteBytes(dir.Path() / "save.sqlite3.import-ours", "x");
    EXPECT_TRUE(SaveTransfer::RemoveLeftovers(*prefs));
    EXPECT_EQ(left(), 0);
    prefs.reset();
    prefs = SqlitePrefs::Open(save);
    ASSERT_TRUE(prefs);
    for (const Sample& s : Samples())
        ExpectHolds(*prefs, s);

    // An import leaves nothing either way.
    ASSERT_TRUE(SaveTransfer::Import(*prefs, parsed, error)) << error;
    EXPECT_EQ(prefs->GetInt("Dia"), 5);
    EXPECT_EQ(left(), 0);
}

// An export with far more keys than any save is refused before any of it is stored.
TEST(SaveText, RefusesMoreEntriesThanAnySaveHolds) {
    std::vector<SaveText::Entry> many;
    for (std::size_t i = 0; i <= SaveText::kMaxEntries; ++i)
        many.push_back({"k" + std::to_string(i), static_cast<int>(i)});
    std::string error;
    EXPECT_FALSE(SaveText::Read(SaveText::Write(many, 1), error));
    EXPECT_NE(error.find("far more than any save"), std::string::npos) << error;
    many.pop_back();
    EXPECT_TRUE(SaveText::Read(SaveText::Write(many, 1), error)) << error;

    // More lines than the count announces (a valid sum) are refused, not cut off.
    std::string text = SaveText::Write({{"a", 1}, {"b", 2}}, 1);
    text.replace(text.find("entries 2"), 9, "entries 1");
    text.erase(text.rfind("crc32 "));
    text +=
        fmt::format("crc32 {:08x}\n", crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(text.data()),
                                            static_cast<uInt>(text.size())));
    EXPECT_FALSE(SaveText::Read(text, error));
    EXPECT_NE(error.find("announces 1 entries and holds more"), std::string::npos) << error;
}

} // namespace
} // namespace prefs_test
