#include "scenes/HudBuilder.h"

#include "board/ButtonPressColor.h"
#include "board/DownCooltimer.h"
#include "board/SizeClass.h"
#include "board/TreeCoolMaker.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/HudRefs.h"
#include "scenes/SceneValues.h"
#include "scenes/UiKit.h"
#include "shell/GM.h"
#include "shell/Language_Ctrl.h"
#include "shell/WarningbarFade.h"
#include "shop/BuildingTableLoad.h"
#include "shop/ExitSpecialSlider.h"
#include "shop/ItemButton.h"
#include "shop/SpecialButton.h"
#include "state/BigIntegerCtrl_global.h"
#include "state/ClickButton.h"
#include "state/DataController.h"
#include "state/FloatingText.h"
#include "state/FloatingTextController.h"
#include "state/RedCooltimer.h"
#include "state/UIManager.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Scene;
using engine::Text;
using Align = engine::Text::Align;

// --- layout of the 720 x 1280 canvas (origin at the centre, y up) ---
constexpr float kHudY = 582;       // the top strip: gold, diamonds, incomes, building count
constexpr float kHudRow2Y = 470;   // fever button, highest level, landmarks
constexpr float kWarningY = 300;   // the warning bar floats over the top of the board
constexpr float kControlsY = -250; // auto, generator, refill, tap
constexpr float kPanelY = -478;    // the lower panel with the lists
constexpr float kPanelH = 324;
constexpr float kTabRowH = 48; // the four tabs along the panel's top edge
constexpr float kViewW = 690, kViewH = 300 - kTabRowH;
constexpr float kListViewY = -390; // where the panel tabs put the chosen list view, in ListRoot
constexpr float kRowW = 224, kRowH = 150, kBarPitch = 160, kRowGap = 9;
constexpr float kSpecialRowH = 120, kSpecialPitch = 128;

// A row's vertical place in a scroll view: `top` pixels below the content's top edge.
float RowY(float top, float h) {
    // Converts a distance downwards into a centre with y up. In the 300 high view the first bar
    // has top 40 and height 150, so it lies at 150 - 40 - 75 = 35; the next one, 160 further down,
    // lies at -125.
    return kViewH / 2 - top - h / 2;
}

// --- the top of the screen ---

