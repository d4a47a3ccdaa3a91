// The table reader: line and cell splitting, cell cleaning and the rows it keeps or skips.
#include "shop/CSVReader.h"

#include "RegexSplit.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Cells = std::map<std::string, std::string>;

// Copies the cells of each row into an ordered map, so that a whole result can be compared with
// literals by ==. The line number is dropped here, which is why RowsRememberTheirLine checks it
// separately.
std::vector<Cells> Plain(const CSVReader::Rows& rows) {
    std::vector<Cells> out;
    for (const auto& r : rows)
        out.emplace_back(r.cells.begin(), r.cells.end());
    return out;
}

// rows is the complete result, and a column that is absent differs from one that is empty: "1,2"
// under "a,b,c" must have no entry for c, while "1," under "a,b" must have b with an empty text.
struct ParseCase {
    const char* name;
    std::string text;
    std::vector<Cells> rows;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvParse : public testing::TestWithParam<ParseCase> {};

TEST_P(CsvParse, GivesTheseRows) {
    EXPECT_EQ(Plain(CSVReader::Parse(GetParam().text)), GetParam().rows);
}

// A comma splits only when an even number of quotes follows it. In x"y,z"w,v one quote follows the
// first comma, so it stays in the cell; in "1,2 with its quote left open none follows, so it
// splits. The skip test looks at the first cell before trimming: the line ,5 is dropped, but a
// line starting with a pair of quotes is kept with an empty a. In TrimBeforeBackslashRemoval the
// backslash shields the leading quote from trimming, while the last quote stands at the end and
// goes.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvParse,
    testing::Values(ParseCase{"EmptyText", "", {}}, ParseCase{"HeaderOnly", "a,b", {}},
                    ParseCase{"HeaderAndFinalLineBreak", "a,b\r\n", {}},
                    ParseCase{"MixedLineEnds",
                              "a,b\r\n1,2\n3,4\n\r5,6\r7,8\r\n",
                              {{{"a", "1"}, {"b", "2"}},
                               {{"a", "3"}, {"b", "4"}},
                               {{"a", "5"}, {"b", "6"}},
                               {{"a", "7"}, {"b", "8"}}}},
                    // CR CR and LF LF are two line ends with a blank line between, which is skipped.
                    ParseCase{"DoubledLineEnds", "a\r\r1\n\n2", {{{"a", "1"}}, {{"a", "2"}}}},
                    ParseCase{
                        "QuotedCommaStaysInOneCell", "n,v\n\"1,000\",x", {{{"n", "1,000"}, {"v", "x"}}}},
                    ParseCase{"QuotesInsideACell", "n,v\nx\"y,z\"w,v", {{{"n", "x\"y,z\"w"}, {"v", "v"}}}},
                    ParseCase{"UnclosedQuoteSplitsEveryComma", "n,v\n\"1,2", {{{"n", "1"}, {"v", "2"}}}},
                    ParseCase{"AllQuotesTrimmedFromBothEnds", "n\n\"\"\"q\"\"", {{{"n", "q"}}}},
                    ParseCase{"BackslashesRemoved", "n,v\na\\b,\\\\c\\", {{{"n", "ab"}, {"v", "c"}}}},
                    // Trimming comes first, so a quote behind a backslash survives.
                    ParseCase{"TrimBeforeBackslashRemoval", "n\n\\\"5\\\"", {{{"n", "\"5"}}}},
                    ParseCase{"BlankLineSkipped", "a\n1\n\n2\n", {{{"a", "1"}}, {{"a", "2"}}}},
                    ParseCase{"EmptyFirstCellSkipped", "a,b\n,5\n\"\",6", {{{"a", ""}, {"b", "6"}}}},
                    ParseCase{"ShortLineLacksColumns", "a,b,c\n1,2", {{{"a", "1"}, {"b", "2"}}}},
                    ParseCase{"TrailingCommaGivesEmptyCell", "a,b\n1,", {{{"a", "1"}, {"b", ""}}}},
                    ParseCase{"ExtraCellsIgnored", "a\n1,2,3", {{{"a", "1"}}}},
                    ParseCase{"RepeatedColumnKeepsLaterCell", "a,b,a\n1,2,3", {{{"a", "3"}, {"b", "2"}}}},
                    ParseCase{"HeaderNamesUsedAsWritten", "\"a\", b\n1,2", {{{"\"a\"", "1"}, {" b", "2"}}}},
                    ParseCase{"HangulKept", "이름,값\n\"한,글\",1", {{{"이름", "한,글"}, {"값", "1"}}}}),
    [](const testing::TestParamInfo<ParseCase>& p) { return std::string(p.param.name); });

