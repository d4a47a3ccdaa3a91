#include "scenes/RefillBuilder.h"

#include "board/ForLoopCtrl.h"
#include "engine/AssetError.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "minigame/BoxGameController.h"
#include "rewards/AutoMakeTimer_Ctrl.h"
#include "rewards/BoxGameMakeTimer_Ctrl.h"
#include "rewards/BoxMiniAdsTimer_Ctrl.h"
#include "rewards/GoHomeTimerCtrl.h"
#include "rewards/KeyTimer_Ctrl.h"
#include "rewards/OfflineTimerCtrl.h"
#include "rewards/RefillClock.h"
#include "rewards/ShopDiaAdsTimer_Ctrl.h"
#include "scenes/HudRefs.h"
#include "scenes/SceneValues.h"
#include "scenes/UiKit.h"
#include "shell/AdMobManager.h"
#include "shell/GM.h"
#include "shell/Language_Ctrl.h"
#include "shell/LocalText.h"
#include "shell/ShopDiaRewardCtrl.h"
#include "shell/WarningbarFade.h"
#include "state/UIManager.h"

#include <algorithm>
#include <string>

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Text;

engine::Slider* Bar(Scene& s, std::string name, GameObject* parent, float x, float y, float w, float h) {
    GameObject& bar = Node(s, std::move(name), parent, x, y, w, h);
    Box(bar, Color::Rgb(0xd8c8a8), h / 2)->raycastTarget = false;
    GameObject& fill = Node(s, "Fill", &bar, 0, 0, w, h);
    auto* img = Box(fill, Color::Rgb(0x2f8ae0), h / 2);
    img->type = engine::Image::Type::Filled;
    img->fillMethod = engine::Image::FillMethod::Horizontal;
    img->raycastTarget = false;
    auto* slider = bar.AddComponent<engine::Slider>();
    slider->interactable = false;
    slider->fillImage = img;
    slider->SetValueWithoutNotify(0);
    return slider;
}

// A short notice that fades by itself: shown when a counter refuses a use.
GameObject& Notice(Scene& s, std::string name, GameObject* parent, float y, const char* korean,
                   const char* english, bool local) {
    GameObject& bar = Node(s, std::move(name), parent, 0, y, 600, 64);
    Box(bar, Color::Rgb(0x1e1520, 0.8f), 30)->raycastTarget = false;
    if (local) {
        Local(s, "NoticeText", &bar, 0, 0, 580, 50, korean, english, 26)->raycastTarget = false;
    } else {
        Caption(s, "NoticeText", &bar, 0, 0, 580, 50, Korean() ? korean : english, 26)->raycastTarget = false;
    }
    bar.AddComponent<WarningbarFade>();
    bar.SetActive(false);
    return bar;
}

int Count(const SceneValues& v, const std::string& path, int def) {
    return v.Int(path, def, 1, 1000);
}