void BuildTopHud(Scene& s, GameObject& canvas, HudRefs& refs) {
    GameObject& hud = Node(s, "HudTop", &canvas, 0, kHudY, 708, 112);
    Box(hud, kHudShade, 24);

    GameObject& goldBox = Node(s, "GoldBox", &hud, -168, 24, 344, 56);
    Box(goldBox, kPill, 28);
    Picture(Node(s, "GoldIcon", &goldBox, -144, 0, 52, 52), "ui/icon_gold");
    refs.goldDisplayer = &Node(s, "goldDisplayer", &goldBox, 20, 0, 264, 52);
    Label(*refs.goldDisplayer, "0", 40, Align::Left, kGoldText, true, true);
    refs.goldPerSecDisplayer = &Node(s, "goldPerSecDisplayer", &hud, -190, -30, 300, 34);
    Label(*refs.goldPerSecDisplayer, "Total: 0/s", 24, Align::Left, kWhite, true, true);

    GameObject& diaBox = Node(s, "DiaBox", &hud, 230, 24, 220, 56);
    Box(diaBox, kPill, 28);
    Picture(Node(s, "DiaIcon", &diaBox, -84, 0, 48, 48), "ui/icon_diamond");
    refs.DiaDisplayer = &Node(s, "DiaDisplayer", &diaBox, 22, 0, 150, 48);
    Label(*refs.DiaDisplayer, "x0", 34, Align::Left, kDiaText, true, true);

    // Tickets, between the income and the building count.
    GameObject& ticketBox = Node(s, "TicketBox", &hud, 52, -33, 112, 36);
    Box(ticketBox, kPill, 18);
    Picture(Node(s, "TicketIcon", &ticketBox, -34, 0, 38, 38), "ui/icon_ticket");
    refs.TicketDisplayer = &Node(s, "TicketDisplayer", &ticketBox, 18, 0, 70, 32);
    Label(*refs.TicketDisplayer, "x0", 24, Align::Left, Color::Rgb(0xffc2d8), true, true);

    GameObject& countBox = Node(s, "TreeCountBox", &hud, 230, -30, 220, 40);
    Picture(Node(s, "TreeCountIcon", &countBox, -84, 4, 50, 50), "Tree/Tree_5")->preserveAspect = true;
    refs.TreeCountDisplayer = &Node(s, "TreeCountDisplayer", &countBox, 22, 0, 150, 36);
    Label(*refs.TreeCountDisplayer, "0/5", 28, Align::Left, kWhite, true, true);

    refs.HighTreeText = &Node(s, "HighTreeText", &canvas, -10, kHudRow2Y + 8, 300, 36);
    Label(*refs.HighTreeText, "High Level: Lv1", 26, Align::Center, Color::Rgb(0xfff4dc), true, true);

    // Landmarks bought and what they earn.
    GameObject& special = Node(s, "SpecialBox", &canvas, 236, kHudRow2Y, 228, 72);
    Box(special, kPill, 20);
    GameObject& icon = Node(s, "SpecialIcon", &special, -86, 6, 44, 44);
    Picture(icon, "Special/Special_109")->preserveAspect = true;
    refs.SpecialTreeCountText = &Node(s, "SpecialTreeCountText", &special, -86, -22, 50, 20);
    Label(*refs.SpecialTreeCountText, "0", 20, Align::Center, kWhite, true, true);
    refs.Sp_goldPerSecDisplayer = &Node(s, "Sp_goldPerSecDisplayer", &special, 26, 0, 164, 56);
    Label(*refs.Sp_goldPerSecDisplayer, "Total: 0/s", 20, Align::Left, kGoldText, true, true);
}

// The fever: its button with the duration, and the gauge that runs over it while a fever lasts.
void BuildFever(Scene& s, GameObject& canvas, HudRefs& refs) {
    GameObject& group = Node(s, "Fever", &canvas, -288, kHudRow2Y - 6, 120, 120);

    GameObject& button = Node(s, "AdMobVideoPlay_A", &group, 0, 10, 92, 92);
    Box(button, Color::Rgb(0xff7a2a), 46);
    Picture(Node(s, "FeverIcon", &button, 0, 2, 62, 62), "ui/icon_fever")->raycastTarget = false;
    // Its video and the reward panel are wired by the ads builder.
    refs.AdMobVideoPlay_A = &button;

    refs.FeverTimerText = &Node(s, "FeverTimerText", &group, 0, -48, 110, 28);
    Label(*refs.FeverTimerText, "10.0", 22, Align::Center, kWhite, true, true);

    refs.RadialBG = &Node(s, "RadialBG", &group, 0, 10, 100, 100);
    Box(*refs.RadialBG, Color::Rgb(0x1e1520, 0.62f), 50);
    refs.RadialBG->SetActive(false);

    refs.RedCooltimer = &Node(s, "RedCooltimer", &group, 0, 10, 112, 112);
    auto* gauge = refs.RedCooltimer->AddComponent<RedCooltimer>();
    gauge->itemSlider = Ring(*refs.RedCooltimer, Color::Rgb(0xffb020));
    refs.timerText = &Node(s, "timerText", refs.RedCooltimer, 0, 0, 104, 40);
    gauge->timerText = Label(*refs.timerText, "0.00", 26, Align::Center, kWhite, true, true);
    gauge->RadialBG = refs.RadialBG;

    // The banner in the sky under the top strip while the fever runs, clear of the strip's bars.
    refs.feverbar = &Node(s, "feverbar", &canvas, 0, kHudRow2Y - 118, 420, 56);
    Box(*refs.feverbar, Color::Rgb(0xff5a1e, 0.92f), 28)->raycastTarget = false;
    Picture(Node(s, "FeverBannerIcon", refs.feverbar, -176, 2, 50, 50), "ui/icon_fever")->raycastTarget =
        false;
    Local(s, "FeverBannerText", refs.feverbar, 24, 0, 340, 48, "피버  x10", "FEVER  x10", 34, Align::Center,
          Color::Rgb(0xfff4a0));
    Anim(*refs.feverbar, "Pulse", 0.8f, engine::Animator::Motion::Pulse, true);
    gauge->feverbar = refs.feverbar;

    refs.feverbar->SetActive(false);
    refs.RedCooltimer->SetActive(false);
}

