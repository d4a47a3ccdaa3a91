#include "state/DataController.h"

#include "board/ForLoopCtrl.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/BuildingTableLoad.h"
#include "shop/ItemButton.h"
#include "shop/SpecialButton.h"

#include <algorithm>
#include <set>

using engine::PlayerPrefs;

DataController& DataController::Instance() {
    return engine::SceneInstance(instance_, "DataCountroller");
}

void DataController::Awake() {
    engine::RegisterInstance(instance_, this);
    // Bars of the building list and the upgrade rows, in child order.
    barList.clear();
    if (Root_A)
        for (auto* bar : Root_A->children())
            barList.push_back(bar);
    CollectItemButtons();
    barList_B.clear();
    if (Root_B)
        for (auto* row : Root_B->children())
            barList_B.push_back(row);
    ConnectBuildingTable();
}

void DataController::CollectItemButtons() {
    // Row 3k + c is child c of bar k, so the list runs bar by bar, left to right: row i is level i + 1.
    itemButtons.assign(3 * barList.size(), nullptr);
    std::size_t bars = std::min<std::size_t>(barList.size(), kItemBars);
    for (std::size_t k = 0; k < bars; ++k)
        for (int c = 0; c < 3; ++c)
            if (auto* row = barList[k]->GetChild(c))
                itemButtons[3 * k + static_cast<std::size_t>(c)] = row->GetComponent<ItemButton>();
    if (bars < kItemBars)
        engine::log::Warn("the building list has {} bars of three rows, the game needs {}", bars, kItemBars);
}

void DataController::ConnectBuildingTable() {
    // The table hands income k to building-list row k, and to the special rows, when it starts.
    if (!buildingTableLoad) buildingTableLoad = scene().FindObjectOfType<BuildingTableLoad>(true);
    if (!buildingTableLoad) return;
    auto at = [](auto& rows, int i) {
        return i >= 0 && static_cast<std::size_t>(i) < rows.size() ? rows[static_cast<std::size_t>(i)]
                                                                   : nullptr;
    };
    buildingTableLoad->itemRowCSVStart = [this, at](int k, const std::string& income) {
        if (ItemButton* row = at(itemButtons, k)) {
            row->startGoldPerSecStr = income;
            row->CSV_Start();
        }
    };
    buildingTableLoad->specialRowCSVStart = [this, at](int j, const std::string& income) {
        if (SpecialButton* row = at(specialButtons, j)) {
            row->startGoldPerSecStr = income;
            row->CSV_Start();
        }
    };
}

void DataController::Start() {
    if (SpecialTreeCountText) SpecialTreeCountText->text = std::to_string(SpecialTreeCount());
    RefreshHighTreeText();
    for (ItemButton* row : itemButtons)
        if (row && row->Treeimage) row->Treeimage->sprite = "Tree/Tree_" + std::to_string(row->level);
    StartCoroutine(FeverAddGoldLoop());
}

void DataController::OnDestroy() {
    engine::ReleaseInstance(instance_, this);
}

void DataController::RefreshHighTreeText() {
    treeLevelInt = TreeLevelInt();
    if (HighTreeText) HighTreeText->text = "High Level: Lv" + std::to_string(treeLevelInt);
}

void DataController::ResetScene() {
    engine::SceneManager::LoadScene(0);
}

// --- income ---

template <class Row> const BigNumber& DataController::IncomeSum::Of(const std::vector<Row*>& rows) const {
    // Only an unlocked row with buildings earns; the others enter as income 0 so that a change of
    // their unlock or count is still seen.
    auto earning = [](const Row* row) { return row && row->isPurchased && row->TreeCount != 0; };
    bool same = known_ && inputs_.size() == rows.size();
    for (std::size_t k = 0; same && k < rows.size(); ++k) {
        const Row* row = rows[k];
        const Input& in = inputs_[k];
        same = in.row == row && (earning(row) ? in.count == row->TreeCount && in.goldPerSec == row->goldPerSec
                                              : in.count == 0);
    }
    if (same) return sum_;
    inputs_.assign(rows.size(), Input{});
    sum_ = BigNumber();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const Row* row = rows[k];
        Input& in = inputs_[k];
        in.row = row;
        if (!earning(row)) continue;
        in.goldPerSec = row->goldPerSec;
        in.count = row->TreeCount;
        sum_ += row->goldPerSec * row->TreeCount;
    }
    known_ = true;
    return sum_;
}

const BigNumber& DataController::ItemIncome() const {
    return itemIncome_.Of(itemButtons);
}

const BigNumber& DataController::SpecialIncome() const {
    return specialIncome_.Of(specialButtons);
}

BigNumber DataController::GetGoldPerSec() const {
    if (!feverbool) return ItemIncome();
    return ItemIncome() + SpecialIncome();
}

BigNumber DataController::Sp_GetGoldPerSec() const {
    return SpecialIncome();
}

const BigNumber& DataController::GoldValue() const {
    if (!PlayerPrefs::HasKey(Keys::gold)) {
        gold_ = GoldCache{};
        return gold_.value; // 0, the default
    }
    std::string text = PlayerPrefs::GetString(Keys::gold, "");
    if (!gold_.known || text != gold_.text) {
        gold_.value = ReadBig(Keys::gold, 0);
        gold_.text = std::move(text);
        gold_.known = true;
    }
    return gold_.value;
}

