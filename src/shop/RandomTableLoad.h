#pragma once
// The random table: per highest building level r + 1 (entry r), the level range of the random box
// ("min", "max"), its diamond price ("usedia") and the diamonds paid on reaching that level ("reward").
// Read when the scene is built; a table the game cannot use stops the scene with an engine::AssetError.
#include "engine/Component.h"
#include "shop/CSVReader.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class RandomTableLoad : public engine::Component {
public:
    static constexpr std::string_view kAsset = "RandomTable";
    static constexpr std::string_view kMinColumn = "min";
    static constexpr std::string_view kMaxColumn = "max";
    static constexpr std::string_view kUsediaColumn = "usedia";
    static constexpr std::string_view kRewardColumn = "reward";
    // One row per building level; the box can only give a level that exists.
    static constexpr int kMaxRows = 60;
    static constexpr int kMaxLevel = 60;

    int tableLength = 60; // scene: the table must hold exactly this many rows (1 to kMaxRows)

    CSVReader::Rows data;
    std::vector<int> _min;
    std::vector<int> _max;
    std::vector<int> _usedia; // 0 counts as 1 where the box charges it
    std::vector<int> _reward;

    // Checks `data` and parses its columns into the arrays; throws engine::AssetError naming the row
    // and column of the first unusable cell.
    void Lobby_LvTable_Load();

protected:
    void Awake() override;

private:
    std::array<std::string, kMaxRows> _minstr;
    std::array<std::string, kMaxRows> _maxstr;
    std::array<std::string, kMaxRows> _usediastr;
    std::array<std::string, kMaxRows> _rewardstr;
};