// The warning bar: one message at a time, and the two pointers the generator shows beside it.
void BuildWarnings(Scene& s, GameObject& canvas, HudRefs& refs) {
    refs.Warningbar = &Node(s, "Warningbar", &canvas, 0, kWarningY, 640, 64);
    Box(*refs.Warningbar, Color::Rgb(0x1e1520, 0.84f), 32);
    refs.Warningbar->AddComponent<WarningbarFade>();
    // Children are the messages only, in warning order: the bar hides every child before it shows one.
    for (int n = 0; n < Language_Ctrl::kWarningCount; ++n) {
        GameObject& w = Node(s, "Warning_" + std::to_string(n), refs.Warningbar, 0, 0, 612, 56);
        Label(w, "", 28, Align::Center, kWhite, true, true);
        w.SetActive(false);
    }
    refs.Warningbar->SetActive(false);

    refs.warningPopupPoint = &Node(s, "warningPopupPoint", &canvas, 0, 0, 0, 0);
    struct PointPlace {
        float x, y;
        const char* arrow;
    };
    // Point 0 over the generator's stock count, point 1 beside the building count in the HUD.
    const PointPlace places[2] = {{-30, kControlsY + 78, "▼"}, {96, kHudY - 30, "▶"}};
    for (int k = 0; k < 2; ++k) {
        GameObject& p =
            Node(s, "Point_" + std::to_string(k), refs.warningPopupPoint, places[k].x, places[k].y, 48, 48);
        Label(p, places[k].arrow, 40, Align::Center, Color::Rgb(0xff4a3a), true, true);
        Anim(p, "Pulse", 0.5f, engine::Animator::Motion::Pulse, true);
        p.AddComponent<WarningbarFade>();
        p.SetActive(false);
    }
}

