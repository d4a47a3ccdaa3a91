#pragma once
// The stored board layout: entries "x.y.level" joined by ",". Reading is forgiving, because the
// text comes from the save file: every building that can be read is kept, one that has no usable
// tile goes to the first free tile, and only an entry without a readable level is dropped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TileLayout {
public:
    static constexpr int kTiles = 10; // tiles 0..9 on both axes

    struct Entry {
        int x = 0, y = 0, level = 0;
        bool tileValid = false; // x and y are whole numbers on the board
    };
    struct Placed {
        int x = 0, y = 0, level = 0;
        int source = 0;     // index of the entry it came from
        bool moved = false; // put on a free tile instead of its own
    };
    struct TilePos {
        int x = 0, y = 0;
    };

    static std::vector<std::string> Split(std::string_view text, char separator);
    // A whole decimal number that fits 32 bits ("-3" yes; "+3", " 3", "3.0" no).
    static std::optional<int> WholeNumber(std::string_view text);
    // An entry; none when its level cannot be read (the level is always the last part, also when
    // a fraction in a tile number made more parts).
    static std::optional<Entry> ParseEntry(std::string_view entry);
    // The buildings to put on the board for the entries, in entry order: entries on a valid tile not
    // taken by an earlier one keep it; the others get the first free tiles of `tileOrder`. Entries
    // that cannot be read, or find no free tile, are left out.
    static std::vector<Placed> Restore(const std::vector<std::string>& entries,
                                       const std::vector<TilePos>& tileOrder);
};
