// Stored integers at the edges of their type, each run through the paths of the board scene that read
// and raise it: the level popup, the upgrade rows, the level-up item, the wheel, the gift box and a
// day later a restart. Under the sanitizer build a signed overflow anywhere on these paths aborts;
// in every build the counts must read and stay within what the game can hold.
#include "PlaySceneFixture.h"

#include "board/TreeInfo.h"
#include "board/TreeLvupBtnCtrl.h"
#include "engine/DateTime.h"
#include "rewards/GiftboxTimer_Ctrl.h"
#include "rewards/RouleTimer_Ctrl.h"
#include "shop/MyLevelCtrl.h"
#include "shop/RandomCaseCtrl.h"
#include "shop/UpgradeButton.h"

#include <cctype>
#include <climits>
#include <ostream>
#include <vector>

namespace {

constexpr int kMin = INT_MIN;
constexpr int kMax = INT_MAX;

struct Hostile {
    const char* key;
    int value;
};
void PrintTo(const Hostile& h, std::ostream* os) {
    *os << h.key << " = " << h.value;
}

// Every integer key of the save that the board scene reads, at the values a damaged or edited save
// can hold.
std::vector<Hostile> HostileCases() {
    const char* keys[] = {
        "DiaCount_Quarrytop",       "TicketCount_Quarrytop",     "currentCoolTreeQuarrytop",
        "maxCoolTreeQuarrytop",     "maxAllTreeQuarrytop",       "BoxGameKeyQuarrytop",
        "TreeLevelIntQuarrytop",    "SpecialTreeCountQuarrytop", "TreeLvDia_Quarrytop",
        "LvPopupDiaQuarrytop",      "FXonoffOption_Quarrytop",   "RB_SlideIconQuarrytop",
        "ReviewYesCheckQuarrytop",  "soundMuteCheckQuarrytop",   "ObjChildCountQuarrytop",
        "KEY_COUNTQuarrytop",       "ADS_COUNTQuarrytop",        "MiniDiaCount_Quarrytop",
        "GQLoadingPanel_Quarrytop", "GetDaily_Bramblewick",      "MaxTree_level",
        "CoolTreeMax_level",        "Hut_isPurchased",           "KEY_COUNTShopDia",
        "ADS_COUNTShopDia",         "RandomCasePaidQuarrytop",   "RandomCaseTreeQuarrytop",
        "Day 1_TypeintQuarrytop",   "GpgsLoginCheck_Quarrytop",  "BoxCurrentScore_DiaMiniQuarrytop",
    };
    std::vector<Hostile> cases;
    for (const char* key : keys)
        for (int v : {kMin, -1, kMax - 7, kMax})
            cases.push_back({key, v});
    return cases;
}

// The board scene on a device clock the test moves.
class StoredLimitsTest : public PlaySceneTest {
protected:
    void SetUp() override {
        PlaySceneTest::SetUp();
        engine::Clock::Set(&clock);
    }
    void TearDown() override {
        engine::Clock::Set(nullptr);
        PlaySceneTest::TearDown();
    }
    static DataController& Data() { return DataController::Instance(); }
    void NextDay() { clock.Advance(86'401LL * 1'000'000); }

    engine::ManualClock clock{*engine::DateTime::Parse("2026-03-01 12:00:00")};
};

class HostileValuesTest : public StoredLimitsTest, public ::testing::WithParamInterface<Hostile> {
protected:
    // Everything on the board scene that reads a stored count and adds to it.
    void RunTheReadingPaths() {
        Load();
        Frames(60);
        Data().FirstTreeItem();
        Data().OnClick_LvpopupClose();
        for (UpgradeButton* row : Data().upgradeButtons) {
            if (!row) continue;
            Data().gold(BigNumber::ParseOr("1000000000000000000000000000000", 0));
            row->PurchaseUpgrade();
        }
        auto& item = *Data().scene().FindObjectOfType<TreeLvupBtnCtrl>(true);
        item.BtnChoice();
        PressOn(*Data().tileSavePosition->gameObject().GetChild(0));
        Release();
        if (Shown("TreeLvupPanel")) Tap("TreeLvupPanel_Yes");
        // The star level's diamonds.
        if (auto* star = Data().scene().FindObjectOfType<MyLevelCtrl>(true)) {
            star->current = star->max - 1;
            star->PurchaseItem();
        }
        if (auto* wheel = Data().scene().FindObjectOfType<RouleTimer_Ctrl>(true)) wheel->KeyUse();
        if (auto* gift = Data().scene().FindObjectOfType<GiftboxTimer_Ctrl>(true)) gift->KeyUse();
        // A box the save left open: planted if it was drawn, closed if not.
        if (Shown("PlantBtn")) Tap("PlantBtn");
        if (RandomCaseCtrl::instance) RandomCaseCtrl::instance->RandomCasePanel_Close();
        Frames(30);
        // A day later every timer credits what it owes.
        NextDay();
        Load();
        Frames(60);
    }
};

TEST_P(HostileValuesTest, CountsStayWithinTheirRangeThroughEveryPathThatReadsThem) {
    const Hostile c = GetParam();
    StoreLayout("3.3.5,4.3.2", 2);
    prefs.SetInt(c.key, c.value);
    RunTheReadingPaths();

    DataController& d = Data();
    const int storedDia = std::string(c.key) == "DiaCount_Quarrytop" ? c.value : 0;
    if (storedDia >= 0) {
        EXPECT_GE(d.Dia(), storedDia) << "diamonds wrapped or were taken";
    }
    // Diamonds the save holds as owed (the level popup's, the mini-game's) are paid; no other key
    // may turn into diamonds.
    const bool owed =
        std::string(c.key) == "LvPopupDiaQuarrytop" || std::string(c.key) == "MiniDiaCount_Quarrytop";
    if (storedDia == 0 && !owed) {
        EXPECT_LE(d.Dia(), 1000) << "diamonds from nowhere";
    }
    EXPECT_GE(d.Ticket(), 0);
    EXPECT_GE(d.maxAllTree(), 0);
    EXPECT_GE(d.maxCoolTree(), 0);
    EXPECT_GE(d.TreeLvDia(), 0);
    EXPECT_GE(d.LvPopupDia(), 0);
    EXPECT_GE(d.SpecialTreeCount(), 0);
    EXPECT_TRUE(d.BoxGameKey() == 0 || d.BoxGameKey() == 1) << d.BoxGameKey();
    EXPECT_GE(d.TreeLevelInt(), 1);
    auto* wheel = d.scene().FindObjectOfType<RouleTimer_Ctrl>(true);
    ASSERT_NE(wheel, nullptr);
    // A day has passed since the spin: the wheel has at least one count again.
    EXPECT_GE(wheel->Keycount(), 1);
    EXPECT_GE(wheel->Adscount(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryStoredInt, HostileValuesTest, ::testing::ValuesIn(HostileCases()),
                         [](const ::testing::TestParamInfo<Hostile>& param) {
                             std::string name = std::string(param.param.key) + "_";
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             const int v = param.param.value;
                             name += v == kMin   ? "min"
                                     : v == -1   ? "minus1"
                                     : v == kMax ? "max"
                                                 : "max_minus7";
                             return name;
                         });

// The faults the table was written for, each with the figure it must give.
TEST_F(StoredLimitsTest, StoredValuesAtTheLimitAreCappedNotWrapped) {
    StoreLayout("3.3.5,4.3.2", 2);
    prefs.SetInt("DiaCount_Quarrytop", kMax - 7);
    prefs.SetInt("LvPopupDiaQuarrytop", 20);
    prefs.SetInt("maxAllTreeQuarrytop", kMax);
    prefs.SetInt("maxCoolTreeQuarrytop", kMax);
    Load();
    CloseTutorial();
    Frames(2);
    DataController& d = Data();
    Tap("OnClick_LvpopupClose");
    EXPECT_EQ(d.Dia(), kMax);
    for (UpgradeButton* row : d.upgradeButtons) {
        d.gold(BigNumber::ParseOr("1000000000000000000000000000000", 0));
        if (row && row->upgradeNumber <= 1) row->PurchaseUpgrade();
    }
    EXPECT_EQ(d.maxAllTree(), kMax);
    EXPECT_EQ(d.maxCoolTree(), kMax);

    // A negative price pays nothing; a price at the limit stays there.
    for (int price : {-50, kMax}) {
        SCOPED_TRACE(price);
        prefs.SetInt("DiaCount_Quarrytop", price < 0 ? 100 : kMax);
        prefs.SetInt("TreeLvDia_Quarrytop", price);
        const int before = d.Dia();
        d.TreeLvDia(price);
        d.tileSavePosition->gameObject().GetChild(0)->GetComponent<TreeInfo>()->TreeLvupItem();
        EXPECT_LE(d.Dia(), before);
        EXPECT_GE(d.TreeLvDia(), 0);
    }

    // Damaged levels and counts read within their range.
    prefs.SetInt("TreeLevelIntQuarrytop", kMin);
    EXPECT_EQ(d.TreeLevelInt(), 1);
    prefs.SetInt("BoxGameKeyQuarrytop", -3);
    EXPECT_EQ(d.BoxGameKey(), 0);
    prefs.SetInt("TicketCount_Quarrytop", -1);
    EXPECT_EQ(d.Ticket(), 0);
}

// A negative spin count must not leave the wheel waiting for days: one day gives a spin.
TEST_F(StoredLimitsTest, ANegativeSpinCountRefillsAfterOneDay) {
    prefs.SetInt(RouleTimer_Ctrl::Keys::KEY_COUNT, -5);
    prefs.SetString(RouleTimer_Ctrl::Keys::KEYTimer, "2026-03-01 12:00:00");
    Load();
    Frames(2);
    NextDay();
    Load();
    Frames(2);
    EXPECT_EQ(Data().scene().FindObjectOfType<RouleTimer_Ctrl>(true)->Keycount(), 1);
}

} // namespace