void DataController::gold(const BigNumber& v) {
    std::string text = v.ToString();
    PlayerPrefs::SetString(Keys::gold, text);
    gold_.text = std::move(text);
    gold_.value = v;
    gold_.known = true;
}

engine::Routine DataController::FeverAddGoldLoop() {
    while (true) {
        if (feverbool) {
            BigNumber perSec = GetGoldPerSec();
            if (perSec.Sign() != 0) gold(gold() + perSec * 10);
        }
        co_await engine::Wait(1.0f);
    }
}

void DataController::ItemButtonsCount() {
    AllTreeCount = 0;
    if (!forLoopCtrl) {
        engine::log::Warn("the level scan's counts are not connected to the building list");
        return;
    }
    const auto& counts = forLoopCtrl->InfoIntFind;
    for (std::size_t i = 0; i < itemButtons.size(); ++i) {
        ItemButton* row = itemButtons[i];
        if (!row) continue;
        int count = i + 1 < counts.size() ? counts[i + 1] : 0;
        row->TreeCount = count;
        if (row->TreeCountText) row->TreeCountText->text = "x" + std::to_string(count);
        AllTreeCount += count;
        if (count > 0 && !row->isPurchased) row->ItemTreeLockOff();
    }
}

// --- the list rows' stored state ---

BigNumber DataController::ReadRowBig(const std::string& k, const BigNumber& def) {
    if (!PlayerPrefs::HasKey(k)) return def;
    if (auto v = ParseStored(k, PlayerPrefs::GetString(k, ""))) return *std::move(v);
    return def;
}

std::optional<BigNumber> DataController::ParseStored(const std::string& k, const std::string& text) {
    const char* why = nullptr;
    std::optional<BigNumber> v;
    // The length first: parsing millions of digits would stall every frame that reads the amount.
    if (text.size() > kMaxStoredDigits)
        why = "too long";
    else if (!(v = BigNumber::Parse(text)))
        why = "not a whole number";
    else if (v->Sign() < 0)
        why = "negative";
    if (!why) return v;
    // Said once per key.
    static std::set<std::string> told;
    if (told.insert(k).second)
        engine::log::Warn("stored '{}' is damaged ({}, {} characters: '{:.40}'); using the default", k, why,
                          text.size(), text);
    return std::nullopt;
}

void DataController::LoadItemButton(ItemButton& row) {
    row.currentCost = ReadRowBig(row.itemName + ItemButton::kCostKey, BigNumber(row.startCurrentCost));
    row.goldPerSec = ReadRowBig(row.itemName + ItemButton::kGoldPerSecKey, row.startGoldPerSec);
    row.isPurchased = PlayerPrefs::GetInt(row.itemName + ItemButton::kIsPurchasedKey, 0) == 1;
}

void DataController::SaveItemButton(const ItemButton& row) {
    PlayerPrefs::SetString(row.itemName + ItemButton::kGoldPerSecKey, row.startGoldPerSec.ToString());
    PlayerPrefs::SetInt(row.itemName + ItemButton::kIsPurchasedKey, row.isPurchased ? 1 : 0);
}

void DataController::LoadSpecialBTN(SpecialButton& row) {
    row.goldPerSec = ReadRowBig(row.itemName + ItemButton::kGoldPerSecKey, row.startGoldPerSec);
    row.isPurchased = PlayerPrefs::GetInt(row.itemName + ItemButton::kIsPurchasedKey, 0) == 1;
}

void DataController::SaveSpecialBTN(const SpecialButton& row) {
    PlayerPrefs::SetString(row.itemName + ItemButton::kGoldPerSecKey, row.startGoldPerSec.ToString());
    PlayerPrefs::SetInt(row.itemName + ItemButton::kIsPurchasedKey, row.isPurchased ? 1 : 0);
}

BigNumber DataController::ReadBig(const char* k, int def) {
    if (!PlayerPrefs::HasKey(k)) return BigNumber(def);
    // A damaged amount reads as the default rather than stopping the game.
    if (auto v = ParseStored(k, PlayerPrefs::GetString(k, ""))) return *std::move(v);
    return BigNumber(def);
}

int DataController::ReadCount(const char* k, int def, int low, int high) {
    const int stored = PlayerPrefs::GetInt(k, def);
    const int v = std::clamp(stored, low, std::max(low, high));
    if (v != stored) {
        static std::set<std::string> told;
        if (told.insert(k).second) engine::log::Warn("stored '{}' = {} read as {}", k, stored, v);
    }
    return v;
}

void DataController::WriteBig(const char* k, const BigNumber& v) {
    PlayerPrefs::SetString(k, v.ToString());
}
int DataController::ReadInt(const char* k, int def) {
    return PlayerPrefs::GetInt(k, def);
}
void DataController::WriteInt(const char* k, int v) {
    PlayerPrefs::SetInt(k, v);
}
float DataController::ReadFloat(const char* k, float def) {
    return PlayerPrefs::GetFloat(k, def);
}
void DataController::WriteFloat(const char* k, float v) {
    PlayerPrefs::SetFloat(k, v);
}