TEST(CsvParse, RowsRememberTheirLine) {
    auto rows = CSVReader::Parse("a\r\n\r\n1\n\r2\r3");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].line, 3);
    EXPECT_EQ(rows[1].line, 4);
    EXPECT_EQ(rows[2].line, 5);
    ASSERT_NE(rows[2].Find("a"), nullptr);
    EXPECT_EQ(*rows[2].Find("a"), "3");
    // A column the header doesn't have gives a null pointer, not an empty cell.
    EXPECT_EQ(rows[2].Find("b"), nullptr);
}

// The hand split must give exactly the pieces of a regex split with the documented patterns.
TEST(CsvSplit, EqualsTheRegexSplit) {
    // Both patterns are taken from the reader's own constants, so changing a constant without
    // changing the hand split makes this test fail.
    const std::regex cellRe(std::string(CSVReader::SPLIT_RE), std::regex::ECMAScript);
    const std::regex lineRe(std::string(CSVReader::LINE_SPLIT_RE), std::regex::ECMAScript);
    std::vector<std::string> samples = {"",
                                        ",",
                                        ",,",
                                        "a",
                                        "a,b",
                                        "\"",
                                        "\"\"",
                                        "\"1,000\",x",
                                        "x\"y,z\"w,v",
                                        "\"a,\"b,c\"",
                                        ",\"",
                                        "a,\"b\"\"c\",d",
                                        "\r",
                                        "\n\r\n",
                                        "a\rb\nc\r\nd\n\re",
                                        "\r\r\n\n",
                                        "한,\"글,자\""};
    // Plus short random texts over the characters that matter.
    std::mt19937 gen(12345);
    // One ordinary letter next to the separators, the quote, both line end characters and the
    // backslash, so that short texts often hit unbalanced quotes and mixed line ends.
    const std::string alphabet = "a,\"\r\n\\";
    // Lengths run from 0 to 15. The fixed seed and plain remainders give the same 3000 texts on
    // each run, so a failure can be repeated.
    for (int i = 0; i < 3000; ++i) {
        std::string s(gen() % 16, ' ');
        for (char& c : s)
            c = alphabet[gen() % alphabet.size()];
        samples.push_back(s);
    }
    for (const auto& s : samples) {
        // Each sample goes through both splitters, so cell splitting is also tried on texts that
        // contain line breaks.
        EXPECT_EQ(ToStrings(CSVReader::SplitLines(s)), RegexSplit(s, lineRe)) << testing::PrintToString(s);
        EXPECT_EQ(ToStrings(CSVReader::SplitCells(s)), RegexSplit(s, cellRe)) << testing::PrintToString(s);
    }
}

// std::regex overflows the stack on lines this long; the reader must not.
TEST(CsvSplit, LongLineIsSplitWithoutRecursion) {
    // Each repeat adds two cells and ends in a comma, so 100,000 repeats give 200,000 cells plus
    // the empty one after the last comma. The comma between c and d is quoted and adds none.
    std::string line;
    for (int i = 0; i < 100000; ++i)
        line += "ab,\"c,d\",";
    auto cells = CSVReader::SplitCells(line);
    ASSERT_EQ(cells.size(), 200001u);
    EXPECT_EQ(cells[1], "\"c,d\"");
    EXPECT_EQ(cells.back(), "");

    // With two header names, only the first two cells of the long line are kept. Here i is c,d
    // without quotes, since Parse cleans the cells, while SplitCells above returned them with
    // their quotes.
    auto rows = CSVReader::Parse("h,i\n" + line + "\n" + std::string(500000, 'x'));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells.at("i"), "c,d");
    EXPECT_EQ(rows[1].cells.at("h").size(), 500000u);
}

// TryRead can tell a missing asset from an empty table; Read gives an empty result for both.
TEST(CsvRead, MissingAssetGivesNoRows) {
    EXPECT_FALSE(CSVReader::TryRead("NoSuchTable").has_value());
    EXPECT_TRUE(CSVReader::Read("NoSuchTable").empty());
}

} // namespace