// Above the lower panel: auto merge, the generator with its refill ring, the refill-all button, the tap.
void BuildControls(Scene& s, GameObject& canvas, HudRefs& refs, const SceneValues& values) {
    GameObject& row = Node(s, "Controls", &canvas, 0, kControlsY, 720, 110);

    // Auto merge: the board attaches its run to the button and the duration bar.
    refs.AutoItemOn =
        &FaceButton(s, "AutoItemOn", &row, -285, 0, 130, 100, Color::Rgb(0x4fb032), Color::Rgb(0x2f7a1e));
    refs.AutoItemOn->AddComponent<engine::Button>();
    Picture(Node(s, "AutoIcon", refs.AutoItemOn, 0, 12, 56, 56), "ui/icon_auto")->raycastTarget = false;
    Caption(s, "BtnText_0", refs.AutoItemOn, 0, -30, 124, 28, "Auto", 22);

    refs.AutoCoolTimer = &Node(s, "AutoCoolTimer", &row, -285, 70, 150, 22);
    Picture(*refs.AutoCoolTimer, "ui/bar_bg")->raycastTarget = false;
    refs.AutoCoolTimerFill = &Node(s, "AutoCoolTimerFill", refs.AutoCoolTimer, 0, 0, 146, 18);
    auto* fill = Picture(*refs.AutoCoolTimerFill, "ui/bar_fill");
    fill->type = Image::Type::Filled;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    refs.AutoTimerText = &Node(s, "AutoTimerText", refs.AutoCoolTimer, 0, 24, 120, 26);
    Label(*refs.AutoTimerText, "0.00", 20, Align::Center, kWhite, true, true);
    refs.AutoCoolTimer->SetActive(false);

    // The generator: its stock "n/m", the ring of the next refill on its corner.
    refs.TreeCoolMake =
        &FaceButton(s, "TreeCoolMake", &row, -75, 0, 196, 110, Color::Rgb(0xff9f1c), Color::Rgb(0xc46a00));
    auto* generator = refs.TreeCoolMake->AddComponent<TreeCoolMaker>();
    Press(*refs.TreeCoolMake, [generator] { generator->TreeCoolMake(); });
    Picture(Node(s, "GeneratorIcon", refs.TreeCoolMake, -46, 4, 96, 96), "ui/generator")->raycastTarget =
        false;
    refs.coolTreeCountText = &Node(s, "coolTreeCountText", refs.TreeCoolMake, 46, 0, 96, 50);
    generator->coolTreeCountText =
        Label(*refs.coolTreeCountText, "0/3", 38, Align::Center, kWhite, true, true);

    refs.DownCooltimer = &Node(s, "DownCooltimer", refs.TreeCoolMake, 84, 42, 46, 46);
    Box(*refs.DownCooltimer, Color::Rgb(0x1e1520, 0.75f), 23)->raycastTarget = false;
    auto* refill = refs.DownCooltimer->AddComponent<DownCooltimer>();
    Picture(Node(s, "DownCoolRingBG", refs.DownCooltimer, 0, 0, 46, 46), "ui/ring",
            Color::Rgb(0xffffff, 0.22f))
        ->raycastTarget = false;
    refill->itemSlider =
        Ring(Node(s, "DownCoolRing", refs.DownCooltimer, 0, 0, 46, 46), Color::Rgb(0x7cff6a));
    refill->treeCoolMaker = generator;
    generator->downCooltimer = refill;

    // Refill-all for one diamond.
    Color blue = HexColor(values.Str("ButtonPressColor.normal", "#3f8ff0"), Color::Rgb(0x3f8ff0));
    Color bluePressed = HexColor(values.Str("ButtonPressColor.pressed", "#a8d4ff"), Color::Rgb(0xa8d4ff));
    refs.ItemTreeMax = &FaceButton(s, "ItemTreeMax", &row, 122, 0, 140, 100, blue, Color::Rgb(0x2157a8));
    auto* flash = refs.ItemTreeMax->AddComponent<ButtonPressColor>();
    flash->TileColorList = {blue, bluePressed};
    Press(*refs.ItemTreeMax, [generator] { generator->ItemTreeMax(); });
    GameObject& blueAni = Node(s, "ItemBlueAni", refs.ItemTreeMax, 0, 12, 56, 56);
    Picture(blueAni, "ui/icon_blue_item")->raycastTarget = false;
    Anim(blueAni, "Pop", 0.4f, engine::Animator::Motion::Pop, false);
    Caption(s, "BtnText_1", refs.ItemTreeMax, 0, -30, 134, 28, "Full", 22);
    Picture(Node(s, "BlueCostIcon", refs.ItemTreeMax, 44, 30, 26, 26), "ui/icon_diamond")->raycastTarget =
        false;
    Caption(s, "BlueCostText", refs.ItemTreeMax, 60, 30, 20, 26, "1", 20);
    generator->ItemBtnBlue = refs.ItemTreeMax;
    generator->ItemBlueAni = &blueAni;

    // The tap: gold per tap, with a floating "+" text.
    refs.ClickButton =
        &FaceButton(s, "ClickButton", &row, 285, 0, 130, 100, Color::Rgb(0xffc61a), Color::Rgb(0xc48a00));
    auto* click = refs.ClickButton->AddComponent<ClickButton>();
    Picture(Node(s, "TapIcon", refs.ClickButton, 0, 12, 56, 56), "ui/icon_gold")->raycastTarget = false;
    Local(s, "TapText", refs.ClickButton, 0, -30, 124, 28, "터치", "TAP", 22);
    Press(*refs.ClickButton, [click] { click->OnClick(); });
}

// --- the lower panel ---

