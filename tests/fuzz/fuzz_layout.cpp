// The stored board layout is outside data: any text restores to buildings on distinct board tiles,
// never more than there are tiles, and never crashes.
#include "board/TileLayout.h"
#include "engine/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>
#include <utility>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::Threshold() = engine::log::Level::Error; // damaged entries are logged; keep the run quiet
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<TileLayout::TilePos> tiles;
    for (int y = 0; y < TileLayout::kTiles; ++y)
        for (int x = 0; x < TileLayout::kTiles; ++x)
            tiles.push_back({x, y});
    auto entries = TileLayout::Split(text, ',');
    if (entries.size() > 200) entries.resize(200); // the stored count caps what is read
    auto placed = TileLayout::Restore(entries, tiles);
    if (placed.size() > tiles.size()) std::abort();
    std::set<std::pair<int, int>> used;
    for (auto& p : placed) {
        if (p.x < 0 || p.x >= TileLayout::kTiles || p.y < 0 || p.y >= TileLayout::kTiles) std::abort();
        if (!used.insert({p.x, p.y}).second) std::abort(); // two buildings on one tile
        if (p.source < 0 || static_cast<std::size_t>(p.source) >= entries.size()) std::abort();
    }
    return 0;
}
