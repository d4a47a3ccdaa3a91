// The six upgrade rows as a player meets them: a finger pressed and released on the row's buy button
// (whatever lies over it, the lock picture included), the price tripling per level, the effect in the
// store, the refusal with too little gold and MAX at the last level.
#include "PlaySceneFixture.h"

#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "shop/UpgradeButton.h"
#include "state/BigNumber.h"

#include "CaseName.h"

namespace {

struct UpgradeRow {
    int row;
    const char* shows;      // the row's line before the first purchase
    const char* showsAfter; // and after it
    long long price;        // the first level's price; the next is three times it
    const char* nextPrice;  // as the row shows it
    double (*effect)();     // what the upgrade changes, read back from the store
    double before, after;
};

DataController& Data() {
    return DataController::Instance();
}

const UpgradeRow kRows[] = {
    {0, "Max holding building  5 -> 6", "Max holding building  6 -> 7", 100, "900",
     [] { return double(Data().maxAllTree()); }, 5, 6},
    {1, "Increase Timer building Max  3 -> 4", "Increase Timer building Max  4 -> 5", 150, "1.35A",
     [] { return double(Data().maxCoolTree()); }, 3, 4},
    {2, "Create timer reduction  15 -> 14.9", "Create timer reduction  14.9 -> 14.8", 200, "1.8A",
     [] { return double(Data().coolDownTime()); }, 15, 14.9f},
    {3, "Increase auto duration  10 -> 10.2", "Increase auto duration  10.2 -> 10.4", 300, "2.7A",
     [] { return double(Data().AutoTimer()); }, 10, 10.2f},
    {4, "Fever Duration Increase  10 -> 10.2", "Fever Duration Increase  10.2 -> 10.4", 300, "2.7A",
     [] { return double(Data().FeverTimer()); }, 10, 10.2f},
    {5, "Auto merge speed increase  50 -> 51", "Auto merge speed increase  51 -> 52", 500, "4.5A",
     [] { return double(Data().AutoCoroutineTime()); }, 1, 0.99f},
};

class UpgradeRowTest : public PlaySceneTest, public ::testing::WithParamInterface<UpgradeRow> {
protected:
    std::string Row(const char* part) const {
        return "UpgradeButton_" + std::to_string(GetParam().row) + part;
    }
    UpgradeButton& Upgrade() const { return *Obj(Row("/Upgrade")).GetComponent<UpgradeButton>(); }
    // The board scene with `gold` stored, its loading panel gone and the upgrade tab shown.
    void Open(const BigNumber& gold) {
        PlayerPrefs::SetString(DataController::Keys::gold, gold.ToString());
        Load();
        CloseTutorial();
        Frames(60);
        Tap("Tap_B_Btn");
        // The player scrolls the list until the row is in view.
        Obj("scrollview_B").GetComponent<engine::ScrollRect>()->ScrollTo(Obj(Row("")));
        Frames(1);
    }
    // A finger on the middle of the object, down for a frame and up again.
    static void Press(const std::string& path) {
        const engine::Rect r = engine::UiRect(Obj(path));
        const engine::Vec2 at = engine::Canvas::CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
        engine::Input::PointerDown(at);
        Frames(1);
        engine::Input::PointerUp(at);
        Frames(1);
    }
    std::string StoredLevel() const { return Upgrade().upgradeName + UpgradeButton::kLevelKey; }
};

TEST_P(UpgradeRowTest, APressBuysALevelAtItsPriceAndShortGoldOrTheLastLevelBuysNothing) {
    const UpgradeRow& u = GetParam();
    const BigNumber start(1'000'000);
    Open(start);
    EXPECT_EQ(TextOf(Row("/Upgrade/upgradeDisplayer")), u.shows);
    EXPECT_EQ(TextOf(Row("/Upgrade/upgradeBuy")), std::to_string(u.price));
    EXPECT_FALSE(Shown(Row("/Upgrade/UpgradeLock")));
    EXPECT_FLOAT_EQ(float(u.effect()), float(u.before));

    const BigNumber before = Data().gold(); // with what the one building has earned meanwhile
    Press(Row("/Upgrade/PurchaseUpgrade"));
    EXPECT_EQ(Data().gold().ToString(), (before - BigNumber(u.price)).ToString());
    EXPECT_FLOAT_EQ(float(u.effect()), float(u.after));
    EXPECT_EQ(TextOf(Row("/Upgrade/upgradeDisplayer")), u.showsAfter);
    EXPECT_EQ(TextOf(Row("/Upgrade/upgradeBuy")), u.nextPrice);
    EXPECT_EQ(PlayerPrefs::GetInt(StoredLevel()), 2);

    // One gold short of the next price: the lock covers the button, and neither a finger on it nor a
    // press on the button itself buys anything.
    const BigNumber shortGold = BigNumber(3 * u.price - 1);
    Data().gold(shortGold);
    Frames(1);
    EXPECT_TRUE(Shown(Row("/Upgrade/UpgradeLock")));
    Press(Row("/Upgrade/PurchaseUpgrade"));
    Tap(Row("/Upgrade/PurchaseUpgrade"));
    EXPECT_EQ(Data().gold().ToString(), shortGold.ToString());
    EXPECT_FLOAT_EQ(float(u.effect()), float(u.after));
    EXPECT_EQ(PlayerPrefs::GetInt(StoredLevel()), 2);

    // At the last level the row shows MAX and takes nothing, however rich the player.
    const int last = Upgrade().maxlevel;
    PlayerPrefs::SetInt(StoredLevel(), last);
    Open(start);
    const double atLast = u.effect();
    const BigNumber rich = Data().gold();
    EXPECT_EQ(TextOf(Row("/Upgrade/upgradeBuy")), "MAX");
    Press(Row("/Upgrade/PurchaseUpgrade"));
    Tap(Row("/Upgrade/PurchaseUpgrade"));
    EXPECT_EQ(Data().gold().ToString(), rich.ToString());
    EXPECT_EQ(PlayerPrefs::GetInt(StoredLevel()), last);
    EXPECT_FLOAT_EQ(float(u.effect()), float(atLast));
}

INSTANTIATE_TEST_SUITE_P(Rows, UpgradeRowTest, ::testing::ValuesIn(kRows),
                         [](const auto& row) { return case_name::Named(row.index, row.param.shows); });

} // namespace
