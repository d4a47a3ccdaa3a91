#pragma once
// The single store of the player's currencies, counters and upgrade values, and the run-time flags
// the board's subsystems share. Every stored property reads the preference store on each access and
// writes it at once; there is no copy in memory and no save step. One per scene, reached through
// Instance(); it lives as long as its scene.
#include "engine/Component.h"
#include "state/BigNumber.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Prefs;
class Text;
class Image;
} // namespace engine

class ItemButton;
class SpecialButton;
class UpgradeButton;
class GoldbuyButton;
class BuildingTableLoad;
class TileSavePosition;
class ForLoopCtrl;
class GiftboxLoad_Ctrl;

class DataController : public engine::Component {
public:
    // Stored keys: base name + the save suffix. Listed in docs/save-format.md.
    static constexpr std::string_view kSuffix = "Quarrytop";
    static constexpr int kFeverFactor = 10; // the fever pays this many times the income a second
    struct Keys {
        static constexpr const char* gold = "GoldQuarrytop";
        static constexpr const char* goldPerClick = "GoldPerClickQuarrytop";
        static constexpr const char* star = "StarEXPQuarrytop";
        static constexpr const char* Dia = "DiaCount_Quarrytop";
        static constexpr const char* Ticket = "TicketCount_Quarrytop";
        static constexpr const char* FeverTimer = "RedTimerQuarrytop";
        static constexpr const char* currentCoolTree = "currentCoolTreeQuarrytop";
        static constexpr const char* maxCoolTree = "maxCoolTreeQuarrytop";
        static constexpr const char* coolDownTime = "cool_DownTimeQuarrytop";
        static constexpr const char* maxAllTree = "maxAllTreeQuarrytop";
        static constexpr const char* AutoTimer = "AutoTimerQuarrytop";
        static constexpr const char* AutoCoroutineTime = "AutoCoroutineTimeQuarrytop";
        static constexpr const char* AutoMergeSpeed = "AutoMergeSpeedQuarrytop";
        static constexpr const char* BoxGameTimer = "BoxStackerTimerQuarrytop";
        static constexpr const char* BoxGameKey = "BoxGameKeyQuarrytop";
        static constexpr const char* TreeLevelInt = "TreeLevelIntQuarrytop";
        static constexpr const char* SpecialTreeCount = "SpecialTreeCountQuarrytop";
        static constexpr const char* TreeLvDia = "TreeLvDia_Quarrytop";
        static constexpr const char* FXonoffOption = "FXonoffOption_Quarrytop";
        static constexpr const char* RB_SlideIcon = "RB_SlideIconQuarrytop";
        // Diamonds of new highest levels shown on the level popup and not yet paid by closing it.
        static constexpr const char* LvPopupDia = "LvPopupDiaQuarrytop";
    };

    // Levels the building list, its table and the pictures have.
    static constexpr int kLevelCount = 60;

    // The registered store; found in the active scene or made on a new object "DataCountroller".
    static DataController& Instance();
    static bool HasInstance() { return instance_ != nullptr; }

