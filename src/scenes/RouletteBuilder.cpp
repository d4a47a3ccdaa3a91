#include "scenes/RouletteBuilder.h"

#include "engine/AssetError.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/DailyBonusController.h"
#include "rewards/GiftboxLoad_Ctrl.h"
#include "rewards/GiftboxTimer_Ctrl.h"
#include "rewards/ProbabilityController.h"
#include "rewards/RouleTimer_Ctrl.h"
#include "scenes/SceneValues.h"
#include "scenes/UiKit.h"
#include "shell/GM.h"
#include "shell/KeyButtonListener.h"
#include "shell/Language_Ctrl.h"
#include "state/DataController.h"

#include <cmath>
#include <string>
#include <vector>

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Text;

const Color kGold = Color::Rgb(0xffb020), kGoldLip = Color::Rgb(0xc47a00);
const Color kPurple = Color::Rgb(0x8a4fd8), kPurpleLip = Color::Rgb(0x5a2a9a);

struct Words {
    bool korean;
    const char* operator()(const char* ko, const char* en) const { return korean ? ko : en; }
};

std::vector<BonusItem> ReadSegments(const SceneValues& values) {
    std::vector<BonusItem> items;
    for (int i = 0;; ++i) {
        const std::string at = "DailyBonusController.BonusItems[" + std::to_string(i) + "].";
        const int id = values.Int(at + "ID", -1);
        if (id < 0) break;
        BonusItem item;
        item.ID = id;
        item.ProbabilityPercent = static_cast<float>(values.Float(at + "ProbabilityPercent", 0, 0, 100));
        item.Angle = static_cast<float>(values.Float(at + "Angle", 0, 0, 359));
        items.push_back(item);
    }
    // Checked here, once: a wheel that cannot be drawn from stops the start with its reason.
    if (const std::string error = ProbabilityController::Validate(items); !error.empty())
        throw engine::AssetError("scenes/Play_01.toml: 'DailyBonusController.BonusItems': " + error);
    return items;
}

std::vector<int> ReadAmounts(const SceneValues& values, const std::string& path) {
    std::vector<int> out;
    for (long long v : values.IntList(path)) {
        if (v < 0 || v > 1'000'000)
            throw engine::AssetError("scenes/Play_01.toml: '" + path +
                                     "' must hold amounts from 0 to 1000000");
        out.push_back(static_cast<int>(v));
    }
    if (out.size() != GiftboxLoad_Ctrl::kVariants)
        throw engine::AssetError("scenes/Play_01.toml: '" + path + "' must hold one amount per gift (5)");
    return out;
}

