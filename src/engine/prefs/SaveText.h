#pragma once
// The save as a versioned text a player can move to another machine: a header line, the save-format
// version, one line per key with its type, and a CRC-32 of everything above it. Write() and Read() are
// pure; Read() refuses a foreign, newer or damaged text with a reason and never returns part of one.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class SaveText {
public:
    // Raised when the text layout changes; Read() refuses newer texts.
    static constexpr int kVersion = 1;
    // Read() refuses a text with more entries. A full save holds about 300 keys (every building and
    // landmark row bought, every counter used); the saves of the game's scripted sessions hold at most 166.
    static constexpr std::size_t kMaxEntries = 4096;

    struct Entry {
        std::string key;
        std::variant<int, float, std::string> value; // alternatives in PrefType order
        bool operator==(const Entry&) const = default;
    };

    // `saveFormat` is the store's format version the values come from.
    static std::string Write(const std::vector<Entry>& entries, int saveFormat);

    struct Parsed {
        int saveFormat = 0;
        std::vector<Entry> entries;
    };
    static std::optional<Parsed> Read(std::string_view text, std::string& error);
};

} // namespace engine