void BuildItemRow(Scene& s, GameObject& bar, int level, float x, const std::string& itemName,
                  std::vector<GameObject*>& rows) {
    // The name carries the level, 1 to 60, not a place counted from 0.
    GameObject& row = Node(s, "ItemButton_" + std::to_string(level), &bar, x, 0, kRowW, kRowH);
    Sliced(row, "ui/panel");
    auto* item = row.AddComponent<ItemButton>();
    item->itemName = itemName;
    item->level = level;

    // The width follows the size class, so a building of class 2 gets 64 x 80 here and keeps its
    // proportions.
    engine::Vec2 pic = BuildingPictureSize(level, 80);
    GameObject& picture = Node(s, "Treeimage", &row, 0, 20, pic.x, pic.y);
    item->Treeimage = Picture(picture, "Tree/Tree_" + std::to_string(level));
    item->Treeimage->raycastTarget = false;

    // The level stands at the left and the number owned at the right of the same line; the
    // component gets each text's pointer so it can be updated later.
    item->LevelText = Caption(s, "LevelText", &row, -70, 56, 68, 26, "Lv " + std::to_string(level), 20,
                              Align::Left, kInk, true, false);
    item->TreeCountText =
        Caption(s, "TreeCountText", &row, 70, 56, 68, 26, "x0", 22, Align::Right, kInk, true, false);
    item->NameText =
        Caption(s, "NameText", &row, 0, -32, 212, 28, itemName, 21, Align::Center, kInk, true, false);
    Picture(Node(s, "GoldIcon", &row, -66, -58, 22, 22), "ui/icon_gold")->raycastTarget = false;
    item->GoldPerSecText =
        Caption(s, "GoldPerSecText", &row, 14, -58, 136, 24, "0/s", 20, Align::Left, kIncomeInk, true, false);

    // Made last so that it covers the picture and all texts, leaving an edge of 3 of the panel
    // visible. It starts active, which means a row is locked until its component is told
    // otherwise, and it repeats the level because the one beneath is hidden.
    GameObject& lock = Node(s, "itemBuyLcok", &row, 0, 0, kRowW - 6, kRowH - 6);
    Box(lock, kCover, 18);
    Picture(Node(s, "LockIcon", &lock, 0, 14, 52, 52), "ui/lock")->raycastTarget = false;
    Caption(s, "LockLevel", &lock, 0, -42, 200, 28, "Lv " + std::to_string(level), 22);
    item->itemBuyLcok = &lock;

    // The caller goes through the levels in ascending order, so level n ends up at index n - 1.
    rows.push_back(&row);
}

