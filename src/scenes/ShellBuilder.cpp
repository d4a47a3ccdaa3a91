#include "scenes/ShellBuilder.h"

#include "board/CamMoveDragZoom.h"
#include "board/CamZoomInOut.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/HudRefs.h"
#include "scenes/SceneValues.h"
#include "scenes/UiKit.h"
#include "shell/BGSoundCtrl.h"
#include "shell/DialogueManager.h"
#include "shell/GM.h"
#include "shell/GuideQuest_Ctrl.h"
#include "shell/KeyButtonListener.h"
#include "shell/Language_Ctrl.h"
#include "shell/LoadingCooltimer.h"
#include "shell/ModalQueue.h"
#include "shell/RankBtn.h"

#include <string>
#include <vector>

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Scene;
using engine::Text;

constexpr float kHudRow2Y = 478; // the highest-level line under the top strip
constexpr float kStripY = 262;   // the guide bar: in the sky above the side buttons, off the board
constexpr float kControlsY = -250;
constexpr float kDialogueY = 322; // the tutorial sits over the back of the board
const Color kGrey = Color::Rgb(0x8a7f86), kGreyLip = Color::Rgb(0x5a5158);

// Nothing of it takes a press: the board (or whatever is under it) keeps the pointer.
void PassThrough(GameObject& o) {
    for (auto* g : o.GetComponentsInChildren<engine::Graphic>(true))
        g->raycastTarget = false;
}

GameObject& IconButton(Scene& s, std::string name, GameObject* parent, float x, float y, float w, float h,
                       Color face, Color lip, const std::string& icon, float iconSize) {
    GameObject& b = FaceButton(s, std::move(name), parent, x, y, w, h, face, lip);
    Picture(Node(s, "Icon", &b, 0, 2, iconSize, iconSize), icon)->raycastTarget = false;
    return b;
}

Text* TextOf(GameObject* o) {
    if (!o) return nullptr;
    if (auto* t = o->GetComponent<Text>()) return t;
    return o->GetComponentInChildren<Text>(true);
}

GameObject& BuildLoading(Scene& s, const SceneValues& values, Language_Ctrl& lang) {
    GameObject& canvas = Node(s, "LoadingCanvas", nullptr, 0, 0, kW, kH);
    canvas.AddComponent<engine::Canvas>()->sortingOrder = 20;
    GameObject& panel = Node(s, "LoadingPanel", &canvas, 0, 0, kW, kH);
    Box(panel, Color::Rgb(0x2b6fa8), 0);
    Picture(Node(s, "LoadingSky", &panel, 0, 0, kW, kH), "ui/bg_sky", Color::Rgb(0xffffff, 0.55f));

    // One logo per language; the language shows its own and hides the other.
    struct Logo {
        const char* name;
        const char* title;
        float size;
    };
    const Logo logos[2] = {{"kr_Logo", "시티룸", 96}, {"en_Logo", "Cityloom", 92}};
    for (const Logo& l : logos) {
        GameObject& logo = Node(s, l.name, &panel, 0, 170, 560, 420);
        Picture(Node(s, "LogoEmblem", &logo, 0, 70, 300, 300), "ui/logo");
        Caption(s, "LogoTitle", &logo, 0, -140, 560, 120, l.title, l.size, Align::Center,
                Color::Rgb(0xfff4dc));
        (l.name[0] == 'k' ? lang.kr_Logo : lang.en_Logo) = &logo;
    }
    lang.LoadingText = Caption(s, "LoadingText", &panel, 0, -420, 640, 90, "", 26);

    GameObject& bar = Node(s, "LoadingSlider", &panel, 0, -300, 520, 34);
    Picture(bar, "ui/bar_bg");
    auto* slider = bar.AddComponent<engine::Slider>();
    slider->interactable = false;
    slider->fillImage = Picture(Node(s, "LoadingFill", &bar, 0, 0, 512, 26), "ui/bar_fill");
    slider->fillImage->type = Image::Type::Filled;

    auto* timer = panel.AddComponent<LoadingCooltimer>();
    timer->itemSlider = slider;
    timer->LoadingPanel = &panel;
    timer->coolTime = static_cast<float>(values.Float("LoadingCooltimer.coolTime", 0.8));
    timer->canSlider = values.Bool("LoadingCooltimer.canSlider", true);
    PassThrough(panel);
    return panel;
}

