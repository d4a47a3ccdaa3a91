/*
 * Turns stored layout text into buildings with distinct tiles. Split cuts the text, ParseEntry
 * reads one entry through WholeNumber, and Restore makes two passes over the parsed entries: the
 * first claims tiles, the second finds places for the rest. Nothing is kept between calls.
 */
#include "board/TileLayout.h"

#include "engine/Log.h"

#include <charconv>
#include <set>
#include <utility>

// Empty parts are kept: "a,,b" gives three parts and an empty text gives one empty part.
std::vector<std::string> TileLayout::Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        parts.emplace_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

std::optional<int> TileLayout::WholeNumber(std::string_view text) {
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number that overflows sets ec, and leftover characters, as in "12a", leave end short of
    // the text; both are refused.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<TileLayout::Entry> TileLayout::ParseEntry(std::string_view entry) {
    auto parts = Split(entry, '.');
    if (parts.size() < 3) return std::nullopt;
    auto level = WholeNumber(parts.back());
    if (!level || *level <= 0) return std::nullopt;
    Entry e;
    e.level = *level;
    if (parts.size() == 3) {
        auto x = WholeNumber(parts[0]), y = WholeNumber(parts[1]);
        if (x && y && *x >= 0 && *x < kTiles && *y >= 0 && *y < kTiles) {
            e.x = *x;
            e.y = *y;
            e.tileValid = true;
        }
    }
    return e;
}

// With free tiles starting at 0.0, the entries "3.3.1", "3.3.2" and "x" give level 1 on 3.3, level
// 2 moved to 0.0, and nothing for "x".
std::vector<TileLayout::Placed> TileLayout::Restore(const std::vector<std::string>& entries,
                                                    const std::vector<TilePos>& tileOrder) {
    std::vector<std::optional<Entry>> parsed;
    parsed.reserve(entries.size());
    for (const auto& text : entries)
        parsed.push_back(ParseEntry(text));

    std::set<std::pair<int, int>> taken;
    std::vector<std::optional<Placed>> out(entries.size());
    // Buildings on their own tile first, so a damaged entry never pushes a sound one off its tile.
    for (std::size_t k = 0; k < parsed.size(); ++k) {
        const auto& e = parsed[k];
        // The tile is claimed by the insert itself, which fails on a duplicate; testing tileValid
        // first keeps the default 0.0 of an invalid entry from being claimed.
        if (!e || !e->tileValid || !taken.insert({e->x, e->y}).second) continue;
        out[k] = Placed{e->x, e->y, e->level, static_cast<int>(k), false};
    }
    std::size_t nextFree = 0;
    for (std::size_t k = 0; k < parsed.size(); ++k) {
        const auto& e = parsed[k];
        if (!e) {
            engine::log::Warn("board layout: entry {} '{:.40}' cannot be read; dropped", k, entries[k]);
            continue;
        }
        if (out[k]) continue;
        // Tiles are not released during a restore, so the search can go on from where it last
        // stopped.
        while (nextFree < tileOrder.size() && taken.count({tileOrder[nextFree].x, tileOrder[nextFree].y}))
            ++nextFree;
        if (nextFree == tileOrder.size()) {
            engine::log::Warn("board layout: no free tile for entry {} '{:.40}'; dropped", k, entries[k]);
            continue;
        }
        const TilePos& t = tileOrder[nextFree];
        taken.insert({t.x, t.y});
        out[k] = Placed{t.x, t.y, e->level, static_cast<int>(k), true};
        engine::log::Warn("board layout: entry {} '{:.40}' has no tile of its own; moved to {}.{}", k,
                          entries[k], t.x, t.y);
    }
    std::vector<Placed> placed;
    for (auto& p : out)
        if (p) placed.push_back(*p);
    return placed;
}
