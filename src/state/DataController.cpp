#include "state/DataController.h"

#include "board/DownCooltimer.h"
#include "board/ForLoopCtrl.h"
#include "board/TapButtonCtrl.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/RewardPay.h"
#include "rewards/RewardTypeCreate_Ctrl.h"
#include "shell/GM.h"
#include "shell/GuideQuest_Ctrl.h"
#include "shell/Language_Ctrl.h"
#include "shop/BuildingTableLoad.h"
#include "shop/GoldbuyButton.h"
#include "shop/ItemButton.h"
#include "shop/PictureSize.h"
#include "shop/RandomCaseCtrl.h"
#include "shop/RandomTableLoad.h"
#include "shop/SpecialButton.h"
#include "shop/UpgradeButton.h"

#include <algorithm>
#include <cstdio>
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
    CollectUpgradeButtons();
    ConnectBuildingTable();
    // No row has loaded yet, so these calls only set the figures.
    for (std::size_t n = 0; n < upgradeButtons.size(); ++n)
        UpgradCtrl(static_cast<int>(n));
}

void DataController::CollectUpgradeButtons() {
    // Entry n is the row under child n of Root_B, on its sub-object "Upgrade".
    upgradeButtons.clear();
    for (auto* bar : barList_B) {
        engine::GameObject* holder = bar->Find("Upgrade");
        upgradeButtons.push_back((holder ? holder : bar)->GetComponent<UpgradeButton>());
    }
}

void DataController::CollectItemButtons() {
    // Row 3k + c is child c of bar k, so the list runs bar by bar, left to right: row i is level i + 1.
    itemButtons.assign(3 * barList.size(), nullptr);
    // With 22 bars the list has 66 slots and the last six stay null, so code that walks
    // itemButtons must check for null.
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
    // Bounds are checked when the table calls back, so an index outside the list or an empty slot
    // gives null and that income is skipped.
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
    // A level popup that was open when the game ended comes back with its unpaid diamonds.
    if (int pending = LvPopupDia(); pending > 0) ShowLvPopup(TreeLevelInt(), pending);
}

void DataController::OnDestroy() {
    StorePendingGold();
    engine::ReleaseInstance(instance_, this);
}

void DataController::LateUpdate() {
    StorePendingGold();
}

void DataController::OnApplicationPause(bool paused) {
    if (paused) StorePendingGold();
}

void DataController::RefreshHighTreeText() {
    treeLevelInt = TreeLevelInt();
    if (HighTreeText)
        HighTreeText->text =
            (Language_Ctrl::KoreanNow() ? "최고 레벨: Lv" : "High Level: Lv") + std::to_string(treeLevelInt);
}

// --- the highest building level ---

std::size_t DataController::LevelRow(int level, std::size_t rows) {
    if (rows == 0) return 0;
    return static_cast<std::size_t>(std::clamp<long long>(level, 1, static_cast<long long>(rows)) - 1);
}

int DataController::LevelReward(int level) const {
    RandomTableLoad* table = RandomCaseCtrl::instance ? RandomCaseCtrl::instance->randomTableLoad : nullptr;
    if (!table) table = scene().FindObjectOfType<RandomTableLoad>(true);
    if (!table || table->_reward.empty()) return 0;
    return table->_reward[LevelRow(level, table->_reward.size())];
}

void DataController::ShowLvPopup(int level, int dia) {
    if (popupAni)
        if (auto* popup = popupAni->GetChild(0)) popup->SetActive(true);
    if (popupTreeImage) {
        popupTreeImage->sprite = "Tree/Tree_" + std::to_string(level);
        shop::SizeByClass(*popupTreeImage, level, shop::kLevelPopup);
    }
    if (popupTreeLvText)
        popupTreeLvText->text =
            (Language_Ctrl::KoreanNow() ? "건물 레벨 " : "Building Level ") + std::to_string(level);
    if (popupTreeNameText) {
        const auto row = static_cast<std::size_t>(level - 1);
        popupTreeNameText->text = level >= 1 && row < itemButtons.size() && itemButtons[row]
                                      ? itemButtons[row]->DisplayName()
                                      : std::string();
    }
    if (popupDiaText) popupDiaText->text = "+ " + std::to_string(dia);
}