// One look of a two-state switch: the look's object holds everything it shows, so hiding it hides
// the button's lip and shine too.
GameObject& SwitchLook(Scene& s, const std::string& look, const std::string& button, GameObject* parent,
                       float x, float y, bool on, const std::string& icon, GameObject** face = nullptr) {
    GameObject& holder = Node(s, look, parent, x, y, 140, 72);
    GameObject& b = IconButton(s, button, &holder, 0, 0, 140, 72, on ? kGreen : kGrey,
                               on ? kGreenLip : kGreyLip, icon, 52);
    if (face) *face = &b;
    return holder;
}

GameObject& BuildOption(Scene& s, GameObject& popups, GameObject& hudCanvas, GM& gm, BGSoundCtrl& sound,
                        RankBtn& rank, bool korean) {
    GameObject& open = IconButton(s, "OptionWindow_Open", &hudCanvas, -196, kHudRow2Y, 56, 56,
                                  Color::Rgb(0x6a5a7a), Color::Rgb(0x3f3350), "ui/icon_gear", 42);
    Press(open, [&gm] { gm.OptionWindow_Open(); });

    GameObject* body = nullptr;
    gm.OptionPanel = &DimmedWindow(s, "OptionPanel", "Window", popups, 20, 560, 680, body);
    Picture(Node(s, "OptionIcon", body, 0, 290, 64, 64), "ui/icon_gear")->raycastTarget = false;
    GameObject& close = CloseButton(s, "OptionWindow_Close", body, 236, 296);
    Press(close, [&gm] { gm.OptionWindow_Close(); });

    // Sound: the switch shows the look of its state; a press on it turns it to the other.
    Caption(s, "optionText_0", body, -90, 190, 300, 48, "Sound", 32, Align::Left, kInk, true, false);
    GameObject *muteOn = nullptr, *muteOff = nullptr;
    sound.soundOnBtn =
        &SwitchLook(s, "soundOnBtn", "Sound_MuteOn", body, 170, 190, true, "ui/icon_sound_on", &muteOn);
    sound.soundOffBtn =
        &SwitchLook(s, "soundOffBtn", "Sound_MuteOff", body, 170, 190, false, "ui/icon_sound_off", &muteOff);
    Press(*muteOn, [&sound] { sound.Sound_MuteOn(); });
    Press(*muteOff, [&sound] { sound.Sound_MuteOff(); });
    sound.soundOffBtn->SetActive(false);

    // Building effects: one button, two looks.
    Caption(s, "optionText_1", body, -90, 84, 300, 48, "Building Gold Effect", 28, Align::Left, kInk, true,
            false);
    GameObject& fx = Node(s, "OnClickBtn_GoldFxOnOff", body, 170, 84, 140, 72);
    Box(fx, Color::Rgb(0, 0.0f), 0);
    fx.AddComponent<engine::Button>()->AddListener([&gm] { gm.OnClickBtn_GoldFxOnOff(); });
    gm.GoldFxobj_on = &SwitchLook(s, "GoldFxobj_on", "GoldFxOnLook", &fx, 0, 0, true, "ui/leaf_fx");
    gm.GoldFxobj_off = &SwitchLook(s, "GoldFxobj_off", "GoldFxOffLook", &fx, 0, 0, false, "ui/leaf_fx");
    // The looks are pictures only: the press belongs to the switch.
    PassThrough(*gm.GoldFxobj_on);
    PassThrough(*gm.GoldFxobj_off);
    gm.GoldFxobj_off->SetActive(false);

    // The language: the switch names the other one and turns the whole game to it at once.
    Local(s, "optionText_2", body, -90, -22, 300, 48, "언어", "Language", 28, Align::Left, kInk, false);
    GameObject& language = FaceButton(s, "LanguageChoice", body, 170, -22, 140, 72, kBlue, kBlueLip);
    Caption(s, "LanguageChoiceText", &language, 0, 2, 130, 56, korean ? "English" : "한국어", 26)
        ->raycastTarget = false;
    Press(language, [korean] { Language_Ctrl::ChooseLanguage(korean ? "en" : "ko"); });

    GameObject& review = IconButton(s, "ReviewWindow_Open", body, -125, -262, 220, 76, Color::Rgb(0xffb020),
                                    Color::Rgb(0xc47a00), "ui/icon_star", 52);
    Press(review, [&gm] { gm.ReviewWindow_Open(); });
    // The leaderboard of the highest building level (the first press signs in).
    GameObject& board = FaceButton(s, "RankLeaderboardOn", body, 125, -262, 220, 76, Color::Rgb(0x7a5cc8),
                                   Color::Rgb(0x4e3a8a));
    Caption(s, "RankLabel", &board, 0, 2, 200, 60, korean ? "순위표" : "Leaderboard", 28)->raycastTarget =
        false;
    Press(board, [&rank] { rank.RankLeaderboardOn(); });
    return *body;
}

