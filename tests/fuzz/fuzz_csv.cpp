// Any text through the table reader: no crash on long or hostile lines, the hand split equal to the
// regex split wherever std::regex can run, and the rows keeping the reader's promises.
#include "shop/CSVReader.h"

#include "../shop/RegexSplit.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// std::regex recurses per character and is slow: compare short texts, and the first few short lines.
constexpr std::size_t kRegexLimit = 64;
constexpr std::size_t kRegexLines = 8;

void Check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    static const std::regex cellRe(std::string(CSVReader::SPLIT_RE), std::regex::ECMAScript);
    static const std::regex lineRe(std::string(CSVReader::LINE_SPLIT_RE), std::regex::ECMAScript);

    auto lines = CSVReader::SplitLines(text);
    if (size <= 4 * kRegexLimit) Check(ToStrings(lines) == RegexSplit(text, lineRe));
    std::size_t compared = 0;
    for (auto line : lines) {
        Check(line.find_first_of("\r\n") == std::string_view::npos);
        if (line.size() <= kRegexLimit && compared++ < kRegexLines)
            Check(ToStrings(CSVReader::SplitCells(line)) == RegexSplit(line, cellRe));
    }

    auto rows = CSVReader::Parse(text);
    Check(rows.size() < lines.size() || rows.empty());
    auto header = lines.empty() ? std::vector<std::string_view>{} : CSVReader::SplitCells(lines[0]);
    int lastLine = 1;
    for (const auto& row : rows) {
        Check(row.line > lastLine && row.line <= static_cast<int>(lines.size()));
        lastLine = row.line;
        Check(row.cells.size() <= header.size());
        for (const auto& [column, cell] : row.cells) {
            Check(std::find(header.begin(), header.end(), column) != header.end());
            Check(cell.find('\\') == std::string::npos);
        }
    }
    return 0;
}
