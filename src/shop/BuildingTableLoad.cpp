#include "shop/BuildingTableLoad.h"

#include "engine/AssetError.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <algorithm>
#include <fmt/core.h>

namespace {

// index counts from 0 and is reported from 1, next to the row's own line number.
[[noreturn]] void Fail(const CSVReader::Row& row, std::size_t index, std::string_view column,
                       std::string_view why) {
    throw engine::AssetError(fmt::format("{}: data row {} (line {}), column \"{}\": {}",
                                         BuildingTableLoad::kAsset, index + 1, row.line, column, why));
}

// The incomes and prices become BigNumbers: plain digits, no sign, no separators.
bool IsWholeNumber(std::string_view s) {
    // The empty check is needed because all_of is true for an empty range.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const std::string& WholeNumberCell(const CSVReader::Row& row, std::size_t index, std::string_view column) {
    const std::string* cell = row.Find(column);
    if (!cell) Fail(row, index, column, "missing");
    if (!IsWholeNumber(*cell))
        Fail(row, index, column, CSVReader::Quoted(*cell) + " is not a whole number of 0 or more");
    return *cell;
}

} // namespace

void BuildingTableLoad::Awake() {
    data = CSVReader::ReadRequired(kAsset, static_cast<std::size_t>(std::max(tableLength, 0)));
    Lobby_LvTable_Load();
}

void BuildingTableLoad::Lobby_LvTable_Load() {
    if (tableLength < 1)
        throw engine::AssetError(
            fmt::format("{}: the scene's table length {} must be at least 1", kAsset, tableLength));
    auto length = static_cast<std::size_t>(tableLength);
    // Runs before the loop, which indexes data up to length - 1.
    CSVReader::RequireRowCount(kAsset, data, length);

    // Filled as locals and moved into the members at the end, so a bad cell throws without leaving
    // half-replaced columns.
    std::vector<std::string> goldpersec(length), goldbuy(length);
    for (std::size_t r = 0; r < length; ++r) {
        goldpersec[r] = WholeNumberCell(data[r], r, kGoldPerColumn);
        goldbuy[r] = WholeNumberCell(data[r], r, kGoldBuyColumn);
    }
    _goldpersec = std::move(goldpersec);
    _goldbuy = std::move(goldbuy);
}

void BuildingTableLoad::Start() {
    ApplyToRows();
}

void BuildingTableLoad::ApplyToRows() {
    if (!itemRowCSVStart) engine::log::Warn("BuildingTableLoad: no building-list rows connected");
    for (int k = 0; k < static_cast<int>(_goldpersec.size()); ++k) {
        const std::string& income = _goldpersec[static_cast<std::size_t>(k)];
        if (itemRowCSVStart) itemRowCSVStart(k, income);
        // Row 8 gives j = 1 and row 32 gives j = 9; row 35 gives 10 and is refused by the count.
        // The lower bound on k matters as well: row 2 has remainder 0 but would give j = -1.
        int j = (k - kFirstSpecialRow) / kSpecialRowStep;
        bool special =
            k >= kFirstSpecialRow && (k - kFirstSpecialRow) % kSpecialRowStep == 0 && j < kSpecialRowCount;
        if (special && specialRowCSVStart) specialRowCSVStart(j, income);
    }
}