void BuildExit(Scene& s, GameObject& popups, GM& gm, RankBtn& rank) {
    GameObject* body = nullptr;
    gm.ExitPanel = &DimmedWindow(s, "ExitPanel", "Window", popups, 20, 600, 420, body);
    Caption(s, "ExitText", body, 0, 110, 540, 100, "", 32, Align::Center, kInk, true, false);
    // The share line shares the game's store page.
    GameObject& share = Node(s, "ShareOn", body, 0, 10, 520, 56);
    Box(share, Color::Rgb(0x6a4a2a, 0.1f), 16);
    Press(share, [&rank] { rank.ShareOn(); });
    Caption(s, "ExitShareText", &share, 0, 0, 500, 48, "", 24, Align::Center, kIncomeInk, true, false);
    GameObject& yes =
        IconButton(s, "ExitPanel_Yes", body, -120, -120, 180, 84, kGreen, kGreenLip, "ui/check", 56);
    Press(yes, [&gm] { gm.ExitPanel_Yes(); });
    GameObject& no =
        IconButton(s, "ExitPanel_No", body, 120, -120, 180, 84, kRed, kRedLip, "ui/icon_close", 48);
    Press(no, [&gm] { gm.ExitPanel_No(); });
}

void BuildReview(Scene& s, GameObject& popups, GM& gm) {
    GameObject* body = nullptr;
    gm.ReviewPanel = &DimmedWindow(s, "ReviewPanel", "Window", popups, 20, 600, 440, body);
    for (int k = 0; k < 5; ++k)
        Picture(Node(s, "ReviewStar_" + std::to_string(k), body, (k - 2) * 70.0f, 140, 60, 60),
                "ui/icon_star")
            ->raycastTarget = false;
    Caption(s, "ReviewText", body, 0, 30, 540, 110, "", 30, Align::Center, kInk, true, false);
    GameObject& go =
        IconButton(s, "ReviewLinkurl", body, -120, -130, 180, 84, kGreen, kGreenLip, "ui/check", 56);
    Press(go, [&gm] { gm.ReviewLinkurl(); });
    GameObject& close =
        IconButton(s, "ReviewWindow_Close", body, 120, -130, 180, 84, kRed, kRedLip, "ui/icon_close", 48);
    Press(close, [&gm] { gm.ReviewWindow_Close(); });
}

BGSoundCtrl& BuildSound(Scene& s, const SceneValues& values) {
    GameObject& o = s.CreateObject(BGSoundCtrl::kObjectName);
    auto* source = o.AddComponent<engine::AudioSource>();
    source->loop = values.Bool("BGSoundCtrl.loop", true);
    source->volume = static_cast<float>(values.Float("BGSoundCtrl.volume", 0.7));
    auto* sound = o.AddComponent<BGSoundCtrl>();
    sound->clip_A = values.Str("BGSoundCtrl.clip_A", "bgm_loop");
    sound->TreeMergeSound = values.Str("BGSoundCtrl.TreeMergeSound", "merge");
    sound->RandomResultSound = values.Str("BGSoundCtrl.RandomResultSound", "random_result");
    return *sound;
}

// The guide bars sit in the sky over the board's far corner; they point, they take no press.
void BuildGuide(Scene& s, const SceneValues& values, GameObject& hudCanvas, bool korean) {
    auto* guide = s.CreateObject("GuideQuest_Ctrl").AddComponent<GuideQuest_Ctrl>();
    auto texts = values.StrList(korean ? "GuideQuest_Ctrl.bars_ko" : "GuideQuest_Ctrl.bars_en");
    for (std::size_t k = 0; k < texts.size(); ++k) {
        GameObject& bar = Node(s, "Guidbar_" + std::to_string(k), &hudCanvas, 0, kStripY, 500, 46);
        Box(bar, Color::Rgb(0x1e1520, 0.78f), 23);
        Picture(Node(s, "GuideIcon", &bar, -224, 0, 36, 36), "ui/icon_star");
        Caption(s, "GuideText", &bar, 18, 0, 444, 40, texts[k], 21, Align::Left, Color::Rgb(0xfff4a0));
        Anim(bar, "Pulse", 1.2f, engine::Animator::Motion::Pulse, true);
        PassThrough(bar);
        bar.SetActive(false);
        guide->Guidbar.push_back(&bar);
    }
}

