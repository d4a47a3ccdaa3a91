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

template <typename Store> class PrefsContract : public ::testing::Test {
protected:
    void SetUp() override {
        prefs = Store::Make(dir.Path());
        ASSERT_TRUE(prefs);
    }
    // Declared before prefs because members are destroyed in reverse order: the store closes
    // first, and only then is its folder deleted.
    TempDir dir;
    std::unique_ptr<engine::Prefs> prefs;
};

struct StoreNames {
    template <typename T> static std::string GetName(int) {
        // Puts readable names in the test output instead of type indexes. Everything that is not
        // MemoryStore is called Sqlite, so a third store would need a branch of its own.
        return std::is_same_v<T, MemoryStore> ? "Memory" : "Sqlite";
    }
};
using Stores = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(PrefsContract, Stores, StoreNames);

TYPED_TEST(PrefsContract, GivesBackEveryValueWithTheTypeItWasSetWith) {
    // All samples are stored before the first is checked, so a write that disturbs another key's
    // value is caught as well.
    for (const Sample& s : Samples())
        Store(*this->prefs, s);
    for (const Sample& s : Samples())
        ExpectHolds(*this->prefs, s);
}

TYPED_TEST(PrefsContract, AbsentKeysGiveTheCallersDefault) {
    engine::Prefs& p = *this->prefs;
    EXPECT_EQ(p.GetInt("maxAllTreeQuarrytop", 5), 5);
    EXPECT_EQ(p.GetFloat("cool_DownTimeQuarrytop", 15.0f), 15.0f);
    EXPECT_EQ(p.GetString("GoldPerClickQuarrytop", "1"), "1");
    // With no default argument the fallback is 0 for an int and the empty string for text.
    EXPECT_EQ(p.GetInt("maxAllTreeQuarrytop"), 0);
    EXPECT_EQ(p.GetString("GoldPerClickQuarrytop"), "");
    // The reads above passed defaults, and none of them may have created the key.
    EXPECT_FALSE(p.HasKey("maxAllTreeQuarrytop"));
    EXPECT_EQ(p.TypeOf("maxAllTreeQuarrytop"), std::nullopt);
    p.DeleteKey("maxAllTreeQuarrytop"); // deleting what is not there is harmless
    EXPECT_FALSE(p.HasKey("maxAllTreeQuarrytop"));
}

TYPED_TEST(PrefsContract, WrongTypedReadGivesTheDefaultAndLogsOncePerKey) {
    engine::Prefs& p = *this->prefs;
    p.SetString("GoldQuarrytop", "123");
    p.SetInt("DiaCount_Quarrytop", 40);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(p.GetInt("GoldQuarrytop", 7), 7);
    EXPECT_EQ(p.GetFloat("GoldQuarrytop", 2.5f), 2.5f);
    // The third bad read of the same key, after one as int and one as float. Together they may log
    // one line, so the limit counts keys, not reads or requested types.
    EXPECT_EQ(p.GetInt("GoldQuarrytop", 8), 8);
    EXPECT_EQ(p.GetString("DiaCount_Quarrytop", "none"), "none");
    EXPECT_EQ(p.GetFloat("DiaCount_Quarrytop", 1.0f), 1.0f);
    const std::string log = ::testing::internal::GetCapturedStderr();

    // Counts lines, not occurrences: a line naming the key twice still adds 1. Neither key is
    // contained in the other, so the two counts cannot mix.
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

TYPED_TEST(PrefsContract, SettingAnotherTypeReplacesValueAndType) {
    engine::Prefs& p = *this->prefs;
    p.SetInt("TreeLvDia_Quarrytop", 3);
    p.SetString("TreeLvDia_Quarrytop", "three");
    EXPECT_EQ(p.TypeOf("TreeLvDia_Quarrytop"), PrefType::String);
    // The default of -1 tells a proper type mismatch apart from a leftover of the old value, which
    // would read as 3.
    EXPECT_EQ(p.GetInt("TreeLvDia_Quarrytop", -1), -1);
    EXPECT_EQ(p.GetString("TreeLvDia_Quarrytop"), "three");
    p.SetFloat("TreeLvDia_Quarrytop", 3.5f);
    EXPECT_EQ(p.TypeOf("TreeLvDia_Quarrytop"), PrefType::Float);
    EXPECT_EQ(p.GetFloat("TreeLvDia_Quarrytop"), 3.5f);
}

TYPED_TEST(PrefsContract, DeleteKeyRemovesOneKeyAndDeleteAllRemovesEveryKey) {
    engine::Prefs& p = *this->prefs;
    for (const Sample& s : Samples())
        Store(p, s);
    // This key and int.max both come from Samples(), so the checks below see one key gone and
    // another kept.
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
