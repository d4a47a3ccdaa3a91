// The two table loaders: what a usable table gives, and the one-line stop for every unusable one.
#include "shop/BuildingTableLoad.h"
#include "shop/CSVReader.h"
#include "shop/RandomTableLoad.h"

#include "engine/AssetError.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// A scene whose assets folder is a temporary one holding only the tables a test writes.
class TableFixture : public testing::Test {
protected:
    // mkdtemp writes the final folder name over the X characters, so pattern must be a writable
    // string and holds the real path afterwards. The resource root is shared by the whole process;
    // the old one is remembered because the shipped tables are loaded from it.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "cityloom-tables-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        oldRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(dir_);
    }
    // The scene goes before the root is put back and its folder is deleted. The error_code form of
    // remove_all keeps a failed deletion from throwing out of the teardown.
    void TearDown() override {
        scene_.reset();
        engine::Resources::SetRoot(oldRoot_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Binary mode keeps line ends as the test wrote them, which matters for the tables with CR LF.
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // loader opens it.
    void WriteTable(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / (name + ".csv"), std::ios::binary) << text;
    }

    // Builds a scene with one loader of `length` rows; FinishBuild wakes it, so a bad table throws here.
    template <typename T> T* Load(int length) {
        // The fixture owns the scene, so the loader pointer returned below is valid only until the
        // next Load or the teardown.
        scene_ = std::make_unique<engine::Scene>("T");
        scene_->BeginBuild();
        auto* loader = scene_->CreateObject("Tables").AddComponent<T>();
        // Must be set before FinishBuild, because the loader checks the number of rows when it
        // wakes there.
        loader->tableLength = length;
        scene_->FinishBuild();
        return loader;
    }

    // Turns the expected stop into a text that can be compared. Only AssetError is caught, so an
    // exception of another type fails the test. The text returned after a normal load contains no
    // asset name and thus fails the message checks as well.
    template <typename T> std::string LoadError(int length) {
        try {
            Load<T>(length);
        } catch (const engine::AssetError& e) {
            return e.what();
        }
        return "(loaded without an error)";
    }

    std::unique_ptr<engine::Scene> scene_;

private:
    fs::path dir_;
    fs::path oldRoot_;
};

TEST_F(TableFixture, BuildingTableFillsBothArrays) {
    // Columns are found by name, in any order and among others.
    WriteTable("BuildingTable", "goldbuy,level,goldper,note\n60,1,1,first\n180,2,3,\n"
                                "960,3,123456789012345678901234567890123,\"big, very\"\n");
    // The third income has 33 digits, too many for a 64-bit integer, and has to come through
    // unchanged as text. The quoted comma in the note must not shift the columns, and the empty
    // note in the second row does no harm because the loader doesn't need that column.
    auto* table = Load<BuildingTableLoad>(3);
    EXPECT_EQ(table->data.size(), 3u);
    EXPECT_EQ(table->_goldpersec, (std::vector<std::string>{"1", "3", "123456789012345678901234567890123"}));
    EXPECT_EQ(table->_goldbuy, (std::vector<std::string>{"60", "180", "960"}));
}

// The values sit on the edges of what is accepted: levels 1 and 60, min equal to max, a price and
// a reward of 0, and the largest 32-bit reward. "-0" is accepted and read as 0, although negative
// numbers are refused.
TEST_F(TableFixture, RandomTableFillsAllArrays) {
    WriteTable("RandomTable",
               "level,min,max,usedia,reward\r\n1,1,1,0,5\r\n2,1,2,10,0\r\n3,60,60,-0,2147483647\r\n");
    auto* table = Load<RandomTableLoad>(3);
    EXPECT_EQ(table->_min, (std::vector<int>{1, 1, 60}));
    EXPECT_EQ(table->_max, (std::vector<int>{1, 2, 60}));
    EXPECT_EQ(table->_usedia, (std::vector<int>{0, 10, 0}));
    EXPECT_EQ(table->_reward, (std::vector<int>{5, 0, 2147483647}));
}