// The two zoom buttons stand in the gap left of the generator, the fine slider in the option window.
void BuildZoom(Scene& s, const SceneValues& values, GameObject& hudCanvas, GameObject& optionBody,
               CamZoomInOut& zoom) {
    zoom.minZoom = static_cast<float>(values.Float("CamZoomInOut.minZoom", CamZoomInOut::kMinZoom));
    zoom.maxZoom = static_cast<float>(values.Float("CamZoomInOut.maxZoom", CamZoomInOut::kMaxZoom));
    GameObject& column = Node(s, "ZoomButtons", &hudCanvas, -197, kControlsY + 2, 44, 108);
    const Color blue = Color::Rgb(0x3f8ff0), blueLip = Color::Rgb(0x2157a8);
    GameObject& in = FaceButton(s, "ZoomInBtn", &column, 0, 28, 44, 46, blue, blueLip);
    Caption(s, "ZoomInText", &in, 0, 2, 40, 40, "+", 34);
    Press(in, [&zoom] { zoom.ZoomInBtn(); });
    GameObject& out = FaceButton(s, "ZoomOutBtn", &column, 0, -28, 44, 46, blue, blueLip);
    Caption(s, "ZoomOutText", &out, 0, 2, 40, 40, "−", 34);
    Press(out, [&zoom] { zoom.ZoomOutBtn(); });

    // The slider's value is the camera's size: left is closer.
    GameObject& row = Node(s, "ZoomRow", &optionBody, 0, -140, 460, 56);
    Caption(s, "ZoomNear", &row, -212, 2, 36, 40, "+", 34, Align::Center, kInk, true, false);
    Caption(s, "ZoomFar", &row, 212, 2, 36, 40, "−", 34, Align::Center, kInk, true, false);
    GameObject& bar = Node(s, "ZoomSlider", &row, 0, 0, 360, 28);
    Picture(bar, "ui/bar_bg");
    auto* slider = bar.AddComponent<engine::Slider>();
    slider->minValue = zoom.minZoom;
    slider->maxValue = zoom.maxZoom;
    slider->fillImage = Picture(Node(s, "ZoomFill", &bar, 0, 0, 352, 20), "ui/bar_fill");
    slider->fillImage->type = Image::Type::Filled;
    slider->fillImage->raycastTarget = false;
    GameObject& handle = Node(s, "ZoomHandle", &bar, 0, 0, 40, 40);
    Box(handle, Color::Rgb(0xfff4dc), 20)->raycastTarget = false;
    slider->handle = &handle;
    slider->onPointerDown.push_back([&zoom] { zoom.Slider_PointerDown(); });
    slider->onPointerUp.push_back([&zoom] { zoom.Slider_PointerUp(); });
    zoom.slider = slider;
}

// What each page's arrow points at: the board, the generator, the lists, the tabs, the controls.
struct Spot {
    float x, y;
};
const Spot kSpots[DialogueManager::kPageTotal] = {
    {0, 190},  {-75, -160},  {0, 120},     {90, -300},  {0, -300},   {-90, -300},
    {0, -300}, {-270, -300}, {-285, -160}, {-288, 400}, {-196, 400},
};

