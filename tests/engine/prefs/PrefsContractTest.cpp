// What every Prefs must do, checked on both stores.
#include "TestFiles.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/SqlitePrefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>

namespace prefs_test {
namespace {

using engine::PrefType;

// The two store types share a static Make with the same signature, so the fixture can build either
// one without knowing which it has. This one ignores the folder.
struct MemoryStore {
    static std::unique_ptr<engine::Prefs> Make(const fs::path&) {
        return std::make_unique<engine::MemoryPrefs>();
    }
};
struct SqliteStore {
    // Open can return null, which the assertion in SetUp turns into a failed test before any body
    // uses the pointer.
    static std::unique_ptr<engine::Prefs> Make(const fs::path& dir) {
        return engine::SqlitePrefs::Open(dir / "save.sqlite3");
    }
};

// One of the two stores, made fresh in a test's own folder.
struct StoreCase {
    const char* name;
    std::unique_ptr<engine::Prefs> (*make)(const fs::path& dir);
};

class PrefsContract : public ::testing::TestWithParam<StoreCase> {
protected:
    void SetUp() override {
        prefs = GetParam().make(dir.Path());
        ASSERT_TRUE(prefs);
    }
    TempDir dir;
    std::unique_ptr<engine::Prefs> prefs;
};

INSTANTIATE_TEST_SUITE_P(Stores, PrefsContract,
                         ::testing::Values(StoreCase{"Memory", &MemoryStore::Make},
                                           StoreCase{"Sqlite", &SqliteStore::Make}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_P(PrefsContract, GivesBackEveryValueWithTheTypeItWasSetWith) {
    for (const Sample& s : Samples())
        Store(*prefs, s);
    for (const Sample& s : Samples())
        ExpectHolds(*prefs, s);
}

TEST_P(PrefsContract, AbsentKeysGiveTheCallersDefault) {
    engine::Prefs& p = *prefs;
    EXPECT_EQ(p.GetInt("maxAllTreeQuarrytop", 5), 5);
    EXPECT_EQ(p.GetFloat("cool_DownTimeQuarrytop", 15.0f), 15.0f);
    EXPECT_EQ(p.GetString("GoldPerClickQuarrytop", "1"), "1");
    EXPECT_EQ(p.GetInt("maxAllTreeQuarrytop"), 0);
    EXPECT_EQ(p.GetString("GoldPerClickQuarrytop"), "");
    EXPECT_FALSE(p.HasKey("maxAllTreeQuarrytop"));
    EXPECT_EQ(p.TypeOf("maxAllTreeQuarrytop"), std::nullopt);
    p.DeleteKey("maxAllTreeQuarrytop"); // deleting what is not there is harmless
    EXPECT_FALSE(p.HasKey("maxAllTreeQuarrytop"));
}

TEST_P(PrefsContract, WrongTypedReadGivesTheDefaultAndLogsOncePerKey) {
    engine::Prefs& p = *prefs;
    p.SetString("GoldQuarrytop", "123");
    p.SetInt("DiaCount_Quarrytop", 40);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(p.GetInt("GoldQuarrytop", 7), 7);
    EXPECT_EQ(p.GetFloat("GoldQuarrytop", 2.5f), 2.5f);
    EXPECT_EQ(p.GetInt("GoldQuarrytop", 8), 8);
    EXPECT_EQ(p.GetString("DiaCount_Quarrytop", "none"), "none");
    EXPECT_EQ(p.GetFloat("DiaCount_Quarrytop", 1.0f), 1.0f);
    const std::string log = ::testing::internal::GetCapturedStderr();

    auto linesWith = [&log](const std::string& word) {
        int n = 0;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);)
            n += line.find(word) != std::string::npos;
        return n;
    };
    EXPECT_EQ(linesWith("GoldQuarrytop"), 1) << log;
    EXPECT_EQ(linesWith("DiaCount_Quarrytop"), 1) << log;
    // The stored values are untouched by the bad reads.
    EXPECT_EQ(p.GetString("GoldQuarrytop"), "123");
    EXPECT_EQ(p.GetInt("DiaCount_Quarrytop"), 40);
}

TEST_P(PrefsContract, SettingAnotherTypeReplacesValueAndType) {
    engine::Prefs& p = *prefs;
    p.SetInt("TreeLvDia_Quarrytop", 3);
    p.SetString("TreeLvDia_Quarrytop", "three");
    EXPECT_EQ(p.TypeOf("TreeLvDia_Quarrytop"), PrefType::String);
    EXPECT_EQ(p.GetInt("TreeLvDia_Quarrytop", -1), -1);
    EXPECT_EQ(p.GetString("TreeLvDia_Quarrytop"), "three");
    p.SetFloat("TreeLvDia_Quarrytop", 3.5f);
    EXPECT_EQ(p.TypeOf("TreeLvDia_Quarrytop"), PrefType::Float);
    EXPECT_EQ(p.GetFloat("TreeLvDia_Quarrytop"), 3.5f);
}

TEST_P(PrefsContract, DeleteKeyRemovesOneKeyAndDeleteAllRemovesEveryKey) {
    engine::Prefs& p = *prefs;
    for (const Sample& s : Samples())
        Store(p, s);
    p.DeleteKey("GoldQuarrytop");
    EXPECT_FALSE(p.HasKey("GoldQuarrytop"));
    EXPECT_EQ(p.GetString("GoldQuarrytop", "0"), "0");
    EXPECT_EQ(p.TypeOf("GoldQuarrytop"), std::nullopt);
    EXPECT_EQ(p.GetInt("int.max"), INT_MAX);

    p.DeleteAll();
    for (const Sample& s : Samples())
        EXPECT_FALSE(p.HasKey(s.key)) << s.key;
    p.SetInt("int.max", 1); // still usable afterwards
    EXPECT_EQ(p.GetInt("int.max"), 1);
}

} // namespace
} // namespace prefs_test
