#include "scenes/RewardsBuilder.h"

#include "engine/Animator.h"
#include "engine/AssetError.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/DailyRewardCtrl.h"
#include "rewards/DailybarInfo.h"
#include "rewards/PHPTimeLoad.h"
#include "rewards/RewardIconMove.h"
#include "rewards/RewardTypeCreate_Ctrl.h"
#include "scenes/SceneValues.h"
#include "scenes/UiKit.h"
#include "shell/GM.h"
#include "shell/KeyButtonListener.h"
#include "shell/Language_Ctrl.h"

#include <fmt/core.h>

#include <string>
#include <vector>

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;

// The calendar's dim stops under the top strip, so the counters the icons fly to stay bright.
constexpr float kHudBottom = 526;
const Color kBarColor = Color::Rgb(0x8a7f86);

bool Korean(const SceneValues& values) {
    return Language_Ctrl::DecideLanguage(values.Int("Language_Ctrl.LanguageCode", 0)) ==
           Language_Ctrl::kKorean;
}

// A counter an icon lands on: a collider under its tag and a short pop on "ExitTrigger".
void MakeTarget(GameObject* target, const char* tag, float size) {
    if (!target) return;
    target->tag = tag;
    auto* c = target->AddComponent<engine::Collider2D>();
    c->size = {size, size};
    auto* a = target->GetComponent<engine::Animator>();
    if (!a) {
        a = target->AddComponent<engine::Animator>();
        a->clips.push_back({"Idle", 1, false, engine::Animator::Motion::None});
    }
    a->clips.push_back({"Exit", 0.3f, false, engine::Animator::Motion::Pop});
    a->triggers[RewardIconMove::kExitTrigger] = "Exit";
}

engine::Prefab IconTemplate(std::string name, std::string sprite, float pixelsPerUnit) {
    return [name, sprite, pixelsPerUnit](Scene& s, GameObject* parent) -> GameObject& {
        GameObject& icon = Node(s, name, parent, 0, 0, 44, 44);
        Picture(icon, sprite)->raycastTarget = false;
        auto* body = icon.AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0);
        auto* c = icon.AddComponent<engine::Collider2D>();
        c->size = {30, 30};
        c->isTrigger = true;
        icon.AddComponent<RewardIconMove>()->pixelsPerUnit = pixelsPerUnit;
        return icon;
    };
}

DailybarInfo& DayBar(Scene& s, GameObject& parent, int day, float x, float y, float w, float h,
                     const std::string& label, const std::string& shown, int count, Color reached) {
    GameObject& bar = Node(s, "Dailybar_" + std::to_string(day), &parent, x, y, w, h);
    Box(bar, kBarColor, 18)->raycastTarget = false;
    auto* info = bar.AddComponent<DailybarInfo>();
    info->daystr = label;
    info->dayLabel = shown;
    info->rewardcount = count;
    info->RewardColor = reached;
    info->itemType = DailybarInfo::ItemType::Dia;
    info->dayText = Caption(s, "dayText", &bar, 0, h / 2 - 22, w - 8, 32, shown.empty() ? label : shown, 24);
    Picture(Node(s, "DayIcon", &bar, 0, 2, h * 0.36f, h * 0.36f), "ui/icon_diamond")->raycastTarget = false;
    info->rewardcountText = Caption(s, "rewardcountText", &bar, 0, -h / 2 + 24, w - 8, 34, "", 26);
    GameObject& mark = Node(s, "ClaimMark", &bar, w / 2 - 22, h / 2 - 22, 38, 38);
    Picture(mark, "ui/check")->raycastTarget = false;
    mark.SetActive(false);
    info->claimMark = &mark;
    return *info;
}

// The bars show the scene's amounts and the calendar pays its own: a scene whose amounts differ (or
// that lists another number of days) would show one thing and pay another, so it does not start.
void RequirePaidAmounts(const SceneValues& values, const std::vector<long long>& counts) {
    if (counts.empty()) return; // the bars show what is paid
    const auto& paid = DailyRewardCtrl::kDayDia;
    bool same = counts.size() == paid.size();
    for (std::size_t d = 0; same && d < paid.size(); ++d)
        same = counts[d] == paid[d];
    if (same) return;
    const auto join = [](const auto& amounts) {
        std::string list;
        for (auto amount : amounts)
            list += (list.empty() ? "" : ", ") + std::to_string(amount);
        return list;
    };
    throw engine::AssetError(fmt::format("{}: 'DailyRewardCtrl.rewardcount' must be the amounts the calendar "
                                         "pays, [{}] (it is [{}])",
                                         values.file(), join(paid), join(counts)));
}