void DataController::FirstTreeItem() {
    int level = TreeLevelInt();
    RefreshHighTreeText();
    if (RandomCaseCtrl::instance) RandomCaseCtrl::instance->ShopRandomMinMaxCheck();
    // Levels reached while the popup is still open add up; the sum is stored so that a restart before
    // the popup is closed still pays it.
    int pending = rewards::SaturatedAdd(LvPopupDia(), LevelReward(level));
    LvPopupDia(pending);
    ShowLvPopup(level, pending);
    if (level > 4) {
        if (!goldbuyButton) goldbuyButton = scene().FindObjectOfType<GoldbuyButton>(true);
        if (goldbuyButton) {
            goldbuyButton->gameObject().SetActive(true);
            goldbuyButton->LevelUpTableDataLoad();
        }
    }
    if (level == 7) {
        if (TapButtonCtrl* tabs = GM::Instance().tapButtonCtrl) tabs->Tap_A_Btn();
        GM::Instance().ReviewWindow_Open();
    }
    if (level == 2 && GM::Instance().TutoCheck() == 0 && GuideQuest_Ctrl::instance)
        GuideQuest_Ctrl::instance->GQcurrentPlus(2);
}

void DataController::OnClick_LvpopupClose() {
    int pending = LvPopupDia();
    LvPopupDia(0);
    Dia(rewards::SaturatedAdd(Dia(), pending));
    RewardTypeCreate_Ctrl::ShowPaid(RewardTypeCreate_Ctrl::RW_Type::Dia, pending);
    if (popupAni)
        if (auto* popup = popupAni->GetChild(0)) popup->SetActive(false);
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
    // The HUD and the buy buttons ask every frame; the gold moves about once a second.
    engine::Prefs& store = PlayerPrefs::store();
    const std::uint64_t revision = store.Revision();
    if (revision != 0 && gold_.store == &store && gold_.revision == revision) return gold_.value;
    if (goldPending_) {
        // Earnings wait for the frame's end; they stand while the store still holds the text they grew from.
        if (gold_.store == &store && PlayerPrefs::HasKey(Keys::gold) == !gold_.text.empty() &&
            PlayerPrefs::GetString(Keys::gold, "") == gold_.text) {
            gold_.revision = revision;
            return gold_.value;
        }
        goldPending_ = false;
        gold_.known = false;
    }
    if (!PlayerPrefs::HasKey(Keys::gold)) {
        gold_ = GoldCache{};
    } else if (std::string text = PlayerPrefs::GetString(Keys::gold, "");
               !gold_.known || text != gold_.text) {
        gold_.value = ReadBig(Keys::gold, 0);
        gold_.text = std::move(text);
        gold_.known = true;
    }
    gold_.store = &store;
    gold_.revision = revision;
    return gold_.value; // 0, the default, without the key
}

void DataController::EarnGold(const BigNumber& amount) {
    BigNumber v = GoldValue() + amount;
    gold_.value = std::move(v);
    goldPending_ = true;
}

void DataController::StorePendingGold() {
    if (!goldPending_) return;
    const BigNumber& v = GoldValue(); // drops the earnings when the stored gold changed meanwhile
    if (goldPending_) gold(BigNumber(v));
}

void DataController::gold(const BigNumber& v) {
    goldPending_ = false;
    std::string text = v.ToString();
    PlayerPrefs::SetString(Keys::gold, text);
    gold_.text = std::move(text);
    gold_.value = v;
    gold_.known = true;
    gold_.store = &PlayerPrefs::store();
    gold_.revision = gold_.store->Revision();
}

engine::Routine DataController::FeverAddGoldLoop() {
    while (true) {
        if (feverbool) {
            BigNumber perSec = GetGoldPerSec();
            if (perSec.Sign() != 0) EarnGold(perSec * kFeverFactor);
        }
        co_await engine::Wait(1.0f);
    }
}

