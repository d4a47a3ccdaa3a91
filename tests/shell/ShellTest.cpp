// The shell of the board: the back key and its panels, the windows, the loading bar, the sound
// switch, the guide and the typed tutorial.
#include "engine/Activity.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "shell/BGSoundCtrl.h"
#include "shell/DialogueManager.h"
#include "shell/GM.h"
#include "shell/GuideQuest_Ctrl.h"
#include "shell/KeyButtonListener.h"
#include "shell/LoadingCooltimer.h"
#include "state/DataController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using engine::GameObject;
using engine::SceneManager;

namespace {

constexpr std::int64_t kFrameUs = 16667;

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(&prefs);
        engine::Time::Reset();
        engine::Activity::ResetRecord();
        auto audio = std::make_unique<engine::NullAudio>();
        sound = audio.get();
        engine::Audio::SetBackend(std::move(audio));
    }
    void TearDown() override {
        SceneManager::UnloadAll();
        engine::Audio::SetBackend(nullptr);
        engine::PlayerPrefs::Use(nullptr);
    }
    // Builds a scene with the game manager and whatever the test adds, and runs its first frame.
    void Load(std::function<void(engine::Scene&)> build) {
        SceneManager::Register("ShellTest", [this, build](engine::Scene& s) {
            s.CreateObject("DataController").AddComponent<DataController>();
            gm = s.CreateObject("GM").AddComponent<GM>();
            if (build) build(s);
        });
        SceneManager::LoadNow("ShellTest");
        Frames(1);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            SceneManager::Frame(kFrameUs);
    }
    static void Back() {
        engine::Input::KeyDown(engine::Key::Back);
        Frames(1);
        engine::Input::KeyUp(engine::Key::Back);
        engine::Input::EndFrame();
    }
    static GameObject& Panel(engine::Scene& s, const std::string& name, bool shown = false) {
        GameObject& o = s.CreateObject(name);
        o.SetActive(shown);
        return o;
    }
    static engine::Button& BackButton(engine::Scene& s, GameObject& panel, const std::string& name) {
        return *s.CreateObject(name, &panel).AddComponent<engine::Button>();
    }

    engine::MemoryPrefs prefs;
    engine::NullAudio* sound = nullptr;
    GM* gm = nullptr;
};

// --- the back key ---

TEST_F(ShellTest, BackWithNothingOpenAsksToQuitAndAgainClosesTheQuestion) {
    GameObject* exit = nullptr;
    Load([&](engine::Scene& s) { exit = &Panel(s, "ExitPanel"); });
    gm->ExitPanel = exit;
    Back();
    EXPECT_TRUE(exit->activeSelf());
    EXPECT_EQ(gm->BackObjPanel(), exit);
    EXPECT_EQ(gm->backnum(), GM::Panel::Exit);
    Back();
    EXPECT_FALSE(exit->activeSelf());
    EXPECT_EQ(gm->BackObjPanel(), nullptr);
    Back(); // a third press asks again
    EXPECT_TRUE(exit->activeSelf());
    gm->ExitPanel_No();
    EXPECT_FALSE(exit->activeSelf());
    EXPECT_EQ(gm->BackObjPanel(), nullptr);
    EXPECT_EQ(engine::Activity::movedToBack(), 0);
}

TEST_F(ShellTest, YesSendsTheGameToTheBackgroundAndKeepsItRunning) {
    GameObject* exit = nullptr;
    Load([&](engine::Scene& s) { exit = &Panel(s, "ExitPanel"); });
    gm->ExitPanel = exit;
    Back();
    gm->ExitPanel_Yes();
    EXPECT_FALSE(exit->activeSelf());
    EXPECT_EQ(gm->BackObjPanel(), nullptr);
    EXPECT_EQ(engine::Activity::movedToBack(), 1);
    EXPECT_NE(SceneManager::active(), nullptr);
}