void CounterValues(AdsRefillCounter& c, const SceneValues& v, const std::string& section,
                   const std::string& keyName) {
    c.KeyName = v.Str(section + ".KeyName", keyName);
    if (c.KeyName.empty() || c.KeyName == "Quarrytop")
        throw engine::AssetError(section + ".KeyName must be a name of its own");
    // The countdown runs to one day, so the interval may not be longer.
    c.MaxTime = v.Int(section + ".MaxTime", 86'400, 1, static_cast<int>(refill::kDaySeconds));
    c.Maxcount = Count(v, section + ".Maxcount", 5);
    c.AdsMaxcount = Count(v, section + ".AdsMaxcount", 5);
}

// --- the mini-game key on the board ---

void BuildBoxGameKey(Scene& s, const SceneValues& v, HudRefs& hud) {
    GameObject& button = FaceButton(s, "BoxGameKeyUse", hud.canvas, -292, 150, 112, 112, Color::Rgb(0xa35ad8),
                                    Color::Rgb(0x6c3596));
    Picture(Node(s, "BoxIcon", &button, 0, 10, 64, 64), "ui/box")->raycastTarget = false;
    Local(s, "BoxGameText", &button, 0, -36, 108, 26, "쌓기 게임", "Stack", 20)->raycastTarget = false;
    auto* key = button.AddComponent<BoxGameMakeTimer_Ctrl>();
    Press(button, [key] { key->KeyUse(); });

    // Ready highlight, shown while the key waits (after the guide).
    GameObject& glow = Node(s, "CircleGlow", &button, 0, 0, 132, 132);
    Picture(glow, "ui/ring", Color::Rgb(0xffe45a, 0.55f))->raycastTarget = false;
    Anim(glow, "Pulse", 1.2f, engine::Animator::Motion::Pulse, true);
    glow.SetActive(false);
    key->CircleGlow = &glow;

    // While the key is out: a shade over the button, the ring filling towards its return.
    GameObject& off = Node(s, "Offbar", &button, 0, 0, 112, 112);
    Box(off, Color::Rgb(0x1e1520, 0.6f), 24)->raycastTarget = false;
    off.SetActive(false);
    key->Offbar = &off;
    GameObject& ringObj = Node(s, "BoxGameCooltimer", &button, 0, 0, 90, 90);
    Picture(Node(s, "RingBG", &ringObj, 0, 0, 90, 90), "ui/ring", Color::Rgb(0xffffff, 0.25f))
        ->raycastTarget = false;
    auto* ring = ringObj.AddComponent<BoxGameCooltimer>();
    ring->itemSlider = Ring(Node(s, "Ring", &ringObj, 0, 0, 90, 90), Color::Rgb(0xffe45a));
    ring->canSlider = v.Bool("BoxGameCooltimer.canSlider", true);
    ring->boxGameMakeTimer_Ctrl = key;
    ringObj.SetActive(false);
    key->CoolTimer = &ringObj;
}

// --- the shop's diamond video ---

void BuildShopDiaVideo(Scene& s, const SceneValues& v, HudRefs& hud, GameObject& top, AdMobManager* ads) {
    GameObject& holder = s.CreateObject("ShopDiaAdsTimer_Ctrl", hud.canvas);
    auto* counter = holder.AddComponent<ShopDiaAdsTimer_Ctrl>();
    CounterValues(*counter, v, "ShopDiaAdsTimer_Ctrl", "ShopDia");
    auto* reward = holder.AddComponent<ShopDiaRewardCtrl>();
    reward->shopDiaAdsTimer_Ctrl = counter;
    reward->adMobManager = ads;

    // Its row in the shop list, after the rows already there.
    if (hud.listViews.size() > 2) {
        auto* scroll = hud.listViews[2]->GetComponent<engine::ScrollRect>();
        GameObject& content = *scroll->content;
        constexpr float kTop = 126, kRowH = 112, kPitch = 120, kW = 680;
        const int slot = v.Int("ShopDiaAdsTimer_Ctrl.row", 3, 0, 20);
        GameObject& row =
            Node(s, "ShopDiaAdsRow", &content, 0, kTop - 6 - kRowH / 2 - slot * kPitch, kW, kRowH);
        Sliced(row, "ui/panel");
        Picture(Node(s, "DiaIcon", &row, -290, 8, 70, 70), "ui/icon_diamond")->raycastTarget = false;
        Local(s, "ShopDiaTitle", &row, -110, 24, 260, 40, "다이아 5~10개", "5 to 10 diamonds", 24,
              Align::Center, kInk, false);
        counter->slider = Bar(s, "ShopDiaSlider", &row, -110, -14, 240, 18);
        counter->bar_0countText =
            Caption(s, "bar_0countText", &row, 44, -14, 70, 30, "0/5", 22, Align::Left, kInk, true, false);
        counter->TimerText = Caption(s, "TimerText", &row, -110, -40, 260, 26, " ", 20, Align::Center,
                                     kIncomeInk, true, false);
        GameObject& watch = FaceButton(s, "AdsLoadBtn", &row, 246, 2, 170, 72, kBlue, kBlueLip);
        Text* label = Caption(s, "ShopAdsText_1", &watch, 0, 0, 160, 40, "Ads", 28);
        label->raycastTarget = false;
        if (auto* lang = s.FindObjectOfType<Language_Ctrl>(true)) lang->ShopAdsText_1 = label;
        Press(watch, [reward] { reward->AdsLoadBtn(); });
        scroll->contentHeight = std::max(scroll->contentHeight, 12 + (slot + 1) * kPitch);
    }
    counter->Warningbar = &Notice(s, "ShopDiaAdsWarning", &top, -60, "오늘의 광고 보상을 모두 받았습니다.",
                                  "No more diamond videos today.", true);

    GameObject& panel = Modal(s, "ShopDiaRewardPanel", top, ModalPanel::Reward);
    GameObject& window = Window(s, "ShopDiaRewardWindow", &panel, 40, 520, 460);
    Picture(Node(s, "DiaIcon", &window, 0, 90, 150, 150), "ui/icon_diamond")->raycastTarget = false;
    reward->RewardText = Caption(s, "RewardText", &window, 0, -30, 300, 70, "0", 56, Align::Center, kDiaText);
    GameObject& ok = FaceButton(s, "RewardOkBtn", &window, 0, -150, 260, 90, kGreen, kGreenLip);
    Local(s, "RewardOkText", &ok, 0, 0, 240, 44, "받기", "Take", 34)->raycastTarget = false;
    Press(ok, [reward] { reward->RewardOkBtn(); });
    panel.SetActive(false);
    reward->ShopDiaRewardPanel = &panel;
}

// --- the offline reward ---

void BuildOffline(Scene& s, const SceneValues& v, GameObject& top, AdMobManager* ads) {
    GameObject& holder = Node(s, "OfflineTimerCtrl", &top, 0, 0, 0, 0);
    auto* offline = holder.AddComponent<OfflineTimerCtrl>();
    offline->MaxTime = static_cast<float>(v.Float("OfflineTimerCtrl.MaxTime", 14'400, 1, 30 * 86'400.0));
    offline->uiManager = s.FindObjectOfType<UIManager>(true);
    auto* lang = s.FindObjectOfType<Language_Ctrl>(true);

    // Child 0: the offer.
    GameObject& panel = Modal(s, "OfflinePanel", holder, ModalPanel::Reward);
    GameObject& window = Window(s, "OfflineWindow", &panel, 40, 600, 700);
    Text* title = Caption(s, "offTextbar_0", &window, 0, 260, 560, 110, "Offline reward \n(Every 4 hours)",
                          36, Align::Center, kInk, true, false);
    Text* greeting = Caption(s, "offTextbar_1", &window, 0, 170, 560, 50, "Thank you for coming back.", 26,
                             Align::Center, kInk, false, false);
    if (lang) {
        lang->offTextbar_0 = title;
        lang->offTextbar_1 = greeting;
    }
    Picture(Node(s, "GoldIcon", &window, 0, 60, 130, 130), "ui/icon_gold")->raycastTarget = false;
    offline->offText_0 =
        Caption(s, "offText_0", &window, 0, -30, 560, 44, "", 28, Align::Center, kIncomeInk, true, false);
    offline->offText_1 = Caption(s, "offText_1", &window, 0, -90, 400, 70, "", 56, Align::Center, kGoldText);
    GameObject& take = FaceButton(s, "OffPanel_Off", &window, -140, -240, 240, 96, kGreen, kGreenLip);
    Local(s, "OffTakeText", &take, 0, 0, 220, 44, "받기", "Take", 34)->raycastTarget = false;
    offline->takeButton = Press(take, [offline] { offline->OffPanel_Off(); });
    GameObject& video = FaceButton(s, "AdMobVideoPlay_D", &window, 140, -240, 240, 96, kBlue, kBlueLip);
    Local(s, "OffVideoText", &video, 0, 0, 220, 44, "광고 보고 3배", "Video: x3", 30)->raycastTarget = false;
    offline->videoButton = Press(video, [ads] {
        if (ads) ads->AdMobVideoPlay_D();
    });
    panel.SetActive(false);

    // Child 1: the tripled reward after the video.
    GameObject& tripled = Modal(s, "OfflineAdsPanel", holder, ModalPanel::Reward);
    tripled.GetComponent<ModalPanel>()->over = panel.GetComponent<ModalPanel>();
    GameObject& tWindow = Window(s, "OfflineAdsWindow", &tripled, 40, 560, 560);
    Local(s, "OffAdsTitle", &tWindow, 0, 200, 520, 60, "보상이 3배가 되었습니다!", "Your reward is tripled!",
          36, Align::Center, kInk, false);
    Picture(Node(s, "GoldIcon", &tWindow, 0, 70, 140, 140), "ui/icon_gold")->raycastTarget = false;
    offline->offText_2 = Caption(s, "offText_2", &tWindow, 0, -60, 400, 70, "", 56, Align::Center, kGoldText);
    GameObject& tTake = FaceButton(s, "AdsRewardPanel_Off", &tWindow, 0, -190, 260, 96, kGreen, kGreenLip);
    Local(s, "OffAdsTakeText", &tTake, 0, 0, 240, 44, "받기", "Take", 34)->raycastTarget = false;
    offline->tripledTakeButton = Press(tTake, [offline] { offline->AdsRewardPanel_Off(); });
    tripled.SetActive(false);

    // The away timer: the game manager stores the moment of leaving and asks it on the way back.
    GameObject& away = s.CreateObject("GoHomeTimerCtrl");
    auto* goHome = away.AddComponent<GoHomeTimerCtrl>();
    goHome->MaxTime = static_cast<float>(v.Float("GoHomeTimerCtrl.MaxTime", 1800, 1, 30 * 86'400.0));
    if (auto* gm = s.FindObjectOfType<GM>(true)) gm->goHomeTimerCtrl = goHome;
}

} // namespace

void BuildRefill(Scene& scene, const SceneValues& values, HudRefs& hud) {
    // The generator's catch-up sits on the generator button, where the generator restarts its clock.
    if (hud.TreeCoolMake) hud.TreeCoolMake->AddComponent<KeyTimer_Ctrl>();
    if (hud.AutoItemOn) {
        auto* autoMake = hud.AutoItemOn->AddComponent<AutoMakeTimer_Ctrl>();
        if (auto* loop = scene.FindObjectOfType<ForLoopCtrl>(true)) loop->autoMakeTimer_Ctrl = autoMake;
    }
    if (!hud.canvas) return;
    auto* ads = scene.FindObjectOfType<AdMobManager>(true);
    BuildBoxGameKey(scene, values, hud);
    // The reward panels cover the board's popups and the guide: a reward waiting is the first thing seen.
    GameObject& top =
        Node(scene, "RefillCanvas", nullptr, 0, 0, engine::Canvas::kWidth, engine::Canvas::kHeight);
    top.AddComponent<engine::Canvas>()->sortingOrder = 6;
    BuildShopDiaVideo(scene, values, hud, top, ads);
    BuildOffline(scene, values, top, ads);
}

void BuildMiniAdsCounter(Scene& scene, const SceneValues& values) {
    auto* game = scene.FindObjectOfType<BoxGameController>(true);
    GameObject* canvas = scene.Find("Canvas");
    if (!game || !canvas) return;
    GameObject& pill = Node(scene, "BoxMiniAdsTimer_Ctrl", canvas, -255, 560, 190, 96);
    Box(pill, kPill, 20)->raycastTarget = false;
    auto* counter = pill.AddComponent<BoxMiniAdsTimer_Ctrl>();
    CounterValues(*counter, values, "BoxMiniAdsTimer_Ctrl", "BoxMini");
    Caption(scene, "MiniAdsLabel", &pill, -40, 22, 100, 30, Korean() ? "광고" : "Videos", 20)->raycastTarget =
        false;
    counter->bar_0countText = Caption(scene, "bar_0countText", &pill, 50, 22, 80, 30, "0/5", 22);
    counter->slider = Bar(scene, "MiniAdsSlider", &pill, 0, -4, 160, 12);
    counter->TimerText = Caption(scene, "TimerText", &pill, 0, -30, 180, 26, " ", 18);
    counter->Warningbar = &Notice(scene, "MiniAdsWarning", canvas, 300, "오늘의 광고를 모두 보았습니다.",
                                  "No more videos today.", false);
    game->boxMiniAdsTimer_Ctrl = counter;
}

} // namespace scenes