// The wheel window: the wheel with its labels, the turning arrow, the count of the interval's spins,
// the spin button and, over it once the arrow stops, the reward button; the video offer covers it all.
void BuildWheel(Scene& s, const SceneValues& values, GameObject& popups, Words w, RouleTimer_Ctrl& timer) {
    GameObject* body = nullptr;
    GameObject& window = DimmedWindow(s, "RouleWindow", "Body", popups, 10, 660, 1000, body);
    timer.RouleWindow = &window;
    Caption(s, "RouleTitle", body, 0, 430, 500, 70, w("행운의 룰렛", "Lucky Roulette"), 46, Align::Center,
            kInk, true, false);

    GameObject& wheelObj = Node(s, "DailyBonusController", body, 0, 90, 540, 540);
    auto* wheel = wheelObj.AddComponent<DailyBonusController>();
    wheel->BonusItems = ReadSegments(values);
    Picture(Node(s, "RouletteWheel", &wheelObj, 0, 0, 540, 540), "ui/roulette_wheel")->raycastTarget = false;
    for (const BonusItem& item : wheel->BonusItems) {
        const auto* reward = DailyBonusController::RewardFor(item.Angle);
        const float a = item.Angle * 3.14159265f / 180.0f;
        GameObject& seg = Node(s, "Segment_" + std::to_string(item.ID), &wheelObj, 178 * std::sin(a),
                               178 * std::cos(a), 120, 110);
        Picture(Node(s, "SegmentDia", &seg, 0, 20, 48, 48), "ui/icon_diamond")->raycastTarget = false;
        Caption(s, "SegmentText", &seg, 0, -26, 120, 44, reward ? reward->text : "", 32);
    }
    GameObject& arrow = Node(s, "Arrow", &wheelObj, 0, 0, 540, 540);
    Picture(arrow, "ui/roulette_arrow")->raycastTarget = false;
    wheel->Arrow = &arrow.transform();
    GameObject& pointer = Node(s, "Pointer", &wheelObj, 0, 0, 84, 84);
    Picture(pointer, "ui/icon_star")->raycastTarget = false;
    Anim(pointer, "Pulse", 0.9f, engine::Animator::Motion::Pulse, true);
    wheel->Pointer = &pointer;

    auto* tick = wheelObj.AddComponent<engine::AudioSource>();
    tick->clip = values.Str("DailyBonusController.SpineSound", "roulette_tick");
    wheel->SpineSound = tick;
    auto* stop = wheelObj.AddComponent<engine::AudioSource>();
    stop->clip = values.Str("DailyBonusController.ChoiceEndedSound", "roulette_stop");
    wheel->ChoiceEndedSound = stop;

    timer.bar_0countText =
        Caption(s, "bar_0countText", body, 0, -225, 560, 44, "", 30, Align::Center, kIncomeInk, true, false);

    // The result line: "+0" until a spin stops.
    GameObject& result = Node(s, "RouleResult", body, 0, -285, 300, 64);
    Box(result, Color::Rgb(0x6a4a2a, 0.12f), 20)->raycastTarget = false;
    GameObject& diaIcon = Node(s, "DiaIcon", &result, -60, 0, 52, 52);
    Picture(diaIcon, "ui/icon_diamond")->raycastTarget = false;
    diaIcon.SetActive(false);
    wheel->DiaIcon = &diaIcon;
    wheel->RouleRewardText =
        Caption(s, "RouleRewardText", &result, 30, 0, 140, 56, "+0", 40, Align::Center, kDiaText);

    GameObject& spin =
        TextButton(s, "SpineButton", body, 0, -385, 320, 100, kGreen, kGreenLip, w("돌리기", "SPIN"), 44);
    Press(spin, [&timer] { timer.KeyUse(); });
    wheel->SpineButton = spin.GetComponent<engine::Button>();
    GameObject& take =
        TextButton(s, "RouleRewardButton", body, 0, -385, 320, 100, kGold, kGoldLip, w("받기", "TAKE"), 44);
    Anim(take, "Pop", 0.3f, engine::Animator::Motion::Pop, false);
    Press(take, [wheel] { wheel->RouletteReward_Ok(); });
    take.SetActive(false);
    wheel->RouleRewardButton = &take;

    GameObject& back = CloseButton(s, "RouleWindowOff", body, 290, 460);
    Press(back, [&timer] { timer.RouleWindowOff(); });
    wheel->BackButton = back.GetComponent<engine::Button>();
    GM::Instance().RouletteBackButton = wheel->BackButton;
    timer.dailyBonusController = wheel;

    // The video offer: child 0 the offer, 1 while the video comes, 2 the interval's spins are used up.
    GameObject& ads = Node(s, "AdsRoulePanel", body, 0, 0, 660, 1000);
    Box(ads, Color::Rgb(0x120a16, 0.55f), 28);
    struct Card {
        const char* name;
        engine::Text** text;
        bool video;
    };
    const Card cards[3] = {{"AdsOffer", &timer.bar_0Text, true},
                           {"AdsWaiting", &timer.bar_1Text, false},
                           {"AdsSoldOut", &timer.bar_2Text, false}};
    for (const Card& c : cards) {
        GameObject& card = Node(s, c.name, &ads, 0, 40, 560, 420);
        Sliced(card, "ui/panel");
        *c.text = Caption(s, std::string(c.name) + "Text", &card, 0, 70, 500, 180, "", 30, Align::Center,
                          kInk, true, false);
        if (c.video) {
            GameObject& video = HeldButton(s, "AdsVideoing", &card, 0, -110, 300, 96, kBlue, kBlueLip);
            Picture(Node(s, "Icon", &video, -100, 2, 60, 60), "ui/icon_video")->raycastTarget = false;
            Caption(s, "Label", &video, 36, 2, 200, 70, w("영상 보기", "Watch"), 36)->raycastTarget = false;
            Press(video, [&timer] { timer.AdsVideoing(); });
        } else {
            Picture(Node(s, "Icon", &card, 0, -110, 96, 96), c.name[3] == 'W' ? "ui/icon_video" : "ui/lock")
                ->raycastTarget = false;
        }
        Press(CloseButton(s, "AdsRoulePanel_Off", &card, 240, 170), [&timer] { timer.AdsRoulePanel_Off(); });
    }
    ads.SetActive(false);
    timer.AdsRoulePanel = &ads;
}

