#include "shop/CSVReader.h"

#include "engine/AssetError.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <fmt/core.h>

#include <algorithm>
#include <fstream>

// The patterns are not run here, so nothing else would notice an edit that leaves the hand-written
// splits behind. A changed length stops the build; an edit of equal length gets through.
static_assert(CSVReader::SPLIT_RE.size() == 32);
static_assert(CSVReader::LINE_SPLIT_RE.size() == 15);

const std::string* CSVReader::Row::Find(std::string_view column) const {
    auto it = cells.find(column);
    // An empty cell gives a pointer to an empty string, not null. The pointer refers into this
    // row's map and must not outlive it.
    return it == cells.end() ? nullptr : &it->second;
}

CSVReader::Rows CSVReader::Read(std::string_view file) {
    return TryRead(file).value_or(Rows{});
}

std::optional<CSVReader::Rows> CSVReader::TryRead(std::string_view file) {
    auto text = engine::Resources::LoadText(file);
    if (!text) {
        engine::log::Warn("CSVReader: text asset '{}' not found", file);
        return std::nullopt;
    }
    return Parse(*text);
}

CSVReader::Rows CSVReader::Parse(std::string_view text) {
    Rows rows;
    auto lines = SplitLines(text);
    // SplitLines returns at least one piece, even for empty text, so a size of 1 means there is
    // nothing below the header.
    if (lines.size() <= 1) return rows;

    auto header = SplitCells(lines[0]);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        auto values = SplitCells(lines[i]);
        // Skips blank lines, including the empty piece after a final line end. The test sees the
        // raw cell, so a first cell written as "" still makes a row.
        if (values.empty() || values[0].empty()) continue;
        Row row;
        row.line = static_cast<int>(i) + 1;
        // A short row simply lacks its last columns, and cells beyond the header are dropped. If a
        // column name repeats, the rightmost cell wins.
        std::size_t n = std::min(header.size(), values.size());
        for (std::size_t j = 0; j < n; ++j)
            row.cells.insert_or_assign(std::string(header[j]), CleanCell(values[j]));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        // A two-character end is CR LF or LF CR; CR CR and LF LF are two ends.
        bool pair = i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c;
        i += pair ? 2 : 1;
        start = i;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> CSVReader::SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    // A comma splits when the quotes after it are even; count from the total to stay linear.
    std::size_t quotesAhead = static_cast<std::size_t>(std::count(line.begin(), line.end(), '"'));
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            // With a,"b,c",d the count starts at 2, so the first comma splits; it is 1 inside the
            // quotes, where the comma stays, and 0 at the last comma, which splits again.
            --quotesAhead;
        } else if (line[i] == ',' && quotesAhead % 2 == 0) {
            cells.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.push_back(line.substr(start));
    return cells;
}

std::string CSVReader::CleanCell(std::string_view cell) {
    auto first = cell.find_first_not_of(TRIM_CHARS);
    // An empty cell or one made only of quotes has no first character to keep, and npos must not
    // reach the length sum below.
    if (first == std::string_view::npos) return {};
    auto last = cell.find_last_not_of(TRIM_CHARS);
    std::string out;
    out.reserve(last - first + 1);
    for (char c : cell.substr(first, last - first + 1))
        if (c != '\\') out.push_back(c);
    return out;
}

std::string CSVReader::Quoted(std::string_view cell) {
    // Long or hostile cells are cut so that an error message stays one short line.
    constexpr std::size_t kMax = 40;
    // A cell of up to 40 bytes keeps n at its full size, which also stops the loop below from
    // reading past the end. If a three-byte character starts at byte 39, n steps back from 40 to
    // 39.
    std::size_t n = std::min(cell.size(), kMax);
    // Cut before a UTF-8 continuation byte, so the message keeps whole characters.
    while (n < cell.size() && n > 0 && (static_cast<unsigned char>(cell[n]) & 0xC0) == 0x80)
        --n;
    std::string out(cell.substr(0, n));
    // The unsigned parameter matters: as negative chars, UTF-8 bytes from 0x80 up would count as
    // below 0x20 and become question marks.
    std::replace_if(
        out.begin(), out.end(), [](unsigned char ch) { return ch < 0x20 || ch == 0x7F; }, '?');
    return n < cell.size() ? "\"" + out + "...\"" : "\"" + out + "\"";
}

namespace {

// The first byte no text table holds (NUL and the other control bytes but tab, CR and LF), or npos.
std::size_t FirstBinaryByte(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) return i;
    }
    return std::string_view::npos;
}

} // namespace

CSVReader::Rows CSVReader::ReadRequired(std::string_view file, std::size_t maxRows) {
    auto path = engine::Resources::TextPath(file);
    std::ifstream in;
    if (path) in.open(*path, std::ios::binary);
    if (!path || !in)
        throw engine::AssetError(fmt::format("{}: text asset missing (assets folder {})", file,
                                             engine::Resources::Root().string()));
    return ReadTable(in, file, maxRows);
}

CSVReader::Rows CSVReader::ReadTable(std::istream& in, std::string_view file, std::size_t maxRows) {
    // A block at a time; lines are counted as they complete, and the text ends with the line of the
    // first data row past maxRows.
    std::string text;
    std::size_t lineStart = 0, scanned = 0, lineIndex = 0, dataRows = 0;
    char block[64 * 1024];
    for (bool more = true, done = false; more && !done;) {
        in.read(block, sizeof block);
        const auto got = static_cast<std::size_t>(in.gcount());
        more = got == sizeof block;
        text.append(block, got);
        for (std::size_t i = std::max(lineStart, scanned); i < text.size() && !done; ++i) {
            scanned = i;
            if (text[i] != '\r' && text[i] != '\n') continue;
            // A line end at the very end of what was read may be the first half of CR LF.
            if (i + 1 == text.size() && more) break;
            if (lineIndex++ > 0) {
                const auto cells = SplitCells(std::string_view(text).substr(lineStart, i - lineStart));
                if (!cells.empty() && !cells[0].empty()) ++dataRows;
            }
            if (dataRows > maxRows) {
                text.resize(i);
                done = true;
                break;
            }
            const bool pair =
                i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != text[i];
            i += pair ? 1 : 0;
            lineStart = scanned = i + 1;
        }
        if (!done && text.size() > kMaxTableBytes)
            throw engine::AssetError(
                fmt::format("{}: {} MB read without reaching data row {}: not a table of {} rows", file,
                            kMaxTableBytes >> 20, maxRows + 1, maxRows));
    }
    if (auto bad = FirstBinaryByte(text); bad != std::string_view::npos)
        throw engine::AssetError(fmt::format("{}: not a table: byte {} (0x{:02X}) is not text", file, bad,
                                             static_cast<unsigned char>(text[bad])));
    return Parse(text);
}

void CSVReader::RequireRowCount(std::string_view file, const Rows& rows, std::size_t length) {
    if (rows.size() < length)
        throw engine::AssetError(
            fmt::format("{}: data row {} is missing: the table has {} data rows, the game "
                        "needs {} (one per building level)",
                        file, rows.size() + 1, rows.size(), length));
    // With length 60 and 61 rows, rows[60] is the first surplus row, and the size check makes that
    // index valid.
    if (rows.size() > length)
        throw engine::AssetError(
            fmt::format("{}: data row {} (line {}) is one too many: the game needs exactly {} rows", file,
                        length + 1, rows[length].line, length));
}