void DataController::ItemButtonsCount() {
    // Reset first, so the total is 0 when the scan is not connected; the rows' own counts then
    // keep their old values.
    AllTreeCount = 0;
    if (!forLoopCtrl) {
        engine::log::Warn("the level scan's counts are not connected to the building list");
        return;
    }
    const auto& counts = forLoopCtrl->InfoIntFind;
    for (std::size_t i = 0; i < itemButtons.size(); ++i) {
        ItemButton* row = itemButtons[i];
        if (!row) continue;
        // Counts are indexed by level, so row 0 reads counts[1]; a level past the end counts as 0.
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

// A row without stored keys gets its start values and is not purchased; only a stored 1 means
// purchased.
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
std::pair<const engine::Prefs*, std::uint64_t> DataController::StoreRevision() {
    const engine::Prefs& store = PlayerPrefs::store();
    return {&store, store.Revision()};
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

// --- the upgrade rows ---

void DataController::LoadUpgradeButton(UpgradeButton& row) {
    // A stored level outside 1..maxlevel is damage: it reads as the nearest level the row has.
    row.level = std::clamp(PlayerPrefs::GetInt(row.upgradeName + UpgradeButton::kLevelKey, 1), 1,
                           std::max(1, row.maxlevel));
    row.goldByUpgrade =
        ReadRowBig(row.upgradeName + UpgradeButton::kGoldByUpgradeKey, BigNumber(row.startgoldByUpgrade));
    row.currentCost = ReadRowBig(row.upgradeName + UpgradeButton::kCostKey, BigNumber(row.startCurrentCost));
}

void DataController::SaveUpgradeButton(const UpgradeButton& row) {
    PlayerPrefs::SetInt(row.upgradeName + UpgradeButton::kLevelKey, row.level);
    PlayerPrefs::SetString(row.upgradeName + UpgradeButton::kGoldByUpgradeKey, row.goldByUpgrade.ToString());
    PlayerPrefs::SetString(row.upgradeName + UpgradeButton::kCostKey, row.currentCost.ToString());
}

namespace {
// The figures of the timed upgrades are shown rounded to two decimals.
float TwoDecimals(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return std::strtof(text, nullptr);
}
} // namespace

void DataController::UpgradCtrl(int Number) {
    if (Number < 0 || static_cast<std::size_t>(Number) >= upgradeButtons.size()) return;
    UpgradeButton* row = upgradeButtons[static_cast<std::size_t>(Number)];
    if (!row) return;
    bool apply = row->startcheck;
    switch (Number) {
    case 0:
        if (apply) maxAllTree(rewards::SaturatedAdd(maxAllTree(), 1));
        row->maxValue = static_cast<float>(maxAllTree());
        row->nextmaxValue = row->maxValue + 1;
        break;
    case 1:
        if (apply) maxCoolTree(rewards::SaturatedAdd(maxCoolTree(), 1));
        row->maxValue = static_cast<float>(maxCoolTree());
        row->nextmaxValue = row->maxValue + 1;
        break;
    case 2:
        if (apply) coolDownTime(coolDownTime() - 0.1f);
        row->maxValue = TwoDecimals(coolDownTime());
        row->nextmaxValue = TwoDecimals(coolDownTime() - 0.1f);
        break;
    case 3:
        if (apply) AutoTimer(AutoTimer() + 0.2f);
        row->maxValue = TwoDecimals(AutoTimer());
        row->nextmaxValue = TwoDecimals(AutoTimer() + 0.2f);
        break;
    case 4:
        if (apply) FeverTimer(FeverTimer() + 0.2f);
        row->maxValue = TwoDecimals(FeverTimer());
        row->nextmaxValue = TwoDecimals(FeverTimer() + 0.2f);
        break;
    case 5:
        if (apply) {
            AutoCoroutineTime(AutoCoroutineTime() - 0.01f);
            AutoMergeSpeed(AutoMergeSpeed() + 1);
        }
        row->maxValue = TwoDecimals(AutoMergeSpeed());
        row->nextmaxValue = TwoDecimals(AutoMergeSpeed() + 1);
        break;
    default:
        break;
    }
    if (Number == 1 && downCoolSliderObj) {
        downCoolSliderObj->SetActive(true);
        if (auto* refill = downCoolSliderObj->GetComponent<DownCooltimer>()) refill->canSlider = true;
    }
}