// A host that cannot send the game away (a web page): back with nothing open asks nothing.
TEST_F(ShellTest, BackAsksNoQuitQuestionWhereTheHostCannotQuit) {
    struct Page final : engine::Activity::Handler {
        void MoveTaskToBack() override {}
        bool OpenURL(std::string_view) override { return true; }
        bool CanMoveTaskToBack() const override { return false; }
    } page;
    GameObject* exit = nullptr;
    Load([&](engine::Scene& s) { exit = &Panel(s, "ExitPanel"); });
    gm->ExitPanel = exit;
    engine::Activity::Use(&page);
    Back();
    engine::Activity::Use(nullptr);
    EXPECT_FALSE(exit->activeSelf());
    EXPECT_EQ(gm->BackObjPanel(), nullptr);
}

TEST_F(ShellTest, OptionWindowClosesOnBackThenBackAsksToQuit) {
    GameObject *option = nullptr, *exit = nullptr;
    Load([&](engine::Scene& s) {
        option = &Panel(s, "OptionPanel");
        exit = &Panel(s, "ExitPanel");
    });
    gm->OptionPanel = option;
    gm->ExitPanel = exit;
    gm->OptionWindow_Open();
    EXPECT_TRUE(option->activeSelf());
    EXPECT_EQ(gm->backnum(), GM::Panel::Option);
    Back();
    EXPECT_FALSE(option->activeSelf());
    EXPECT_FALSE(exit->activeSelf()); // one panel per press
    EXPECT_EQ(gm->backnum(), GM::Panel::Option);
    Back();
    EXPECT_TRUE(exit->activeSelf());
}