void BuildSpecialRow(Scene& s, GameObject& list, int k, float top, const SceneValues& values,
                     std::vector<GameObject*>& rows) {
    auto pick = [](const auto& entries, int i, auto fallback) {
        return i < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(i)] : fallback;
    };
    auto names = values.NonEmptyStrList("SpecialButton.itemName");
    auto prices = values.IntList("SpecialButton.currentDia");
    auto numbers = values.IntList("SpecialButton.itemNum");
    auto counts = values.IntList("SpecialButton.TreeCount");

    GameObject& row = Node(s, "SpecialButton_" + std::to_string(k), &list, 0, RowY(top, kSpecialRowH), kViewW,
                           kSpecialRowH);
    Sliced(row, "ui/panel");
    auto* special = row.AddComponent<SpecialButton>();
    special->itemName = pick(names, k, "Landmark " + std::to_string(k + 1));
    if (Korean()) special->shownName = pick(values.StrList("SpecialButton.itemName_ko"), k, std::string());
    special->currentDia = static_cast<int>(pick(prices, k, 1LL));
    special->itemNum = static_cast<int>(pick(numbers, k, static_cast<long long>(100 + k)));
    special->TreeCount = static_cast<int>(pick(counts, k, 1LL));

    // The bought glow sits under everything else of the row.
    GameObject& glow = Node(s, "sliderMaskAni", &row, 0, 0, kViewW - 8, kSpecialRowH - 8);
    Box(glow, Color::Rgb(0xffd23f, 0.28f), 18)->raycastTarget = false;
    Anim(glow, "Pulse", 1.2f, engine::Animator::Motion::Pulse, true);
    glow.SetActive(false);
    special->sliderMaskAni = &glow;

    engine::Vec2 pic = BuildingPictureSize(special->itemNum, 92);
    Picture(Node(s, "SpecialImage", &row, -286, 0, pic.x, pic.y),
            "Special/Special_" + std::to_string(special->itemNum))
        ->raycastTarget = false;
    special->NameText =
        Caption(s, "NameText", &row, -66, 22, 320, 34, special->itemName, 26, Align::Left, kInk, true, false);
    Picture(Node(s, "GoldIcon", &row, -212, -20, 24, 24), "ui/icon_gold")->raycastTarget = false;
    special->GoldPerSecText = Caption(s, "GoldPerSecText", &row, -50, -20, 300, 28, "0/s", 22, Align::Left,
                                      kIncomeInk, true, false);

    GameObject& clear = Node(s, "itemClear", &row, 120, 0, 54, 54);
    Picture(clear, "ui/check")->raycastTarget = false;
    clear.SetActive(false);
    special->itemClear = &clear;

    // The price sits on the buy button but belongs to the row, where "SpecialButton_k/DiaCostText" finds it.
    GameObject& buy = Node(s, "PurchaseItem", &row, 246, 0, 160, 72);
    Sliced(buy, "ui/button", {}, 22);
    Press(buy, [special] { special->PurchaseItem(); });
    Picture(Node(s, "DiaIcon", &row, 246 - 42, 2, 38, 38), "ui/icon_diamond")->raycastTarget = false;
    special->DiaCostText =
        Caption(s, "DiaCostText", &row, 246 + 18, 0, 84, 40, std::to_string(special->currentDia), 30);

    // Out of reach: covers the buy button, so a press on it buys nothing.
    // The price stays readable through it.
    GameObject& lock = Node(s, "itemBuyLcok", &row, 246, 0, 160, 72);
    Box(lock, Color::Rgb(0x2a1d2b, 0.6f), 16);
    Picture(Node(s, "LockIcon", &lock, -60, 20, 30, 30), "ui/lock")->raycastTarget = false;
    special->itemBuyLcok = &lock;

    rows.push_back(&row);
}

// A list view of the lower panel: an opaque back (the chosen view covers the others), a scroll
// rectangle and its content, resting where the tabs put every view.
GameObject& ListView(Scene& s, HudRefs& refs, const std::string& name) {
    GameObject& view = Node(s, name, refs.ListRoot, 0, kListViewY, kViewW, kViewH);
    Box(view, Color::Rgb(0xf3e2c2), 14); // also what a drag between rows lands on
    auto* scroll = view.AddComponent<engine::ScrollRect>();
    scroll->content = &Node(s, "Content", &view, 0, 0, kViewW, kViewH);
    refs.listViews.push_back(&view);
    return view;
}