void BuildCalendar(Scene& scene, const SceneValues& values, DailyRewardCtrl& ctrl, PHPTimeLoad& timeLoad,
                   const std::string& click) {
    const bool korean = Korean(values);
    GameObject& canvas = Node(scene, "DailyCanvas", nullptr, 0, 0, kW, kH);
    canvas.AddComponent<engine::Canvas>()->sortingOrder = 6;

    GameObject& panel = Node(scene, "DailyMainPanel", &canvas, 0, 0, kW, kH);
    // The dim takes presses; over the top strip a clear cover takes them instead.
    Box(Node(scene, "DailyDim", &panel, 0, (kHudBottom - kH / 2) / 2, kW, kHudBottom + kH / 2), kDim, 0);
    // (all but clear: a fully clear picture is not hit)
    Box(Node(scene, "DailyCover", &panel, 0, (kHudBottom + kH / 2) / 2, kW, kH / 2 - kHudBottom),
        Color::Rgb(0x000000, 1.0f / 255), 0);
    OwnScreen(panel, ModalPanel::Reward);
    GameObject& body = Node(scene, "DailyWindow", &panel, 0, -30, 660, 820);
    Sliced(body, "ui/panel");
    Anim(body, "Pop", 0.25f, engine::Animator::Motion::Pop, false);
    Caption(scene, "DailyTitle", &body, 0, 350, 560, 64, korean ? "출석 보상" : "Daily Reward", 44,
            Align::Center, kInk, true, false);

    const auto labels = values.StrList("DailyRewardCtrl.daystr");
    const auto counts = values.IntList("DailyRewardCtrl.rewardcount");
    RequirePaidAmounts(values, counts);
    const Color reached =
        HexColor(values.Str("DailyRewardCtrl.RewardColor", "#ffb938"), Color::Rgb(0xffb938));
    GameObject& bars = Node(scene, "parentbar", &body, 0, 60, 620, 520);
    ctrl.parentbar = &bars;
    const int barCount = values.Int("DailyRewardCtrl.barList", 8, 8, 8);
    for (int d = 0; d < barCount; ++d) {
        const std::string label = d < static_cast<int>(labels.size()) ? labels[static_cast<std::size_t>(d)]
                                                                      : "Day " + std::to_string(d + 1);
        // Shown in Korean as "N일차"; the English label stays the stored key's part.
        const std::string shown = korean ? std::to_string(d + 1) + "일차" : std::string();
        const int count = d < static_cast<int>(counts.size())
                              ? static_cast<int>(counts[static_cast<std::size_t>(d)])
                              : DailyRewardCtrl::kDayDia[static_cast<std::size_t>(d)];
        // Days 1..7 in rows of four and three; the eighth, the big one, fills the rest of the second row.
        if (d < 4)
            DayBar(scene, bars, d, -228 + d * 152.0f, 130, 140, 220, label, shown, count, reached);
        else if (d < 7)
            DayBar(scene, bars, d, -228 + (d - 4) * 152.0f, -120, 140, 220, label, shown, count, reached);
        else
            DayBar(scene, bars, d, 228, -120, 140, 220, label, shown, count, reached);
    }
    ctrl.barList.assign(static_cast<std::size_t>(barCount), nullptr);

    GameObject& line = Node(scene, "timerText", &body, 0, -245, 560, 44);
    timeLoad.timerText = Label(line, "", 30, Align::Center, kInk, true, false);

    GameObject& take = HeldButton(scene, "RewardBtn", &body, 0, -335, 280, 92, kGreen, kGreenLip);
    Press(take, [&ctrl] { ctrl.RewardBtn_On(); });
    ctrl.GetrewardText = Caption(scene, "GetrewardText", &take, 0, 0, 260, 70, korean ? "받기" : "Get", 38);
    ctrl.RewardBtn = &take;
    GameObject& wait = Node(scene, "RewardBtnWait", &take, 0, 0, 280, 92);
    Box(wait, Color::Rgb(0x3a2c3e, 0.55f), 22)->raycastTarget = false;
    ctrl.waitCover = &wait;

    GameObject& close = CloseButton(scene, "CloseBtn", &body, 300, 380, 64);
    Press(close, [&ctrl] { ctrl.CloseBtn_Close(); });
    ctrl.CloseBtn = &close;

    // The confirmation of a claim, over the calendar.
    GameObject& confirm = Node(scene, "RewardPanel", &panel, 0, 0, kW, kH);
    Box(confirm, Color::Rgb(0x120a16, 0.5f), 0);
    GameObject& card = Node(scene, "RewardCard", &confirm, 0, -30, 480, 440);
    Sliced(card, "ui/panel");
    Anim(card, "Pop", 0.25f, engine::Animator::Motion::Pop, false);
    Caption(scene, "RewardTitle", &card, 0, 160, 440, 56, korean ? "오늘의 보상" : "Today's reward", 36,
            Align::Center, kInk, true, false);
    GameObject& blue = Node(scene, "RewardIcon_0", &card, 0, 50, 130, 130);
    Picture(blue, "ui/icon_blue_item")->raycastTarget = false;
    GameObject& dia = Node(scene, "RewardIcon_1", &card, 0, 50, 130, 130);
    Picture(dia, "ui/icon_diamond")->raycastTarget = false;
    ctrl.RewardIcon = {&blue, &dia};
    GameObject& amount = Node(scene, "RewardText", &card, 0, -50, 400, 60);
    ctrl.RewardText = Label(amount, "", 44, Align::Center, kInk, true, false);
    GameObject& ok = FaceButton(scene, "RewardPanelBtn_OK", &card, 0, -150, 240, 86, kGreen, kGreenLip);
    Press(ok, [&ctrl] { ctrl.RewardPanelBtn_OK(); });
    Caption(scene, "Label", &ok, 0, 0, 220, 64, korean ? "확인" : "OK", 36);
    ctrl.RewardPanel = &confirm;
    confirm.SetActive(false);

    ctrl.DailyMainPanel = &panel;
    panel.SetActive(false);
    Clicks(canvas, click);

    // The calendar's button on the HUD, beside the board's top corner.
    if (GameObject* hud = scene.FindAny("Canvas")) {
        GameObject& open = HeldButton(scene, "MainPanelOn", hud, 300, 196, 96, 96, Color::Rgb(0xff8a3d),
                                      Color::Rgb(0xb8531a));
        Press(open, [&ctrl] {
            if (DailyRewardCtrl::GetDailyReward() <= DailyRewardCtrl::kLastDay) ctrl.MainPanelOn();
        });
        Picture(Node(scene, "Icon", &open, 0, 10, 60, 60), "ui/icon_calendar")->raycastTarget = false;
        Caption(scene, "Label", &open, 0, -32, 96, 26, korean ? "출석" : "Daily", 20);
        Clicks(open, click);
        ctrl.openButton = &open;
    }
    if (GM* gm = scene.FindObjectOfType<GM>(true)) gm->DailyCloseButton = &close;
}

