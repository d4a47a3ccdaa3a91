// The language code, the warning texts and the warning bar's life on screen.
#include "shell/Language_Ctrl.h"
#include "shell/WarningbarFade.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

// Builds a warning bar with nine text children and a language component that refers to it, starts
// them under a chosen device language and scene code, and reads back texts and visibility. SetUp
// only registers the scene builder; the builder fills bar and lang, so Start must run before a
// test uses either pointer. After that the tests raise warnings through the static Warning call
// and move time forward by hand with frames of a fixed length.
class LanguageCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::SceneManager::Register("LanguageTest", [this](engine::Scene& scene) {
            bar = &scene.CreateObject("Warningbar");
            for (int n = 0; n < 9; ++n) {
                auto& w = scene.CreateObject("Warning_" + std::to_string(n), bar);
                // A marker that has to be overwritten: text 5 is expected to be empty, so a blank
                // entry must be written too and not skipped.
                w.AddComponent<engine::Text>()->text = "scene text";
            }
            bar->AddComponent<WarningbarFade>();
            // The bar begins hidden, so a test that finds it active knows that Warning switched it
            // on.
            bar->SetActive(false);
            auto& o = scene.CreateObject("Language_Ctrl");
            lang = o.AddComponent<Language_Ctrl>();
            lang->LanguageCode = sceneCode;
            lang->Warningbar = bar;
        });
    }
    void TearDown() override {
        engine::SceneManager::UnloadAll();
        engine::Device::ClearOverride();
    }
    // The device language and sceneCode have to be set before LoadNow, because the builder copies
    // sceneCode into the component during the load. A null device leaves the language without an
    // override. Frame lengths are in microseconds, so the one frame run here lasts about 1/60 s.
    void Start(const char* device, int code = 0) {
        if (device) engine::Device::OverrideLanguage(device);
        sceneCode = code;
        engine::SceneManager::LoadNow("LanguageTest");
        engine::SceneManager::Frame(16'667);
    }
    std::string TextOf(int n) const { return bar->GetChild(n)->GetComponent<engine::Text>()->text; }
    bool Shown(int n) const { return bar->GetChild(n)->activeInHierarchy(); }

    engine::GameObject* bar = nullptr;
    Language_Ctrl* lang = nullptr;
    int sceneCode = 0;
};

// sceneCode is what the scene holds before the start; code is what LanguageCode must be after it.
struct CodeCase {
    const char* name;
    const char* device;
    int sceneCode;
    int code;
};
// Cases print by name.
void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << c.name;
}

class LanguageCodeTest : public LanguageCtrlTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(LanguageCodeTest, DecidesTheCodeAndWritesTheMatchingTexts) {
    const CodeCase& c = GetParam();
    Start(c.device, c.sceneCode);
    EXPECT_EQ(lang->LanguageCode, c.code);
    EXPECT_EQ(Language_Ctrl::instance, lang);
    // Only 23 selects the Korean texts; other codes, such as 200 or 5, give the English ones.
    bool korean = c.code == 23;
    EXPECT_EQ(TextOf(6), korean ? "배치가 불가능한 위치 입니다." : "non-deployable location.");
    EXPECT_EQ(TextOf(1), korean ? "건물이 최대 보유 개수 입니다." : "The holding building is max.");
    EXPECT_EQ(TextOf(3), TextOf(4));
    EXPECT_EQ(TextOf(5), "");
}

// A scene code of 0 lets the device decide: Korean gives 23, and the other three languages give
// 200. A non-zero scene code wins over the device, so 23 stays 23 on an English device, and 5
// stays 5 on a Korean one and brings English texts.
INSTANTIATE_TEST_SUITE_P(Devices, LanguageCodeTest,
                         ::testing::Values(CodeCase{"Korean", "ko_KR.UTF-8", 0, 23},
                                           CodeCase{"English", "en_US.UTF-8", 0, 200},
                                           CodeCase{"Japanese", "ja_JP.UTF-8", 0, 200},
                                           CodeCase{"Chinese", "zh_CN.UTF-8", 0, 200},
                                           CodeCase{"SceneKoreanOnEnglishDevice", "en", 23, 23},
                                           CodeCase{"SceneOtherValueOnKoreanDevice", "ko", 5, 5}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LanguageCtrlTest, AllNineTextsInEnglish) {
    Start("en");
    const char* expected[] = {
        "not enough building created.", "The holding building is max.", "button generation building is max",
        "Dia is not enough.",           "Dia is not enough.",           "",
        "non-deployable location.",     "Auto Mode is in use.",         "Max Building Level"};
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(TextOf(n), expected[n]) << n;
}

TEST_F(LanguageCtrlTest, TwoWarningsInARowLeaveOnlyTheSecondVisible) {
    Start("en");
    Language_Ctrl::Warning(6);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_TRUE(Shown(6));
    // No frame runs between the two calls, so this call itself has to hide text 6; the fade has
    // had no time to do it.
    Language_Ctrl::Warning(1);
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(Shown(n), n == 1) << n;
}

// With frames of 0.1 s, the first warning is opaque at 1.5 s and fading at 1.8 s. The second
// warning then starts its own count: it still shows after 1.5 s and is gone after 2.1 s. Without
// the restart, the bar would already be 3.3 s old at the check of text 7.
TEST_F(LanguageCtrlTest, TheBarFadesAfterAboutTwoSecondsAndANewWarningRestartsIt) {
    Start("en");
    Language_Ctrl::Warning(6);
    auto frames = [](int n) {
        for (int k = 0; k < n; ++k)
            engine::SceneManager::Frame(100'000);
    };
    frames(15); // 1.5 s
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FLOAT_EQ(bar->transform().animAlpha, 1);
    frames(3); // 1.8 s: fading
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_LT(bar->transform().animAlpha, 1);
    Language_Ctrl::Warning(7); // a new warning gets its full time
    // Checked before another frame runs, so Warning has to restore the alpha at once.
    EXPECT_FLOAT_EQ(bar->transform().animAlpha, 1);
    frames(15);
    EXPECT_TRUE(Shown(7));
    frames(6);
    EXPECT_FALSE(bar->activeSelf());
}

TEST_F(LanguageCtrlTest, AWarningWithoutAStartedComponentDoesNothing) {
    // SetUp registers the scene but doesn't load it. After earlier tests in the same process, this
    // also needs the unload in TearDown to have cleared the pointer.
    EXPECT_EQ(Language_Ctrl::instance, nullptr);
    Language_Ctrl::Warning(6); // no scene: no crash
}

} // namespace