    // --- stored properties: name() reads, name(value) writes ---
    BigNumber gold() const { return GoldValue(); }
    void gold(const BigNumber& v);
    // Income that needs no partner write: the value moves at once, its stored text is formed once at
    // the frame's end (LateUpdate), however many rows pay in between.
    void EarnGold(const BigNumber& amount);
    BigNumber goldPerClick() const { return ReadBig(Keys::goldPerClick, 1); }
    void goldPerClick(const BigNumber& v) { WriteBig(Keys::goldPerClick, v); }
    BigNumber star() const { return ReadBig(Keys::star, 0); }
    void star(const BigNumber& v) { WriteBig(Keys::star, v); }
    int Dia() const {
        return Remember(dia_, [] { return ReadInt(Keys::Dia, 0); });
    }
    void Dia(int v) { WriteInt(Keys::Dia, v); }
    int Ticket() const {
        return Remember(ticket_, [] { return ReadCount(Keys::Ticket, 0, 0, kNoCap); });
    }
    void Ticket(int v) { WriteInt(Keys::Ticket, v); }
    float FeverTimer() const {
        return Remember(feverTimer_, [] { return ReadFloat(Keys::FeverTimer, 10); });
    }
    void FeverTimer(float v) { WriteFloat(Keys::FeverTimer, v); }
    // The stock is read within 0..maxCoolTree, the caps as never below 0, whatever the save holds.
    int currentCoolTree() const { return ReadCount(Keys::currentCoolTree, 0, 0, maxCoolTree()); }
    void currentCoolTree(int v) { WriteInt(Keys::currentCoolTree, v); }
    int maxCoolTree() const { return ReadCount(Keys::maxCoolTree, 3, 0, kNoCap); }
    void maxCoolTree(int v) { WriteInt(Keys::maxCoolTree, v); }
    float coolDownTime() const { return ReadFloat(Keys::coolDownTime, 15); }
    void coolDownTime(float v) { WriteFloat(Keys::coolDownTime, v); }
    int maxAllTree() const {
        return Remember(maxAllTree_, [] { return ReadCount(Keys::maxAllTree, 5, 0, kNoCap); });
    }
    void maxAllTree(int v) { WriteInt(Keys::maxAllTree, v); }
    float AutoTimer() const { return ReadFloat(Keys::AutoTimer, 10); }
    void AutoTimer(float v) { WriteFloat(Keys::AutoTimer, v); }
    float AutoCoroutineTime() const { return ReadFloat(Keys::AutoCoroutineTime, 1); }
    void AutoCoroutineTime(float v) { WriteFloat(Keys::AutoCoroutineTime, v); }
    float AutoMergeSpeed() const { return ReadFloat(Keys::AutoMergeSpeed, 50); }
    void AutoMergeSpeed(float v) { WriteFloat(Keys::AutoMergeSpeed, v); }
    float BoxGameTimer() const { return ReadFloat(Keys::BoxGameTimer, 3600); }
    void BoxGameTimer(float v) { WriteFloat(Keys::BoxGameTimer, v); }
    // Counts, levels and prices are read within what the game can hold, whatever the save says.
    int BoxGameKey() const { return ReadCount(Keys::BoxGameKey, 1, 0, 1); }
    void BoxGameKey(int v) { WriteInt(Keys::BoxGameKey, v); }
    // A highest level above the tables is kept (it reads their last row); one below 1 reads as 1.
    int TreeLevelInt() const { return ReadCount(Keys::TreeLevelInt, 1, 1, kNoCap); }
    void TreeLevelInt(int v) { WriteInt(Keys::TreeLevelInt, v); }
    int SpecialTreeCount() const { return ReadCount(Keys::SpecialTreeCount, 0, 0, kNoCap); }
    void SpecialTreeCount(int v) { WriteInt(Keys::SpecialTreeCount, v); }
    int TreeLvDia() const { return ReadCount(Keys::TreeLvDia, 0, 0, kNoCap); }
    void TreeLvDia(int v) { WriteInt(Keys::TreeLvDia, v); }
    int FXonoffOption() const { return ReadInt(Keys::FXonoffOption, 0); }
    void FXonoffOption(int v) { WriteInt(Keys::FXonoffOption, v); }
    int RB_SlideIcon() const { return ReadInt(Keys::RB_SlideIcon, 0); }
    void RB_SlideIcon(int v) { WriteInt(Keys::RB_SlideIcon, v); }
    int LvPopupDia() const { return ReadCount(Keys::LvPopupDia, 0, 0, kNoCap); }
    void LvPopupDia(int v) { WriteInt(Keys::LvPopupDia, v); }

    // --- in-memory fields, in declaration order; "scene" ones are set by the scene builder ---
    const std::string key{kSuffix};
    int TreeMaxLevelcount = 60;                 // scene
    engine::GameObject* Root_A = nullptr;       // scene: parent of the building-list bars
    std::vector<engine::GameObject*> barList;   // creation
    std::vector<ItemButton*> itemButtons;       // creation
    std::vector<SpecialButton*> specialButtons; // scene
    engine::GameObject* Root_B = nullptr;       // scene: parent of the upgrade rows
    std::vector<engine::GameObject*> barList_B; // creation
    std::vector<UpgradeButton*> upgradeButtons; // creation
    bool AutoRutinebool = false;
    bool Optimizebool = false;
    engine::GameObject* popupAni = nullptr; // scene: the new-level popup
    engine::Image* popupTreeImage = nullptr;
    engine::Text* popupTreeLvText = nullptr;
    engine::Text* popupTreeNameText = nullptr; // scene: the new building's name
    engine::Text* popupDiaText = nullptr;
    GoldbuyButton* goldbuyButton = nullptr; // scene
    BuildingTableLoad* buildingTableLoad = nullptr;
    engine::GameObject* downCoolSliderObj = nullptr;
    TileSavePosition* tileSavePosition = nullptr;
    ForLoopCtrl* forLoopCtrl = nullptr;
    GiftboxLoad_Ctrl* giftboxLoad_Ctrl = nullptr; // not used here
    int treeLevelInt = 0;
    engine::Text* HighTreeText = nullptr;
    engine::Text* SpecialTreeCountText = nullptr;
    engine::GameObject* SlideOnButton = nullptr; // not used by code
    engine::GameObject* SlideOnButtonGlow = nullptr;
    int AllTreeCount = 0;
    bool feverbool = false;
    BigNumber ItemBtnGoldPerSec;

