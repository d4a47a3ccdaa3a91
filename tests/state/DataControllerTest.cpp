// The store of the player's values: defaults on a fresh save, typed keys, damaged values, Instance.
#include "state/DataController.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/prefs/MemoryPrefs.h"
#include "state/BigIntegerCtrl_global.h"
#include "state/BigIntegerCtrl_kr.h"

#include "StoreScene.h"

#include <gtest/gtest.h>

using engine::PlayerPrefs;

namespace {

class StoreTest : public testing_support::StoreSceneTest {
protected:
    void SetUp() override {
        StoreSceneTest::SetUp();
        Describe([](engine::Scene& s) { s.CreateObject("DataController").AddComponent<DataController>(); });
        Open();
    }
};

TEST_F(StoreTest, FreshInstallReadsTheDefaults) {
    auto& d = DataController::Instance();
    EXPECT_EQ(d.gold(), BigNumber(0));
    EXPECT_EQ(d.goldPerClick(), BigNumber(1));
    EXPECT_EQ(d.Dia(), 0);
    EXPECT_EQ(d.maxAllTree(), 5);
    EXPECT_EQ(d.maxCoolTree(), 3);
    EXPECT_FLOAT_EQ(d.coolDownTime(), 15);
    EXPECT_FLOAT_EQ(d.FeverTimer(), 10);
    EXPECT_FLOAT_EQ(d.AutoTimer(), 10);
    EXPECT_FLOAT_EQ(d.AutoCoroutineTime(), 1);
    EXPECT_FLOAT_EQ(d.BoxGameTimer(), 3600);
    EXPECT_EQ(d.TreeLevelInt(), 1);
    EXPECT_EQ(d.BoxGameKey(), 1);
    EXPECT_EQ(d.key, "Quarrytop");
    // Reading never writes: a fresh save stays empty until something changes.
    EXPECT_FALSE(prefs.HasKey("GoldQuarrytop"));
}

// Names and types are both part of the save format. A renamed key loses the player's value, and so
// does a changed type, since a value of another type reads as the default.
TEST_F(StoreTest, WritesLandAtOnceUnderTheExactKeysWithTheirTypes) {
    auto& d = DataController::Instance();
    d.Dia(d.Dia() + 20);
    d.FeverTimer(10.2f);
    d.gold(BigNumber(1234567));
    EXPECT_EQ(prefs.TypeOf("DiaCount_Quarrytop"), engine::PrefType::Int);
    EXPECT_EQ(prefs.GetInt("DiaCount_Quarrytop"), 20);
    EXPECT_EQ(prefs.TypeOf("RedTimerQuarrytop"), engine::PrefType::Float);
    EXPECT_EQ(prefs.TypeOf("GoldQuarrytop"), engine::PrefType::String);
    EXPECT_EQ(prefs.GetString("GoldQuarrytop"), "1234567");
}

TEST_F(StoreTest, GoldOfHundredsOfDigitsRoundTrips) {
    // 700 digits fit no machine type, so the amount has to travel as text. The differing first
    // digit would show a lost or shifted head.
    std::string big(700, '7');
    big[0] = '9';
    DataController::Instance().gold(*BigNumber::Parse(big));
    EXPECT_EQ(DataController::Instance().gold().ToString(), big);
}

TEST_F(StoreTest, GoldIsReadFromTheStoreEvenWhenSomethingElseWroteIt) {
    auto& d = DataController::Instance();
    d.gold(BigNumber(500));
    EXPECT_EQ(d.GoldValue(), BigNumber(500));
    prefs.SetString("GoldQuarrytop", "750"); // another writer: a reward, the driver's pref set
    EXPECT_EQ(d.gold(), BigNumber(750));
    prefs.SetString("GoldQuarrytop", "7x0");
    EXPECT_EQ(d.GoldValue(), BigNumber(0));
    prefs.DeleteKey("GoldQuarrytop");
    EXPECT_EQ(d.gold(), BigNumber(0));
    d.gold(BigNumber(9));
    EXPECT_EQ(prefs.GetString("GoldQuarrytop"), "9");
}

// Income rows pay many times a frame; the stored text is formed once, at the frame's end, and earnings
// never overwrite gold another writer stored (or a reset removed) meanwhile.
TEST_F(StoreTest, EarnedGoldIsStoredAtTheFramesEndUnlessTheStoredGoldChanged) {
    auto& d = DataController::Instance();
    d.gold(BigNumber(100));
    for (int row = 0; row < 60; ++row)
        d.EarnGold(BigNumber(2));
    EXPECT_EQ(d.gold(), BigNumber(220));
    EXPECT_EQ(prefs.GetString("GoldQuarrytop"), "100");
    engine::SceneManager::Frame(16'667);
    EXPECT_EQ(prefs.GetString("GoldQuarrytop"), "220");

    d.EarnGold(BigNumber(5));
    d.gold(d.gold() - BigNumber(25)); // a purchase stores at once, earnings included
    EXPECT_EQ(prefs.GetString("GoldQuarrytop"), "200");

    d.EarnGold(BigNumber(5));
    prefs.SetString("GoldQuarrytop", "750"); // the driver's pref set
    EXPECT_EQ(d.gold(), BigNumber(750));
    engine::SceneManager::Frame(16'667);
    EXPECT_EQ(prefs.GetString("GoldQuarrytop"), "750");

    d.EarnGold(BigNumber(5));
    prefs.DeleteAll(); // a reset
    engine::SceneManager::Frame(16'667);
    EXPECT_FALSE(prefs.HasKey("GoldQuarrytop"));
    EXPECT_EQ(d.gold(), BigNumber(0));
}

// Four kinds of damage: text that is no number, empty text, text under an int key and an int under
// a float key. The last is not converted: the stored 3 reads as the default 10.
TEST_F(StoreTest, DamagedStoredValuesReadAsTheirDefaults) {
    prefs.SetString("GoldQuarrytop", "12a45");
    prefs.SetString("GoldPerClickQuarrytop", "");
    prefs.SetString("DiaCount_Quarrytop", "lots"); // an int key holding text
    prefs.SetInt("RedTimerQuarrytop", 3);          // a float key holding an int
    auto& d = DataController::Instance();
    EXPECT_EQ(d.gold(), BigNumber(0));
    EXPECT_EQ(d.goldPerClick(), BigNumber(1));
    EXPECT_EQ(d.Dia(), 0);
    EXPECT_FLOAT_EQ(d.FeverTimer(), 10);
    // The damaged text is left for a later repair, not overwritten by a read.
    EXPECT_EQ(prefs.GetString("GoldQuarrytop"), "12a45");
}

TEST_F(StoreTest, HostileStoredValuesAreReadWithinTheirRanges) {
    struct Case {
        const char* name;
        int stock, maxStock, maxBoard;
        int wantStock, wantMaxStock, wantMaxBoard;
    };
    const Case cases[] = {
        {"lowest int stock", -2147483647 - 1, 3, 5, 0, 3, 5},
        {"negative stock", -2, 3, 5, 0, 3, 5},
        {"stock above its cap", 9, 3, 5, 3, 3, 5},
        {"negative caps", 2, -4, -1, 0, 0, 0},
        {"sound values", 2, 3, 5, 2, 3, 5},
    };
    auto& d = DataController::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.SetInt("currentCoolTreeQuarrytop", c.stock);
        prefs.SetInt("maxCoolTreeQuarrytop", c.maxStock);
        prefs.SetInt("maxAllTreeQuarrytop", c.maxBoard);
        EXPECT_EQ(d.currentCoolTree(), c.wantStock);
        EXPECT_EQ(d.maxCoolTree(), c.wantMaxStock);
        EXPECT_EQ(d.maxAllTree(), c.wantMaxBoard);
    }
}

TEST_F(StoreTest, NegativeOrOverlongAmountsAreDamage) {
    auto& d = DataController::Instance();
    prefs.SetString("GoldQuarrytop", "-500");
    EXPECT_EQ(d.gold(), BigNumber(0));
    // Ten million digits would stall every income tick: refused by its length, before parsing.
    prefs.SetString("GoldQuarrytop", std::string(10'000'000, '7'));
    EXPECT_EQ(d.gold(), BigNumber(0));
    // The longest amount the unit notation names still reads.
    const std::string longest = "1" + std::string(1328, '0');
    prefs.SetString("GoldQuarrytop", longest);
    EXPECT_EQ(d.gold().ToString(), longest);
}

TEST_F(StoreTest, InstanceFindsTheSceneStoreOrMakesOne) {
    auto* inScene = engine::SceneManager::active()->FindObjectOfType<DataController>();
    EXPECT_EQ(&DataController::Instance(), inScene);
    // A scene without a store: Instance makes "DataCountroller" and it works at once.
    engine::SceneManager::Register("Empty", [](engine::Scene&) {});
    // The load replaces the scene from SetUp and its store with it, so the next Instance call
    // finds none.
    engine::SceneManager::LoadNow("Empty");
    auto& made = DataController::Instance();
    EXPECT_EQ(made.gameObject().name, "DataCountroller");
    made.Dia(5);
    EXPECT_EQ(DataController::Instance().Dia(), 5);
}

TEST_F(StoreTest, ResetSceneReloadsTheFirstSceneAndKeepsEveryValue) {
    DataController::Instance().Dia(42);
    DataController::Instance().AutoRutinebool = true;
    DataController::Instance().ResetScene();
    // ResetScene only asks for the load. Instance is called anew after the frame because the old
    // store went with its scene; Dia survives in the preferences, while the flag is a plain member
    // of the rebuilt component.
    engine::SceneManager::Frame(16'667); // the load happens at the end of the frame
    EXPECT_EQ(engine::SceneManager::active()->name(), "Play_01");
    EXPECT_EQ(DataController::Instance().Dia(), 42);
    EXPECT_FALSE(DataController::Instance().AutoRutinebool); // run-time flags start afresh
}

TEST_F(StoreTest, OnlyTheFirstConverterRegisters) {
    auto& s = *engine::SceneManager::active();
    auto* first = s.CreateObject("c1").AddComponent<BigIntegerCtrl_global>();
    auto* second = s.CreateObject("c2").AddComponent<BigIntegerCtrl_global>();
    EXPECT_EQ(BigIntegerCtrl_global::bigInteger, first);
    EXPECT_FALSE(second->enabled());
    // 123456789 has nine digits, so its leading group is number (9 - 1) / 3 = 2, the one with
    // suffix B; index holds that number after the call.
    EXPECT_EQ(BigIntegerCtrl_global::bigInteger->ChangeMoney(std::string_view("123456789")), "123.456B");
    EXPECT_EQ(first->index, 2);
}

TEST_F(StoreTest, KoreanTestPanelStoresWhatItShows) {
    auto& s = *engine::SceneManager::active();
    auto* kr = s.CreateObject("kr").AddComponent<BigIntegerCtrl_kr>();
    kr->BigData = 12345;
    kr->BtnPlus();
    // One press adds 100000000 and saves the new total as text in the same call.
    EXPECT_EQ(kr->BigData, 100012345);
    EXPECT_EQ(prefs.GetString("SAVE_GET_MONEY"), "100012345");
    // Five below the top, a plain addition would overflow a signed integer, which is undefined
    // behaviour in C++.
    kr->BigData = INT64_MAX - 5;
    kr->BtnPlus(); // holding S for long stops at the top instead of wrapping
    EXPECT_EQ(kr->BigData, INT64_MAX);
}

} // namespace