void BuildDialogue(Scene& s, const SceneValues& values, GameObject& popups, bool korean) {
    // The tutorial owns the screen: the dim takes presses, the box and the arrows lie on it.
    GameObject& dim = Modal(s, "DialoguePanel", popups, ModalPanel::Tutorial);
    dim.GetComponent<engine::Image>()->color = Color::Rgb(0x140c16, 0.45f);
    GameObject& panel = Node(s, "DialogueBox", &dim, 0, kDialogueY, 680, 150);
    Sliced(panel, "ui/panel", Color::Rgb(0xffffff, 0.94f));
    auto* manager = dim.AddComponent<DialogueManager>();
    dim.GetComponent<ModalPanel>()->onBack = [manager] { manager->EndDialogue(); };
    manager->dialogue.name = values.Str("Dialogue.name", "Tutorial");
    manager->dialogue.sentences = values.StrList(korean ? "Dialogue.sentences_ko" : "Dialogue.sentences_en");
    manager->dialogueText =
        Caption(s, "dialogueText", &panel, -40, 6, 560, 120, "", 24, Align::Left, kInk, true, false);
    manager->PageText =
        Caption(s, "PageText", &panel, 292, 50, 80, 30, "1/11", 20, Align::Center, kIncomeInk, true, false);

    GameObject& highlights = Node(s, "Highlights", &dim, 0, 0, kW, kH);
    for (int k = 0; k < DialogueManager::kPageTotal; ++k) {
        const Spot& p = kSpots[k];
        GameObject& h = Node(s, "Highlight_" + std::to_string(k), &highlights, p.x, p.y, 64, 64);
        Label(h, k >= 9 ? "▲" : "▼", 56, Align::Center, Color::Rgb(0xffe45a), true, true);
        Anim(h, "Pulse", 0.6f, engine::Animator::Motion::Pulse, true);
        h.SetActive(false);
        manager->barList.push_back(&h);
    }
    PassThrough(highlights);
    PassThrough(panel);

    // Only its two buttons take presses.
    GameObject& next = FaceButton(s, "DisplayNextSentence", &panel, 292, -22, 84, 64, kGreen, kGreenLip);
    Caption(s, "NextText", &next, 0, 2, 80, 56, "▶", 30)->raycastTarget = false;
    Press(next, [manager] { manager->DisplayNextSentence(); });
    GameObject& end = FaceButton(s, "EndDialogue", &panel, 334, 70, 40, 40, kRed, kRedLip);
    Picture(Node(s, "Icon", &end, 0, 0, 26, 26), "ui/icon_close")->raycastTarget = false;
    Press(end, [manager] { manager->EndDialogue(); });

    // The list tabs are reached by their buttons' names; a scene without them just keeps its list.
    auto tab = [&s](const char* name) {
        return [&s, name] {
            if (auto* o = s.FindAny(name))
                if (auto* b = o->GetComponent<engine::Button>(); b && o->activeInHierarchy()) b->Click();
        };
    };
    manager->Tap_A_Btn = tab("Tap_A_Btn");
    manager->Tap_C_Btn = tab("Tap_C_Btn");
    // New players only: once the guide is complete the tutorial stays away.
    dim.SetActive(GM::Instance().TutoCheck() == 0 && !manager->dialogue.sentences.empty());
}

// Every fixed text of the scene is written by the language; they are found by their field's name.
void BindTexts(Scene& s, Language_Ctrl& lang) {
    for (const Language_Ctrl::FixedText& t : Language_Ctrl::kFixedTexts)
        if (engine::Text* text = TextOf(s.FindAny(t.name))) lang.*t.field = text;
    for (int k = 0; k < 3; ++k)
        if (engine::Text* text = TextOf(s.FindAny("RandomText_" + std::to_string(k)))) {
            lang.RandomText.resize(static_cast<std::size_t>(k) + 1, nullptr);
            lang.RandomText[static_cast<std::size_t>(k)] = text;
        }
    for (int k = 0; k < 6; ++k)
        if (GameObject* row = s.FindAny("UpgradeButton_" + std::to_string(k))) lang.UpgradeBtn.push_back(row);
}

} // namespace

void BuildShell(Scene& scene, const SceneValues& values, const HudRefs& hud, CamZoomInOut* zoom) {
    GM& gm = GM::Instance();
    gm.storeAddress = values.Str("GM.storeAddress", gm.storeAddress);
    Language_Ctrl* lang = scene.FindObjectOfType<Language_Ctrl>(true);
    if (!lang || !hud.canvas) return;
    const bool korean =
        Language_Ctrl::DecideLanguage(values.Int("Language_Ctrl.LanguageCode", 0)) == Language_Ctrl::kKorean;

    GameObject& popups = PopupLayer(scene);
    gm.modals = popups.GetComponent<ModalQueue>();

    BGSoundCtrl& sound = BuildSound(scene, values);
    BuildGuide(scene, values, *hud.canvas, korean);
    BuildDialogue(scene, values, popups, korean);
    auto& rank = *scene.CreateObject("RankBtn").AddComponent<RankBtn>();
    GameObject& optionBody = BuildOption(scene, popups, *hud.canvas, gm, sound, rank, korean);
    if (zoom) BuildZoom(scene, values, *hud.canvas, optionBody, *zoom);
    BuildReview(scene, popups, gm);
    BuildExit(scene, popups, gm, rank);
    gm.LoadingPanel = &BuildLoading(scene, values, *lang);

    // Every button clicks, through the one sound source the switch mutes.
    const std::string click = values.Str("KeyButtonListener.aclip", "click");
    for (GameObject* canvas : {hud.canvas, &popups})
        for (auto* button : canvas->GetComponentsInChildren<engine::Button>(true))
            button->gameObject().AddComponent<KeyButtonListener>()->aclip = click;

    BindTexts(scene, *lang);
}

} // namespace scenes