    // --- income: sums over the list rows, the fever loop, the per-level counts from the scan ---
    BigNumber GetGoldPerSec() const;
    BigNumber Sp_GetGoldPerSec() const;
    // The stored gold, read as gold() reads it, without a copy: the HUD asks every frame.
    const BigNumber& GoldValue() const;
    // The two sums GetGoldPerSec() is made of. They are summed anew only when a row's income,
    // count or unlock has moved since the last sum, so asking every frame costs a comparison.
    const BigNumber& ItemIncome() const;
    const BigNumber& SpecialIncome() const;
    engine::Routine FeverAddGoldLoop();
    void ItemButtonsCount();

    // --- the list rows' stored state: the row's itemName + "_cost", "_goldPerSec", "_isPurchased" ---
    void LoadItemButton(ItemButton& row);
    void SaveItemButton(const ItemButton& row);
    void LoadSpecialBTN(SpecialButton& row);
    void SaveSpecialBTN(const SpecialButton& row);

    // --- the upgrade rows' stored state: the row's upgradeName + "_level", "_goldByUpgrade", "_cost" ---
    void LoadUpgradeButton(UpgradeButton& row);
    void SaveUpgradeButton(const UpgradeButton& row);
    // Applies upgrade `Number` once its row has loaded, and refreshes that row's figures.
    void UpgradCtrl(int Number);

    void ResetData() {}
    void ResetScene();
    void RB_SlideIcon_True() {}
    // A new highest building level N = TreeLevelInt: the popup with its diamonds (paid on closing,
    // added up over levels reached while it is open), the random box's range, the gold-buy offer.
    void FirstTreeItem();
    void OnClick_LvpopupClose();

    // Table row of a building level in a table of `rows` rows: a stored level outside the table reads
    // its nearest row.
    static std::size_t LevelRow(int level, std::size_t rows);

    // The highest-level text, refreshed from the store.
    void RefreshHighTreeText();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    // Writes earned gold not yet stored, unless the stored gold changed meanwhile (a reset).
    void StorePendingGold();
    static constexpr std::size_t kItemBars = kLevelCount / 3; // bars of three rows: levels 1 to 60
    void CollectItemButtons();
    void CollectUpgradeButtons();
    void ShowLvPopup(int level, int dia);
    int LevelReward(int level) const;
    void ConnectBuildingTable();
    static BigNumber ReadRowBig(const std::string& key, const BigNumber& def);

    // A stored amount longer than this is damage, not progress: the unit notation ends at 1,329 digits.
    static constexpr std::size_t kMaxStoredDigits = 2000;
    static constexpr int kNoCap = 2147483647;
    // Parses a stored amount; a negative, overlong or unreadable text is damage: the default and a log line.
    static std::optional<BigNumber> ParseStored(const std::string& key, const std::string& text);
    static BigNumber ReadBig(const char* key, int def);
    static int ReadCount(const char* key, int def, int low, int high);
    static void WriteBig(const char* key, const BigNumber& v);
    static int ReadInt(const char* key, int def);
    static void WriteInt(const char* key, int v);
    static float ReadFloat(const char* key, float def);
    static void WriteFloat(const char* key, float v);

    static inline DataController* instance_ = nullptr;

    // The stored gold as last parsed, with the text it was parsed from. The store stays the truth:
    // a read that finds the store changed since (another store, or its revision moved) fetches the
    // stored text and parses again when it differs.
    struct GoldCache {
        std::string text;
        BigNumber value;
        bool known = false;
        const engine::Prefs* store = nullptr;
        std::uint64_t revision = 0; // of the store when last read; 0: read every time
    };
    mutable GoldCache gold_;
    // gold_.value holds earnings newer than gold_.text, which the store still holds.
    mutable bool goldPending_ = false;

    // A stored value the HUD and the list rows read every frame, kept until the store changes.
    template <typename T> struct Remembered {
        const engine::Prefs* store = nullptr;
        std::uint64_t revision = 0; // 0: not read yet, or a store that does not count its changes
        T value{};
    };
    // Reads through `memo`: the kept value while the store's revision stands, else `read()` again.
    template <typename T, typename Read> static T Remember(Remembered<T>& memo, Read read) {
        const auto [store, revision] = StoreRevision();
        if (revision != 0 && memo.store == store && memo.revision == revision) return memo.value;
        memo.value = read();
        memo.store = store;
        memo.revision = revision;
        return memo.value;
    }
    static std::pair<const engine::Prefs*, std::uint64_t> StoreRevision();
    mutable Remembered<int> dia_, ticket_, maxAllTree_;
    mutable Remembered<float> feverTimer_;

    // A sum of income x count over the unlocked rows of a list, with what it was summed from.
    class IncomeSum {
    public:
        template <class Row> const BigNumber& Of(const std::vector<Row*>& rows) const;

    private:
        struct Input {
            const void* row = nullptr;
            BigNumber goldPerSec;
            int count = 0;
        };
        mutable std::vector<Input> inputs_;
        mutable BigNumber sum_;
        mutable bool known_ = false;
    };
    IncomeSum itemIncome_, specialIncome_;
};