void BuildRewardIcons(Scene& scene, const SceneValues& values, DailyRewardCtrl& ctrl) {
    GameObject& canvas = Node(scene, "RewardIconCanvas", nullptr, 0, 0, kW, kH);
    canvas.AddComponent<engine::Canvas>()->sortingOrder = 8;
    auto* burst = canvas.AddComponent<RewardTypeCreate_Ctrl>();
    // The bursts start over the calendar's bars, the final one below them: both clear of the
    // controls and of the counters they do not fly to.
    burst->UiRoot = &Node(scene, "RewardIconRoot", &canvas, 0, 160, 0, 0);
    burst->GlowbarRoot = &Node(scene, "GlowbarRoot", &canvas, 0, 0, 0, 0);
    const int kind = values.Int("RewardTypeCreate_Ctrl.rw_type", 0, 0, 2);
    burst->rw_type = static_cast<RewardTypeCreate_Ctrl::RW_Type>(kind);
    burst->RWcount = values.Int("RewardTypeCreate_Ctrl.RWcount", 5, 0, 50);
    const auto xs = values.IntList("RewardTypeCreate_Ctrl.RWtansform_x");
    const auto ys = values.IntList("RewardTypeCreate_Ctrl.RWtansform_y");
    for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i)
        burst->RWtansform.push_back({static_cast<float>(xs[i]), static_cast<float>(ys[i])});
    if (static_cast<int>(burst->RWtansform.size()) < burst->RWcount)
        engine::log::Warn("RewardTypeCreate_Ctrl: {} start places for {} icons; the burst stops short",
                          burst->RWtansform.size(), burst->RWcount);
    const float ppu = static_cast<float>(values.Positive("RewardIconMove.pixelsPerUnit", 75.3));
    burst->RWicons = {
        IconTemplate("RW_Dia", "ui/icon_diamond", ppu), IconTemplate("RW_Ticket", "ui/icon_ticket", ppu),
        IconTemplate("RW_Blue", "ui/icon_blue_item", ppu), IconTemplate("RW_Gold", "ui/icon_gold", ppu)};
    GameObject* dia = scene.FindAny("DiaBox/DiaIcon");
    GameObject* ticket = scene.FindAny("TicketBox/TicketIcon");
    GameObject* blue = scene.FindAny("ItemBlueAni");
    GameObject* gold = scene.FindAny("GoldBox/GoldIcon");
    MakeTarget(dia, RewardIconMove::kDiaTag, 48);
    MakeTarget(ticket, RewardIconMove::kTicketTag, 36);
    MakeTarget(blue, RewardIconMove::kBlueTag, 56);
    MakeTarget(gold, RewardIconMove::kGoldTag, 52);
    burst->RWtargets = {dia, ticket, blue, gold};
    ctrl.rewardIcons = burst;
}

} // namespace

void BuildRewards(engine::Scene& scene, const SceneValues& values) {
    // The calendar's object: its day period on the server's clock, and the calendar that pays it.
    auto& daily = scene.CreateObject("DailyRewardCtrl");
    auto* timeLoad = daily.AddComponent<PHPTimeLoad>();
    timeLoad->url = PHPTimeLoad::configuredUrl;
    auto* ctrl = daily.AddComponent<DailyRewardCtrl>();
    ctrl->Adsbool = values.Bool("DailyRewardCtrl.Adsbool", false);
    timeLoad->DailyStart = [ctrl] { ctrl->DailyStart(); };

    const std::string click = values.Str("KeyButtonListener.aclip", "click");
    BuildCalendar(scene, values, *ctrl, *timeLoad, click);
    BuildRewardIcons(scene, values, *ctrl);
}

} // namespace scenes