void BuildLowerPanel(Scene& s, GameObject& canvas, HudRefs& refs, const SceneValues& values) {
    refs.lowerPanel = &Node(s, "LowerPanel", &canvas, 0, kPanelY, 716, kPanelH);
    Sliced(*refs.lowerPanel, "ui/panel");

    // The list views' parent: the panel tabs place a view at (0, -390) here, under the tab row.
    refs.ListRoot = &Node(s, "ListRoot", refs.lowerPanel, 0, -kListViewY - kTabRowH / 2, 716, kPanelH);
    refs.ListView = &ListView(s, refs, "scrollview_A");
    GameObject& content = *refs.ListView->GetComponent<engine::ScrollRect>()->content;

    // Building list: 20 bars of three rows, levels 1 to 60 bar by bar.
    auto names = values.NonEmptyStrList("ItemButton.itemName");
    const auto shownNames = values.StrList("ItemButton.itemName_ko");
    refs.Root_A = &Node(s, "Root_A", &content, 0, 0, kViewW, kViewH);
    for (int k = 0; k < 20; ++k) {
        GameObject& bar = Node(s, "Bar_" + std::to_string(k), refs.Root_A, 0,
                               RowY(4 + static_cast<float>(k) * kBarPitch, kRowH), kViewW, kRowH);
        for (int c = 0; c < 3; ++c) {
            int level = 3 * k + c + 1;
            std::string name = level <= static_cast<int>(names.size())
                                   ? names[static_cast<std::size_t>(level - 1)]
                                   : "Building " + std::to_string(level);
            BuildItemRow(s, bar, level, static_cast<float>(c - 1) * (kRowW + kRowGap), name, refs.itemRows);
            if (Korean() && level <= static_cast<int>(shownNames.size()))
                refs.itemRows.back()->GetComponent<ItemButton>()->shownName =
                    shownNames[static_cast<std::size_t>(level - 1)];
        }
    }
    refs.ListView->GetComponent<engine::ScrollRect>()->contentHeight = 8 + 20 * kBarPitch;

    // Upgrades and the shop are filled by the shop's builder.
    ListView(s, refs, "scrollview_B");
    ListView(s, refs, "scrollview_C");

    // Special list: the bought count and the ten landmarks.
    GameObject& specialView = ListView(s, refs, "scrollview_D");
    GameObject& specialContent = *specialView.GetComponent<engine::ScrollRect>()->content;
    float top = 6;
    refs.ExitSpecialSlider = &Node(s, "ExitSpecialSlider", &specialContent, 0, RowY(top, 40), kViewW, 40);
    auto* slider = refs.ExitSpecialSlider->AddComponent<engine::Slider>();
    slider->interactable = false;
    Picture(Node(s, "SliderTrack", refs.ExitSpecialSlider, -60, 0, 440, 24), "ui/bar_bg")->raycastTarget =
        false;
    slider->fillImage =
        Picture(Node(s, "SliderFill", refs.ExitSpecialSlider, -60, 0, 436, 20), "ui/bar_fill");
    slider->fillImage->type = Image::Type::Filled;
    slider->fillImage->raycastTarget = false;
    auto* progress = refs.ExitSpecialSlider->AddComponent<ExitSpecialSlider>();
    progress->slider = slider;
    progress->countText = Caption(s, "countText", refs.ExitSpecialSlider, 250, 0, 130, 34, "0/10", 26,
                                  Align::Center, kInk, true, false);
    top += 48;
    GameObject& specials = Node(s, "Root_D", &specialContent, 0, 0, kViewW, kViewH);
    for (int k = 0; k < 10; ++k)
        BuildSpecialRow(s, specials, k, top + static_cast<float>(k) * kSpecialPitch, values,
                        refs.specialRows);
    top += 10 * kSpecialPitch;
    specialView.GetComponent<engine::ScrollRect>()->contentHeight = top + 4;
}

// The floating reward text: a copy of this template rises from where it was made and removes itself.
void RegisterPopupText(float clipLength) {
    // Only stores a builder function under the template's name; no text object exists until a copy
    // is made. The clip length is captured by value because the function runs after this call has
    // returned.
    engine::Resources::RegisterPrefab(
        FloatingTextController::kTemplate, [clipLength](Scene& s, GameObject* parent) -> GameObject& {
            GameObject& root = Node(s, FloatingTextController::kTemplate, parent, 0, 0, 260, 60);
            auto* floating = root.AddComponent<FloatingText>();
            // The moving part is a child, so the root stays where the copy was placed while text
            // and icons rise together.
            GameObject& rise = Node(s, "PopupText", &root, 0, 0, 260, 60);
            floating->animator = Anim(rise, "FloatUp", clipLength, engine::Animator::Motion::FloatUp, false);
            auto* text = Label(rise, "", 34, Align::Left, Color::Rgb(0xfff27a), true, true);
            text->raycastTarget = false;
            // Text starts right of the icon slot.
            rise.transform().size.x = 260;
            // Both arrays and the component's list share one order: 0 diamond, 1 star, 2 fever.
            // Keep them in step when adding an icon.
            const char* icons[3] = {"ui/icon_diamond", "ui/icon_star", "ui/icon_fever"};
            const char* iconNames[3] = {"Icon_Dia", "Icon_Star", "Icon_Fever"};
            for (int i = 0; i < 3; ++i) {
                // An icon ends at -156 + 22 = -134 and the text box begins at -130, which leaves 4
                // between them. All three use the same slot, so they start hidden.
                GameObject& icon = Node(s, iconNames[i], &rise, -156, 0, 44, 44);
                Picture(icon, icons[i])->raycastTarget = false;
                icon.SetActive(false);
                floating->iconList.push_back(&icon);
            }
            return root;
        });
}

} // namespace