// Start hands income k to building-list row k, and to special row j right after row 5 + 3j.
TEST_F(TableFixture, StartHandsIncomesToTheRowsInOrder) {
    std::string text = "level,goldper,goldbuy\n";
    // The last special row follows row 32, so 34 rows leave one more, row 33, to show that no
    // further special call comes. Each income is 1000 + k and therefore shows which table row a
    // call was given.
    for (int k = 0; k < 34; ++k)
        text += std::to_string(k + 1) + "," + std::to_string(1000 + k) + ",1\n";
    WriteTable("BuildingTable", text);
    auto* table = Load<BuildingTableLoad>(34);
    std::vector<std::string> calls;
    // Both callbacks write to one list, so their order relative to each other is checked too. They
    // can be set after Load, because waking only reads the table and the incomes are handed out in
    // the Tick below.
    table->itemRowCSVStart = [&](int k, const std::string& s) {
        calls.push_back("item" + std::to_string(k) + "=" + s);
    };
    table->specialRowCSVStart = [&](int j, const std::string& s) {
        calls.push_back("special" + std::to_string(j) + "=" + s);
    };
    scene_->Tick();

    std::vector<std::string> expected;
    // These are 5 + 3j for j from 0 to 9. For row 5 the expected calls are item5=1005 and then
    // special0=1005, before item6=1006.
    const std::vector<int> specialAfter = {5, 8, 11, 14, 17, 20, 23, 26, 29, 32};
    for (int k = 0; k < 34; ++k) {
        expected.push_back("item" + std::to_string(k) + "=" + std::to_string(1000 + k));
        for (std::size_t j = 0; j < specialAfter.size(); ++j)
            if (specialAfter[j] == k)
                expected.push_back("special" + std::to_string(j) + "=" + std::to_string(1000 + k));
    }
    EXPECT_EQ(calls, expected);
}

enum class Which { Building, Random };

// mentions lists parts that must appear in the message, in whatever order; the asset name is
// checked separately for each case.
struct BadTable {
    const char* name;
    Which which;
    std::optional<std::string> text; // none: the asset is missing
    std::vector<std::string> mentions;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadTable& c, std::ostream* os) {
    *os << c.name;
}

// Joins the temporary folder with the case list, so each case gets a new folder and a missing
// asset is tested simply by writing no file.
class UnusableTable : public TableFixture, public testing::WithParamInterface<BadTable> {};