// A registered panel and its back button; whether the back key closes it depends on that button.
struct BackCase {
    const char* name;
    int number;
    enum class Button { Interactable, Disabled, Hidden, None } button;
    bool closes;
};
class BackKeyPanels : public ShellTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyPanels, ClosesOnlyWhatItMay) {
    const BackCase& c = GetParam();
    GameObject* panel = nullptr;
    engine::Button* button = nullptr;
    GameObject* exit = nullptr;
    Load([&](engine::Scene& s) {
        panel = &Panel(s, "Panel", true);
        exit = &Panel(s, "ExitPanel");
        if (c.button != BackCase::Button::None) button = &BackButton(s, *panel, "BackButton");
    });
    gm->ExitPanel = exit;
    if (button) {
        button->interactable = c.button != BackCase::Button::Disabled;
        button->gameObject().SetActive(c.button != BackCase::Button::Hidden);
        // The gift box's own close: hides its popup and clears the registration.
        button->AddListener([&] {
            panel->SetActive(false);
            gm->BackPanel(nullptr, 0);
        });
    }
    switch (c.number) {
    case GM::Panel::RandomCase:
        gm->RandomCaseBackButton = button;
        break;
    case GM::Panel::Roulette:
        gm->RouletteBackButton = button;
        break;
    case GM::Panel::Giftbox:
        gm->GiftboxBackButton = button;
        break;
    case GM::Panel::Daily:
        gm->DailyCloseButton = button ? &button->gameObject() : nullptr;
        break;
    default:
        break;
    }
    gm->BackPanel(panel, c.number);
    Back();
    EXPECT_EQ(panel->activeSelf(), !c.closes);
    EXPECT_EQ(gm->BackObjPanel() == nullptr, c.closes);
    EXPECT_FALSE(exit->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, BackKeyPanels,
    ::testing::Values(BackCase{"RandomBox", 1, BackCase::Button::Interactable, true},
                      BackCase{"RandomBoxBusy", 1, BackCase::Button::Disabled, false},
                      BackCase{"RouletteSpinning", 2, BackCase::Button::Disabled, false},
                      BackCase{"Roulette", 2, BackCase::Button::Interactable, true},
                      BackCase{"GiftBox", 7, BackCase::Button::Interactable, true},
                      BackCase{"GiftBoxAfterItsVideo", 7, BackCase::Button::Disabled, false},
                      BackCase{"GiftBoxNotBuilt", 7, BackCase::Button::None, false},
                      BackCase{"DailyCalendar", 11, BackCase::Button::Interactable, true},
                      BackCase{"DailyCloseHidden", 11, BackCase::Button::Hidden, false},
                      BackCase{"UnknownNumber", 5, BackCase::Button::None, false}),
    [](const auto& c) { return std::string(c.param.name); });

// --- windows and switches ---

TEST_F(ShellTest, EffectSwitchFlipsTheStoredOption) {
    GameObject *on = nullptr, *off = nullptr;
    Load([&](engine::Scene& s) {
        on = &Panel(s, "GoldFxobj_on", true);
        off = &Panel(s, "GoldFxobj_off");
    });
    gm->GoldFxobj_on = on;
    gm->GoldFxobj_off = off;
    const int cases[][2] = {{0, 1}, {1, 0}, {7, 1}};
    for (const auto& c : cases) {
        prefs.SetInt("FXonoffOption_Quarrytop", c[0]);
        gm->OnClickBtn_GoldFxOnOff();
        EXPECT_EQ(prefs.GetInt("FXonoffOption_Quarrytop", -1), c[1]) << "from " << c[0];
        EXPECT_EQ(off->activeSelf(), c[1] == 1);
        EXPECT_EQ(on->activeSelf(), c[1] == 0);
    }
}

TEST_F(ShellTest, ReviewOpensTheStorePageOfTheGame) {
    GameObject* review = nullptr;
    Load([&](engine::Scene& s) { review = &Panel(s, "ReviewPanel"); });
    gm->ReviewPanel = review;
    gm->ReviewWindow_Open();
    EXPECT_TRUE(review->activeSelf());
    gm->ReviewLinkurl();
    ASSERT_EQ(engine::Activity::openedUrls().size(), 1u);
    EXPECT_EQ(engine::Activity::openedUrls()[0],
              "https://play.google.com/store/apps/details?id=com.Velnor.Cityloom");
    gm->ReviewWindow_Close();
    EXPECT_FALSE(review->activeSelf());
}

TEST_F(ShellTest, LoadingBarFillsAlongItsCurveThenHidesThePanel) {
    LoadingCooltimer* timer = nullptr;
    engine::Slider* slider = nullptr;
    GameObject* panel = nullptr;
    Load([&](engine::Scene& s) {
        panel = &Panel(s, "LoadingPanel");
        gm->LoadingPanel = panel;
        timer = panel->AddComponent<LoadingCooltimer>();
        slider = s.CreateObject("Bar", panel).AddComponent<engine::Slider>();
        timer->itemSlider = slider;
        timer->LoadingPanel = panel;
        timer->coolTime = 2;
        timer->canSlider = true;
    });
    EXPECT_TRUE(panel->activeSelf()); // shown by the manager's start
    Frames(59);                       // 1 s with the first frame
    EXPECT_NEAR(slider->value(), 0.5f, 0.01f);
    Frames(59);
    EXPECT_TRUE(panel->activeSelf());
    Frames(2);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(slider->value(), 1);
    timer->Restart();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(slider->value(), 0);
}

// --- sound ---

class SoundTest : public ShellTest {
protected:
    void Build() {
        Load([this](engine::Scene& s) {
            GameObject& o = s.CreateObject("SoundCtrl");
            source = o.AddComponent<engine::AudioSource>();
            source->loop = true;
            ctrl = o.AddComponent<BGSoundCtrl>();
            ctrl->clip_A = "bgm_loop";
            ctrl->TreeMergeSound = "merge";
            ctrl->RandomResultSound = "random_result";
            ctrl->soundOnBtn = &Panel(s, "soundOnBtn");
            ctrl->soundOffBtn = &Panel(s, "soundOffBtn");
            GameObject& b = s.CreateObject("SomeButton");
            button = b.AddComponent<engine::Button>();
            b.AddComponent<KeyButtonListener>()->aclip = "click";
        });
    }
    void Press() const { SceneManager::active()->ui().Tap(button->gameObject()); }
    engine::AudioSource* source = nullptr;
    BGSoundCtrl* ctrl = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(SoundTest, FreshStartPlaysMusicEffectsAndClicks) {
    Build();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(ctrl->soundOnBtn->activeSelf());
    EXPECT_FALSE(ctrl->soundOffBtn->activeSelf());
    BGSoundCtrl::PlayTreeMerge();
    BGSoundCtrl::PlayRandomResult();
    Press();
    EXPECT_EQ(sound->played, (std::vector<std::string>{"bgm_loop", "merge", "random_result", "click"}));
}

TEST_F(SoundTest, TheSwitchSilencesEverythingAndIsAppliedAtTheNextStart) {
    Build();
    ctrl->Sound_MuteOn();
    EXPECT_EQ(prefs.GetInt("soundMuteCheckQuarrytop", -1), 1);
    EXPECT_TRUE(source->mute());
    sound->played.clear();
    BGSoundCtrl::PlayTreeMerge();
    Press();
    EXPECT_TRUE(sound->played.empty());

    SceneManager::UnloadAll();
    Build();
    EXPECT_TRUE(sound->played.empty()); // the music does not start
    EXPECT_TRUE(source->mute());
    EXPECT_FALSE(ctrl->soundOnBtn->activeSelf());
    EXPECT_TRUE(ctrl->soundOffBtn->activeSelf());

    ctrl->Sound_MuteOff();
    EXPECT_EQ(prefs.GetInt("soundMuteCheckQuarrytop", -1), 0);
    EXPECT_EQ(sound->played, (std::vector<std::string>{"bgm_loop"})); // from its beginning
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(ctrl->soundOnBtn->activeSelf());
}

// --- the guide ---

TEST_F(ShellTest, GuideShowsItsTwoStepsAndEndsForGood) {
    std::vector<GameObject*> bars;
    auto build = [&](engine::Scene& s) {
        auto* guide = s.CreateObject("GuideQuest_Ctrl").AddComponent<GuideQuest_Ctrl>();
        bars = {&Panel(s, "Guidbar_0"), &Panel(s, "Guidbar_1")};
        guide->Guidbar = bars;
    };
    Load(build);
    EXPECT_TRUE(bars[0]->activeSelf());
    EXPECT_FALSE(bars[1]->activeSelf());
    GuideQuest_Ctrl::Plus(1);
    EXPECT_FALSE(bars[0]->activeSelf());
    EXPECT_TRUE(bars[1]->activeSelf());
    GuideQuest_Ctrl::Plus(3); // not a step
    EXPECT_TRUE(bars[1]->activeSelf());
    GuideQuest_Ctrl::Plus(2);
    EXPECT_FALSE(bars[1]->activeSelf());
    EXPECT_EQ(prefs.GetInt("ReviewYesCheckQuarrytop", -1), 1);

    SceneManager::UnloadAll();
    Load(build);
    EXPECT_FALSE(bars[0]->activeSelf());
    EXPECT_FALSE(bars[1]->activeSelf());
}

TEST_F(ShellTest, GuideWithFewerBarsThanStepsShowsNothingForTheMissingOne) {
    GameObject* bar = nullptr;
    Load([&](engine::Scene& s) {
        auto* guide = s.CreateObject("GuideQuest_Ctrl").AddComponent<GuideQuest_Ctrl>();
        bar = &Panel(s, "Guidbar_0");
        guide->Guidbar = {bar};
    });
    GuideQuest_Ctrl::Plus(1);
    EXPECT_FALSE(bar->activeSelf());
}

// --- the tutorial ---

class DialogueTest : public ShellTest {
protected:
    void Build(std::vector<std::string> sentences, int highlights) {
        Load([=, this](engine::Scene& s) {
            GameObject& panel = s.CreateObject("DialoguePanel");
            manager = panel.AddComponent<DialogueManager>();
            manager->dialogue.sentences = sentences;
            text = s.CreateObject("dialogueText", &panel).AddComponent<engine::Text>();
            page = s.CreateObject("PageText", &panel).AddComponent<engine::Text>();
            manager->dialogueText = text;
            manager->PageText = page;
            for (int k = 0; k < highlights; ++k)
                manager->barList.push_back(&Panel(s, "Highlight_" + std::to_string(k)));
            manager->Tap_A_Btn = [this] { tabs += "A"; };
            manager->Tap_C_Btn = [this] { tabs += "C"; };
        });
    }
    DialogueManager* manager = nullptr;
    engine::Text *text = nullptr, *page = nullptr;
    std::string tabs;
};

bool ValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = DialogueManager::CharacterLength(s, i);
        if (n == 1 && static_cast<unsigned char>(s[i]) >= 0x80) return false;
        i += n;
    }
    return true;
}

