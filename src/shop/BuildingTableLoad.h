#pragma once
// The building table: income ("goldper") and gold-buy price ("goldbuy") per building level, read when
// the scene is built and handed to the building-list and special rows when it starts. Entry r stands
// for building level r + 1. A table the game cannot use stops the scene with an engine::AssetError.
#include "engine/Component.h"
#include "shop/CSVReader.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class BuildingTableLoad : public engine::Component {
public:
    static constexpr std::string_view kAsset = "BuildingTable";
    static constexpr std::string_view kGoldPerColumn = "goldper";
    static constexpr std::string_view kGoldBuyColumn = "goldbuy";
    // Special row j earns what building-list row 5 + 3j earns.
    static constexpr int kFirstSpecialRow = 5;
    static constexpr int kSpecialRowStep = 3;
    static constexpr int kSpecialRowCount = 10;

    int tableLength = 60; // scene: one entry per building level; the table must hold exactly this many rows

    CSVReader::Rows data;
    std::vector<std::string> _goldpersec; // decimal integer texts, any length
    std::vector<std::string> _goldbuy;

    // Connected by the shop once its rows exist: give row `index` its startGoldPerSecStr, then run its
    // CSV_Start. Called in table order by Start (ApplyToRows).
    std::function<void(int index, const std::string& goldPerSecStr)> itemRowCSVStart;
    std::function<void(int index, const std::string& goldPerSecStr)> specialRowCSVStart;

    // Checks `data` and copies its columns into the arrays; throws engine::AssetError naming the row
    // and column of the first unusable cell.
    void Lobby_LvTable_Load();
    // Building-list row k gets entry k; right after rows 5, 8, …, 32, special row (k − 5) / 3 gets it too.
    void ApplyToRows();

protected:
    void Awake() override;
    void Start() override;
};