// The open button on the HUD, a pill under the landmarks' income, right of the level bar: the
// wheel, its countdown or "Full", and the ready glow over it.
void BuildOpenButton(Scene& s, GameObject& hud, RouleTimer_Ctrl& timer) {
    GameObject& open = Node(s, "RouleWindowOn", &hud, 236, 412, 228, 40);
    Box(open, kPurple, 18);
    Box(Node(s, "Shine", &open, 0, 9, 214, 14), Color::Rgb(0xffffff, 0.16f), 7)->raycastTarget = false;
    Press(open, [&timer] { timer.RouleWindowOn(); });
    GameObject& glow = Node(s, "ButtonGlow", &open, 0, 0, 228, 40);
    Box(glow, Color::Rgb(0xfff080, 0.45f), 18)->raycastTarget = false;
    Anim(glow, "Pulse", 1.0f, engine::Animator::Motion::Pulse, true);
    glow.SetActive(false);
    timer.ButtonGlow = &glow;
    Picture(Node(s, "Icon", &open, -90, 0, 38, 38), "ui/roulette_wheel")->raycastTarget = false;
    GameObject& bar = Node(s, "Timerbar", &open, 20, 0, 170, 30);
    Box(bar, kPill, 15)->raycastTarget = false;
    timer.Timerbar = &bar;
    timer.TimerText = Caption(s, "TimerText", &open, 20, 0, 170, 30, "", 24, Align::Center, kGoldText);
}

void BuildGiftbox(Scene& s, const SceneValues& values, GameObject& popups, GameObject& hud, Words w,
                  const RouleTimer_Ctrl& roulette) {
    // The box's object carries both components; the box itself is its child 0.
    // In the sky above the mini-game key, clear of every button.
    GameObject& holder = Node(s, "GiftboxLoad_Ctrl", &hud, -292, 300, 110, 110);
    GameObject& box = Node(s, "giftbox", &holder, 0, 0, 110, 110);
    Picture(box, "ui/giftbox");
    Anim(box, "Pulse", 0.8f, engine::Animator::Motion::Pulse, true);
    box.SetActive(false);

    auto* timer = holder.AddComponent<GiftboxTimer_Ctrl>();
    timer->giftbox = &box;
    // One count and one start with the roulette: one cap and one interval.
    timer->MaxTime = roulette.MaxTime;
    timer->Maxcount = roulette.Maxcount;
    auto* load = holder.AddComponent<GiftboxLoad_Ctrl>();
    load->giftboxTimer_Ctrl = timer;
    load->dia = ReadAmounts(values, "GiftboxLoad_Ctrl.dia");
    load->tket = ReadAmounts(values, "GiftboxLoad_Ctrl.tket");
    Press(box, [load] { load->giftbox_Btn(); });

    GameObject* body = nullptr;
    GameObject& popup = DimmedWindow(s, "GiftPopupPanel", "Body", popups, 20, 600, 700, body);
    load->GiftPopupPanel = &popup;
    Caption(s, "GiftTitle", body, 0, 280, 480, 64, w("깜짝 선물!", "A Surprise Gift!"), 44, Align::Center,
            kInk, true, false);
    for (int k = 0; k < GiftboxLoad_Ctrl::kVariants; ++k) {
        GameObject& bar = Node(s, "giftbar_" + std::to_string(k), body, 0, 40, 520, 380);
        Picture(Node(s, "GiftPicture", &bar, 0, 90, 190, 190), "ui/giftbox")->raycastTarget = false;
        const auto at = static_cast<std::size_t>(k);
        Picture(Node(s, "DiaIcon", &bar, -120, -70, 64, 64), "ui/icon_diamond")->raycastTarget = false;
        Caption(s, "diaText", &bar, -40, -70, 110, 56, "x" + std::to_string(load->dia[at]), 38, Align::Left,
                kDiaText);
        Picture(Node(s, "TicketIcon", &bar, 70, -70, 64, 64), "ui/icon_ticket")->raycastTarget = false;
        Caption(s, "tketText", &bar, 150, -70, 110, 56, "x" + std::to_string(load->tket[at]), 38, Align::Left,
                Color::Rgb(0xffc0d8));
        bar.SetActive(false);
        load->giftbar.push_back(&bar);
    }
    GameObject& close = CloseButton(s, "giftbox_Close", body, 262, 312);
    Press(close, [load] { load->giftbox_Close(); });
    load->BackBtn = close.GetComponent<engine::Button>();

    GameObject& ads = HeldButton(s, "giftbox_AdsBtn", body, 0, -240, 360, 100, kBlue, kBlueLip);
    Picture(Node(s, "Icon", &ads, -128, 2, 60, 60), "ui/icon_video")->raycastTarget = false;
    Caption(s, "Label", &ads, 36, 2, 260, 70, w("영상 보고 받기", "Watch to Open"), 34)->raycastTarget =
        false;
    Press(ads, [load] { load->giftbox_AdsBtn(); });
    load->AdsBtn = &ads;
    GameObject& take = HeldButton(s, "giftbox_RewardBtn", body, 0, -240, 360, 100, kGreen, kGreenLip);
    Caption(s, "Label", &take, 0, 2, 320, 70, w("받기", "Take"), 40)->raycastTarget = false;
    Anim(take, "Pop", 0.3f, engine::Animator::Motion::Pop, false);
    Press(take, [load] { load->giftbox_RewardBtn(); });
    take.SetActive(false);
    load->RewardBtn = &take;

    GM& gm = GM::Instance();
    gm.GiftboxBackButton = load->BackBtn;
    gm.giftboxLoad_Ctrl = load;
    if (auto* data = s.FindObjectOfType<DataController>(true)) data->giftboxLoad_Ctrl = load;
}

} // namespace