TEST_F(DialogueTest, KoreanIsTypedOneWholeCharacterAFrame) {
    const std::string sentence = "시티룸에 오신 것을 환영합니다! ok"; // 20 characters, 50 bytes
    Build({sentence}, 1);
    // The first frame started the routine; each following frame adds one character.
    for (int frame = 1; frame <= 20; ++frame) {
        Frames(1);
        EXPECT_TRUE(ValidUtf8(text->text)) << "frame " << frame;
        if (frame == 19) {
            EXPECT_NE(text->text, sentence);
        }
    }
    EXPECT_EQ(text->text, sentence);
}

TEST_F(DialogueTest, PagesCountToElevenSwitchTabsAndStopAtTheLast) {
    std::vector<std::string> sentences;
    for (int k = 0; k < 11; ++k)
        sentences.push_back("page " + std::to_string(k + 1));
    Build(sentences, 11);
    EXPECT_EQ(page->text, "1/11");
    EXPECT_TRUE(manager->barList[0]->activeSelf());
    EXPECT_EQ(tabs, "A");
    for (int k = 2; k <= 11; ++k) {
        manager->DisplayNextSentence();
        EXPECT_EQ(page->text, std::to_string(k) + "/11");
        EXPECT_TRUE(manager->barList[static_cast<std::size_t>(k - 1)]->activeSelf());
        EXPECT_FALSE(manager->barList[static_cast<std::size_t>(k - 2)]->activeSelf());
        if (k == 4) {
            EXPECT_EQ(tabs, "AC"); // the fourth page shows the shop
        }
        if (k == 8) {
            EXPECT_EQ(tabs, "ACA"); // the eighth the building list again
        }
    }
    Frames(10);
    manager->DisplayNextSentence(); // past the last page: nothing changes
    Frames(10);
    EXPECT_EQ(page->text, "11/11");
    EXPECT_EQ(text->text, "page 11");
}

TEST_F(DialogueTest, NextPageCutsTheTypingShortAndMissingHighlightsShowNothing) {
    Build({"a long first sentence", "second", "third"}, 1);
    Frames(3);
    manager->DisplayNextSentence();
    Frames(1);
    EXPECT_EQ(text->text, "s"); // the first sentence stopped, the second starts over
    Frames(10);
    EXPECT_EQ(text->text, "second");
    EXPECT_FALSE(manager->barList[0]->activeSelf()); // page 2 has no highlight
    manager->DisplayNextSentence();
    EXPECT_EQ(page->text, "3/11");
}

TEST(DialogueCharacters, DamagedSequencesCountAsSingleBytes) {
    const std::string cases[] = {"\xED", "\xED\x95", "\xED\x41\x41", "\x80", "\xF0\x9F\x98"};
    for (const std::string& s : cases)
        EXPECT_EQ(DialogueManager::CharacterLength(s, 0), 1u);
    EXPECT_EQ(DialogueManager::CharacterLength("\xF0\x9F\x98\x80", 0), 4u);
    EXPECT_EQ(DialogueManager::CharacterLength("한", 0), 3u);
}

} // namespace
