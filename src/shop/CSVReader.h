#pragma once
// Reads a comma-separated text asset into rows of column name → cell text. Cells stay text; each
// table loader converts the columns it needs.
//
// The split rules are written down as the regular expressions below, but matched by hand:
// std::regex recurses once per character under the lookahead and overflows the stack on long lines.
// The hand split gives the same pieces as a regex split with these patterns.
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CSVReader {
public:
    // A comma followed by an even number of double quotes up to the end of the line: a comma outside
    // a quoted cell.
    static constexpr std::string_view SPLIT_RE = R"re(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))re";
    // CR LF, LF CR, LF or CR, tried in that order.
    static constexpr std::string_view LINE_SPLIT_RE = R"re(\r\n|\n\r|\n|\r)re";
    // Trimmed from both ends of every cell.
    static constexpr std::string_view TRIM_CHARS = "\"";

    struct Row {
        std::map<std::string, std::string, std::less<>> cells;
        int line = 0; // 1-based line of the text it came from, for error messages

        // The cell under `column`, or null when this row is too short to have it.
        const std::string* Find(std::string_view column) const;
    };
    using Rows = std::vector<Row>;

    CSVReader() = delete;

    // Rows of the text asset `file`; an empty list (and a warning) when the asset is missing.
    static Rows Read(std::string_view file);
    // Same, but tells a missing asset apart from one without rows.
    static std::optional<Rows> TryRead(std::string_view file);
    // For a table the game cannot start without: a missing asset is an engine::AssetError naming it,
    // and so is a file that is not text (a picture in its place). Reading stops after the data row
    // that is one more than `maxRows`, so a huge file is refused for that row without being read
    // whole; a file with fewer rows in its first kMaxTableBytes is refused as too large.
    static Rows ReadRequired(std::string_view file, std::size_t maxRows);
    static constexpr std::size_t kMaxTableBytes = 4 << 20;
    // The same from an open stream; `file` names it in messages.
    static Rows ReadTable(std::istream& in, std::string_view file, std::size_t maxRows);
    // A table read into arrays of the scene's length must hold exactly that many data rows; otherwise
    // an engine::AssetError names the asset and the missing or extra row.
    static void RequireRowCount(std::string_view file, const Rows& rows, std::size_t length);

    // Line 0 names the columns, as written; every later line with a non-empty first cell is a row.
    static Rows Parse(std::string_view text);

    // The pieces between the matches of LINE_SPLIT_RE / SPLIT_RE (n matches give n + 1 pieces).
    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitCells(std::string_view line);

    // Cell text as stored: TRIM_CHARS off both ends, then every backslash removed.
    static std::string CleanCell(std::string_view cell);

    // A cell for an error message: in double quotes, control characters replaced, cut after 40 bytes.
    static std::string Quoted(std::string_view cell);
};