void BuildRoulette(Scene& scene, const SceneValues& values) {
    GameObject* hud = scene.FindAny("Canvas");
    GameObject* popups = scene.FindAny("PopupCanvas");
    if (!hud || !popups) return;
    Language_Ctrl* lang = scene.FindObjectOfType<Language_Ctrl>(true);
    const bool korean =
        Language_Ctrl::DecideLanguage(values.Int("Language_Ctrl.LanguageCode", 0)) == Language_Ctrl::kKorean;
    const Words w{korean};
    if (lang) {
        const std::string suffix = korean ? "_ko" : "_en";
        lang->bar_0Str = values.Str("Language_Ctrl.roulette.bar_0Str" + suffix, "");
        lang->bar_0countStr = values.Str("Language_Ctrl.roulette.bar_0countStr" + suffix, "");
        lang->bar_1Str = values.Str("Language_Ctrl.roulette.bar_1Str" + suffix, "");
        lang->bar_2Str = values.Str("Language_Ctrl.roulette.bar_2Str" + suffix, "");
    }

    GameObject& holder = scene.CreateObject("RouleTimer_Ctrl");
    auto* timer = holder.AddComponent<RouleTimer_Ctrl>();
    timer->MaxTime = values.Int("RouleTimer_Ctrl.MaxTime", timer->MaxTime, 1, 86'400);
    timer->Maxcount = values.Int("RouleTimer_Ctrl.Maxcount", timer->Maxcount, 1, 1000);
    timer->AdsMaxcount = values.Int("RouleTimer_Ctrl.AdsMaxcount", timer->AdsMaxcount, 1, 1000);

    BuildOpenButton(scene, *hud, *timer);
    BuildWheel(scene, values, *popups, w, *timer);
    BuildGiftbox(scene, values, *popups, *hud, w, *timer);

    const std::string click = values.Str("KeyButtonListener.aclip", "click");
    for (const char* name : {"RouleWindowOn", "RouleWindow", "GiftboxLoad_Ctrl", "GiftPopupPanel"})
        if (GameObject* o = scene.FindAny(name)) Clicks(*o, click);
}

} // namespace scenes