void BuildHud(Scene& scene, const SceneValues& values, HudRefs& refs) {
    DataController* data = scene.FindObjectOfType<DataController>(true);
    if (!data) {
        engine::log::Error("the HUD needs the store; build DataController first");
        return;
    }

    refs.canvas = &Node(scene, "Canvas", nullptr, 0, 0, engine::Canvas::kWidth, engine::Canvas::kHeight);
    refs.canvas->AddComponent<engine::Canvas>();

    BuildTopHud(scene, *refs.canvas, refs);
    BuildFever(scene, *refs.canvas, refs);
    BuildControls(scene, *refs.canvas, refs, values);
    BuildLowerPanel(scene, *refs.canvas, refs, values);
    BuildWarnings(scene, *refs.canvas, refs);

    // Floating texts get their own canvas above everything else.
    refs.canvasText = &Node(scene, FloatingTextController::kCanvas, nullptr, 0, 0, engine::Canvas::kWidth,
                            engine::Canvas::kHeight);
    refs.canvasText->AddComponent<engine::Canvas>()->sortingOrder = 10;
    RegisterPopupText(static_cast<float>(values.Positive("FloatingText.clipLength", 1.0)));

    GameObject& managers = Node(scene, "UIManager", refs.canvas, 0, 0, 0, 0);
    auto* ui = managers.AddComponent<UIManager>();
    ui->goldDisplayer = refs.goldDisplayer->GetComponent<Text>();
    ui->goldPerSecDisplayer = refs.goldPerSecDisplayer->GetComponent<Text>();
    ui->Sp_goldPerSecDisplayer = refs.Sp_goldPerSecDisplayer->GetComponent<Text>();
    ui->TreeCountDisplayer = refs.TreeCountDisplayer->GetComponent<Text>();
    ui->FeverTimerText = refs.FeverTimerText->GetComponent<Text>();
    ui->DiaDisplayer = refs.DiaDisplayer->GetComponent<Text>();
    ui->TicketDisplayer = refs.TicketDisplayer->GetComponent<Text>();

    auto* popups = managers.AddComponent<FloatingTextController>();
    popups->Target = refs.ClickButton;
    // Each tap shows what it earned.
    refs.ClickButton->GetComponent<engine::Button>()->AddListener(
        [popups] { popups->Btn_PopupText_Star(DataController::Instance().goldPerClick().ToString()); });

    // The building table hands its incomes to these rows when it starts.
    BuildingTableLoad* table = scene.FindObjectOfType<BuildingTableLoad>(true);
    if (!table) {
        table = scene.CreateObject("BuildingTableLoad").AddComponent<BuildingTableLoad>();
        table->tableLength = values.Int("BuildingTableLoad.tableLength", table->tableLength);
    }
    data->buildingTableLoad = table;
    data->Root_A = refs.Root_A;
    data->specialButtons.clear();
    for (GameObject* row : refs.specialRows)
        data->specialButtons.push_back(row->GetComponent<SpecialButton>());
    data->HighTreeText = refs.HighTreeText->GetComponent<Text>();
    data->SpecialTreeCountText = refs.SpecialTreeCountText->GetComponent<Text>();
    data->downCoolSliderObj = refs.DownCooltimer;
}

} // namespace scenes
