#include "shop/RandomTableLoad.h"

#include "engine/AssetError.h"
#include "engine/Resources.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fmt/core.h>

namespace {

[[noreturn]] void Fail(const CSVReader::Row& row, std::size_t index, std::string_view column,
                       std::string_view why) {
    throw engine::AssetError(fmt::format("{}: data row {} (line {}), column \"{}\": {}",
                                         RandomTableLoad::kAsset, index + 1, row.line, column, why));
}

// The cell's text and its value as a 32-bit signed decimal integer: digits with an optional '-'.
struct IntCell {
    // Refers to the string inside the row, so an IntCell must not outlive that row.
    const std::string& text;
    int value;
};

IntCell ReadInt(const CSVReader::Row& row, std::size_t index, std::string_view column) {
    const std::string* cell = row.Find(column);
    if (!cell) Fail(row, index, column, "missing");
    std::int32_t value = 0;
    const char* end = cell->data() + cell->size();
    // Parsing stops at the first character that does not fit: 12x yields 12 with ptr at the x,
    // which the ptr != end test below rejects. Leading spaces, a plus sign and an empty cell give
    // an error code instead.
    auto [ptr, ec] = std::from_chars(cell->data(), end, value);
    if (ec == std::errc::result_out_of_range)
        Fail(row, index, column, CSVReader::Quoted(*cell) + " is out of the 32-bit integer range");
    if (ec != std::errc{} || ptr != end)
        Fail(row, index, column, CSVReader::Quoted(*cell) + " is not a whole number");
    return {*cell, value};
}

} // namespace

void RandomTableLoad::Awake() {
    data = CSVReader::ReadRequired(kAsset, static_cast<std::size_t>(std::max(tableLength, 0)));
    Lobby_LvTable_Load();
}

void RandomTableLoad::Lobby_LvTable_Load() {
    // Must precede the cast, which would turn a negative length into a huge one. The upper limit
    // also keeps r inside the fixed arrays of kMaxRows strings.
    if (tableLength < 1 || tableLength > kMaxRows)
        throw engine::AssetError(
            fmt::format("{}: the scene's table length {} must be 1 to {}", kAsset, tableLength, kMaxRows));
    auto length = static_cast<std::size_t>(tableLength);
    // From here on data holds exactly length rows, so data[r] in the loop stays in range.
    CSVReader::RequireRowCount(kAsset, data, length);

    std::vector<int> mins(length), maxs(length), usedias(length), rewards(length);
    std::array<std::string, kMaxRows> minstr, maxstr, usediastr, rewardstr;
    for (std::size_t r = 0; r < length; ++r) {
        const CSVReader::Row& row = data[r];
        auto lo = ReadInt(row, r, kMinColumn);
        auto hi = ReadInt(row, r, kMaxColumn);
        auto dia = ReadInt(row, r, kUsediaColumn);
        auto reward = ReadInt(row, r, kRewardColumn);
        // The box draws from min to max and plants that level: both must name a building that exists.
        if (lo.value < 1 || lo.value > kMaxLevel)
            Fail(row, r, kMinColumn, fmt::format("level {} is outside 1 to {}", lo.value, kMaxLevel));
        if (hi.value < 1 || hi.value > kMaxLevel)
            Fail(row, r, kMaxColumn, fmt::format("level {} is outside 1 to {}", hi.value, kMaxLevel));
        // Equal bounds are accepted: min 5 and max 5 describe a range of one level.
        if (lo.value > hi.value)
            Fail(row, r, kMinColumn, fmt::format("min {} is above max {}", lo.value, hi.value));
        // A negative price would pay the player for opening the box, a negative reward would take diamonds.
        if (dia.value < 0) Fail(row, r, kUsediaColumn, fmt::format("price {} is below 0", dia.value));
        if (reward.value < 0) Fail(row, r, kRewardColumn, fmt::format("reward {} is below 0", reward.value));
        // Copied rather than moved, because lo.text belongs to data, which keeps its rows.
        minstr[r] = lo.text;
        maxstr[r] = hi.text;
        usediastr[r] = dia.text;
        rewardstr[r] = reward.text;
        mins[r] = lo.value;
        maxs[r] = hi.value;
        usedias[r] = dia.value;
        rewards[r] = reward.value;
    }
    _minstr = std::move(minstr);
    _maxstr = std::move(maxstr);
    _usediastr = std::move(usediastr);
    _rewardstr = std::move(rewardstr);
    _min = std::move(mins);
    _max = std::move(maxs);
    _usedia = std::move(usedias);
    _reward = std::move(rewards);
}