TEST_P(UnusableTable, StopsWithOneMessageNamingRowAndColumn) {
    const BadTable& c = GetParam();
    const char* asset = c.which == Which::Building ? "BuildingTable" : "RandomTable";
    if (c.text) WriteTable(asset, *c.text);
    // Both loaders are told to expect three rows, which is what makes two rows too few and four
    // too many.
    std::string message =
        c.which == Which::Building ? LoadError<BuildingTableLoad>(3) : LoadError<RandomTableLoad>(3);
    EXPECT_THAT(message, HasSubstr(std::string(asset) + ": "));
    for (const auto& m : c.mentions)
        EXPECT_THAT(message, HasSubstr(m));
    // A message with a line break would no longer be the one-line stop that the loaders promise.
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

std::string B(const char* rows) {
    return std::string("level,goldper,goldbuy\n") + rows;
}
std::string R(const char* rows) {
    return std::string("level,min,max,usedia,reward\n") + rows;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableTable,
    testing::Values(BadTable{"BuildingMissing", Which::Building, std::nullopt, {"text asset missing"}},
                    BadTable{"BuildingShortRow",
                             Which::Building,
                             B("1,1,60\n2,3\n3,16,960\n"),
                             {"data row 2 (line 3)", "column \"goldbuy\"", "missing"}},
                    BadTable{"BuildingNoColumn",
                             Which::Building,
                             "level,goldper\n1,1\n2,3\n3,16\n",
                             {"data row 1 (line 2)", "column \"goldbuy\""}},
                    BadTable{"BuildingNotANumber",
                             Which::Building,
                             B("1,1,60\n2,3,180\n3,12x,960\n"),
                             {"data row 3 (line 4)", "column \"goldper\"", "\"12x\""}},
                    BadTable{"BuildingNegative",
                             Which::Building,
                             B("1,1,60\n2,-3,180\n3,16,960\n"),
                             {"data row 2 (line 3)", "column \"goldper\"", "\"-3\""}},
                    BadTable{"BuildingEmptyCell",
                             Which::Building,
                             B("1,1,60\n2,3,180\n3,,960\n"),
                             {"data row 3 (line 4)", "column \"goldper\""}},
                    BadTable{"BuildingTooFewRows",
                             Which::Building,
                             B("1,1,60\n2,3,180\n"),
                             {"data row 3 is missing", "has 2 data rows", "needs 3"}},
                    BadTable{"BuildingTooManyRows",
                             Which::Building,
                             B("1,1,60\n2,3,180\n3,16,960\n4,133,8000\n"),
                             {"data row 4 (line 5)", "one too many"}},
                    // Rows count data rows, lines count the file: a blank line parts them.
                    BadTable{"BuildingRowAfterBlankLine",
                             Which::Building,
                             B("1,1,60\n\n2,3,1 80\n3,16,960\n"),
                             {"data row 2 (line 4)", "column \"goldbuy\"", "\"1 80\""}},
                    BadTable{"RandomMissing", Which::Random, std::nullopt, {"text asset missing"}},
                    BadTable{"RandomNoColumn",
                             Which::Random,
                             "level,min,max,reward\n1,1,1,5\n2,1,2,5\n3,1,3,5\n",
                             {"data row 1 (line 2)", "column \"usedia\"", "missing"}},
                    BadTable{"RandomNotANumber",
                             Which::Random,
                             R("1,1,1,10,5\n2,1,2,10,lots\n3,1,3,10,5\n"),
                             {"data row 2 (line 3)", "column \"reward\"", "\"lots\""}},
                    BadTable{"RandomPlusSign",
                             Which::Random,
                             R("1,1,1,10,5\n2,1,2,+10,5\n3,1,3,10,5\n"),
                             {"data row 2 (line 3)", "column \"usedia\"", "\"+10\""}},
                    BadTable{"RandomOutOfRange",
                             Which::Random,
                             R("1,1,1,10,5\n2,1,2,2147483648,5\n3,1,3,10,5\n"),
                             {"data row 2 (line 3)", "column \"usedia\"", "32-bit"}},
                    BadTable{"RandomMinAboveMax",
                             Which::Random,
                             R("1,1,1,10,5\n2,1,2,10,5\n3,5,3,10,5\n"),
                             {"data row 3 (line 4)", "column \"min\"", "above max"}},
                    BadTable{"RandomLevelAbove60",
                             Which::Random,
                             R("1,1,1,10,5\n2,1,61,10,5\n3,1,3,10,5\n"),
                             {"data row 2 (line 3)", "column \"max\"", "61"}},
                    BadTable{"RandomLevelZero",
                             Which::Random,
                             R("1,0,1,10,5\n2,1,2,10,5\n3,1,3,10,5\n"),
                             {"data row 1 (line 2)", "column \"min\"", "outside 1 to 60"}},
                    BadTable{"RandomNegativePrice",
                             Which::Random,
                             R("1,1,1,10,5\n2,1,2,-10,5\n3,1,3,10,5\n"),
                             {"data row 2 (line 3)", "column \"usedia\""}},
                    BadTable{"RandomNegativeReward",
                             Which::Random,
                             R("1,1,1,10,5\n2,1,2,10,5\n3,1,3,10,-5\n"),
                             {"data row 3 (line 4)", "column \"reward\""}},
                    BadTable{"RandomTooFewRows", Which::Random, R("1,1,1,10,5\n"), {"data row 2 is missing"}},
                    BadTable{"RandomTooManyRows",
                             Which::Random,
                             R("1,1,1,10,5\n2,1,2,10,5\n3,1,3,10,5\n4,1,3,10,5\n"),
                             {"data row 4 (line 5)", "one too many"}}),
    [](const testing::TestParamInfo<BadTable>& p) { return std::string(p.param.name); });

// A table that never ends: its header, then rows "k,1,60" for ever. Counts the bytes it handed out.
class EndlessTable : public std::streambuf {
public:
    std::size_t served = 0;

protected:
    int_type underflow() override {
        line_ = served == 0 ? "level,goldper,goldbuy\n" : std::to_string(++row_) + ",1,60\n";
        served += line_.size();
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(line_[0]);
    }

private:
    std::string line_;
    int row_ = 0;
};

// The reader stops at the first row past the table's length, however long the file goes on.
TEST(TableRead, StopsAtTheFirstRowPastTheLength) {
    EndlessTable table;
    std::istream in(&table);
    const auto rows = CSVReader::ReadTable(in, "BuildingTable", 60);
    ASSERT_EQ(rows.size(), 61u);
    EXPECT_EQ(rows.back().line, 62);
    EXPECT_LT(table.served, 256u * 1024) << "read far past the 61st row";
}

TEST_F(TableFixture, APictureOrAnEndlessLineIsNotATable) {
    static constexpr char kPngStart[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x02\x1c\0\0\x03\xc0\x08\x06\0\0\0";
    const std::string png(kPngStart, sizeof kPngStart - 1);
    WriteTable("BuildingTable", png + std::string(3000, '\x7f') + "\n1,2\n3,4\n");
    EXPECT_THAT(LoadError<BuildingTableLoad>(60), HasSubstr("BuildingTable: not a table: byte 6 (0x1A)"));
    // Rows of text after the binary bytes do not make it one.
    WriteTable("RandomTable", "level,min,max,usedia,reward\n1,1,1,10,5\n" + png);
    EXPECT_THAT(LoadError<RandomTableLoad>(60), HasSubstr("RandomTable: not a table"));
    // Megabytes of one line without a single row.
    WriteTable("BuildingTable", std::string(5u << 20, '7'));
    EXPECT_THAT(LoadError<BuildingTableLoad>(60), HasSubstr("4 MB read without reaching data row 61"));
}

TEST_F(TableFixture, HostileCellIsCutInTheMessage) {
    // The final x makes the cell invalid; 100,000 nines alone would be a long but proper number.
    WriteTable("BuildingTable", B("1,1,60\n2,3,180\n3,16,") + std::string(100000, '9') + "x\r\n");
    std::string message = LoadError<BuildingTableLoad>(3);
    EXPECT_THAT(message, HasSubstr("data row 3 (line 4), column \"goldbuy\""));
    // The limit leaves room for the row, the column and a short piece of the cell, but not for its
    // 100,001 characters.
    EXPECT_LT(message.size(), 200u);
}

// Income and price strictly rise: compare decimal texts without leading zeros by length, then digits.
bool Less(const std::string& a, const std::string& b) {
    // A plain text comparison would put "8000" before "960", since 8 comes before 9. The length is
    // compared first, so 3 digits rank below 4, and the digits decide only between texts of equal
    // length.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// Doesn't use the fixture, so the tables come from the normal resource root. Neither tableLength
// is set here, so the components' own defaults have to agree with the number of rows in the
// shipped files.
TEST(ShippedTables, LoadWithOneRowPerLevelAndRisingIncome) {
    engine::Scene scene("T");
    scene.BeginBuild();
    auto& object = scene.CreateObject("Tables");
    auto* building = object.AddComponent<BuildingTableLoad>();
    auto* random = object.AddComponent<RandomTableLoad>();
    // Both loaders wake here and check their tables. If one of them throws, the test ends before
    // the arrays are used.
    ASSERT_NO_THROW(scene.FinishBuild());

    // The loop below indexes up to 59, so a wrong size has to stop the test here.
    ASSERT_EQ(building->_goldpersec.size(), 60u);
    ASSERT_EQ(random->_reward.size(), 60u);
    for (std::size_t r = 0; r < 60; ++r) {
        // Less gives the right order only for numbers without leading zeros. This check secures
        // that for the incomes and also rules out an income of 0.
        EXPECT_NE(building->_goldpersec[r][0], '0') << "row " << r + 1;
        // The first row has nothing before it, and r - 1 would wrap around to a huge index because
        // r is unsigned.
        if (r == 0) continue;
        EXPECT_TRUE(Less(building->_goldpersec[r - 1], building->_goldpersec[r])) << "level " << r + 1;
        EXPECT_TRUE(Less(building->_goldbuy[r - 1], building->_goldbuy[r])) << "level " << r + 1;
    }
    // Late levels reach two-letter units (10^81 and above).
    EXPECT_GT(building->_goldpersec[59].size(), 100u);
}

} // namespace
