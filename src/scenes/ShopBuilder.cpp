#include "scenes/ShopBuilder.h"

#include "board/DragAndDrop.h"
#include "board/LoadForest_Ctrl.h"
#include "board/TapButtonCtrl.h"
#include "board/TileSavePosition.h"
#include "board/TreeLvupBtnCtrl.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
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
#include "shell/LocalText.h"
#include "shop/GoldbuyButton.h"
#include "shop/MyLevelCtrl.h"
#include "shop/RandomCaseCtrl.h"
#include "shop/RandomTableLoad.h"
#include "shop/UpgradeButton.h"
#include "state/DataController.h"

#include <string>
#include <vector>

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Scene;
using engine::Text;

constexpr float kListW = 690;
constexpr float kViewTop = 126; // half the list view's height: rows are placed from its top
constexpr float kShopRowH = 112, kShopRowPitch = 120;
constexpr float kBuyX = 246, kBuyW = 170, kBuyH = 72;
const Color kPurple = Color::Rgb(0x8a5ad8), kPurpleLip = Color::Rgb(0x5a3098);

float RowTop(int k) {
    return kViewTop - 6 - kShopRowH / 2 - static_cast<float>(k) * kShopRowPitch;
}

// --- the tab row ---

// Shows its "Chosen" child while the tab's animator plays the chosen clip.
class TabLook final : public engine::Component {
public:
    engine::Animator* animator = nullptr;
    GameObject* chosen = nullptr;

protected:
    void Update() override {
        if (!animator || !chosen) return;
        const auto* clip = animator->current();
        bool on = clip && clip->name == "Chosen";
        if (chosen->activeSelf() != on) chosen->SetActive(on);
    }
};

void BuildTabs(Scene& s, HudRefs& refs, TapButtonCtrl& tabs, Language_Ctrl* lang) {
    static constexpr const char* kNames[4] = {"Tap_A_Btn", "Tap_B_Btn", "Tap_C_Btn", "Tap_D_Btn"};
    static constexpr const char* kLabels[4] = {"Building List", "Upgrade", "Shop", "Special List"};
    GameObject& row = Node(s, "TabRow", refs.lowerPanel, 0, 132, 700, 44);
    engine::Animator* anims[4] = {};
    Text* labels[4] = {};
    for (int k = 0; k < 4; ++k) {
        float x = -262.5f + 175.0f * static_cast<float>(k);
        GameObject& tab = Node(s, kNames[k], &row, x, 0, 168, 42);
        Box(tab, Color::Rgb(0xb08a5a), 14);
        GameObject& chosen = Node(s, "Chosen", &tab, 0, 0, 168, 42);
        Box(chosen, Color::Rgb(0xff9f1c), 14)->raycastTarget = false;
        chosen.SetActive(false);
        labels[k] = Caption(s, "ListTap_" + std::to_string(k), &tab, 0, 0, 160, 36, kLabels[k], 22);
        labels[k]->raycastTarget = false;
        auto* a = tab.AddComponent<engine::Animator>();
        a->clips.push_back({"Idle", 0.2f, false, engine::Animator::Motion::None});
        a->clips.push_back({"Chosen", 0.3f, false, engine::Animator::Motion::Pop});
        a->triggers = {{TapButtonCtrl::kPlayTrigger, "Chosen"}, {TapButtonCtrl::kExitTrigger, "Idle"}};
        anims[k] = a;
        auto* look = tab.AddComponent<TabLook>();
        look->animator = a;
        look->chosen = &chosen;
    }
    Press(*row.GetChild(0), [&tabs] { tabs.Tap_A_Btn(); });
    Press(*row.GetChild(1), [&tabs] { tabs.Tap_B_Btn(); });
    Press(*row.GetChild(2), [&tabs] { tabs.Tap_C_Btn(); });
    Press(*row.GetChild(3), [&tabs] { tabs.Tap_D_Btn(); });
    tabs.animTap_A = anims[0];
    tabs.animTap_B = anims[1];
    tabs.animTap_C = anims[2];
    tabs.animTap_D = anims[3];
    if (lang) {
        lang->ListTap_0 = labels[0];
        lang->ListTap_1 = labels[1];
        lang->ListTap_2 = labels[2];
        lang->ListTap_3 = labels[3];
    }
}

// A buy button of a row: a price with its currency icon on a green face.
GameObject& BuyButton(Scene& s, GameObject& row, const std::string& name, const char* icon, Text*& price) {
    GameObject& buy = FaceButton(s, name, &row, kBuyX, 2, kBuyW, kBuyH, kGreen, kGreenLip);
    // Icon and price belong to the row (drawn over the button), where "Row/upgradeBuy" finds them.
    Picture(Node(s, "CostIcon", &row, kBuyX - 56, 2, 36, 36), icon)->raycastTarget = false;
    price = Caption(s, "Price", &row, kBuyX + 16, 2, 120, 40, "0", 28);
    price->raycastTarget = false;
    return buy;
}

// Covers a buy button that cannot be paid, so a press on it buys nothing.
GameObject& Cover(Scene& s, GameObject& row, const std::string& name) {
    GameObject& lock = Node(s, name, &row, kBuyX, -4, kBuyW + 4, kBuyH + 10);
    Box(lock, Color::Rgb(0x2a1d2b, 0.55f), 18);
    Picture(Node(s, "LockIcon", &lock, -66, 24, 30, 30), "ui/lock")->raycastTarget = false;
    return lock;
}

// --- the upgrade list ---

void BuildUpgradeList(Scene& s, const SceneValues& values, HudRefs& refs, GameObject& view) {
    GameObject& content = *view.GetComponent<engine::ScrollRect>()->content;
    refs.Root_B = &Node(s, "Root_B", &content, 0, 0, kListW, 2 * kViewTop);
    auto names = values.StrList("UpgradeButton.upgradeName");
    auto costs = values.IntList("UpgradeButton.startCurrentCost");
    auto bonuses = values.IntList("UpgradeButton.startgoldByUpgrade");
    auto maxlevels = values.IntList("UpgradeButton.maxlevel");
    static constexpr const char* kIcons[6] = {"Tree/Tree_5",  "ui/generator",  "ui/ring",
                                              "ui/icon_auto", "ui/icon_fever", "ui/icon_auto"};
    auto at = [](const std::vector<long long>& v, int k, long long def) {
        return k < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(k)] : def;
    };
    for (int k = 0; k < UpgradeButton::kUpgradeCount; ++k) {
        GameObject& row =
            Node(s, "UpgradeButton_" + std::to_string(k), refs.Root_B, 0, RowTop(k), kListW - 10, kShopRowH);
        Sliced(row, "ui/panel");
        GameObject& holder = Node(s, "Upgrade", &row, 0, 0, kListW - 10, kShopRowH);
        auto* upgrade = holder.AddComponent<UpgradeButton>();
        upgrade->upgradeNumber = k;
        upgrade->upgradeName = k < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(k)]
                                                                  : "Upgrade_" + std::to_string(k);
        upgrade->startCurrentCost = static_cast<int>(at(costs, k, 100));
        upgrade->startgoldByUpgrade = static_cast<int>(at(bonuses, k, 1));
        upgrade->maxlevel = static_cast<int>(at(maxlevels, k, 10));
        upgrade->currentCost = upgrade->startCurrentCost;
        upgrade->goldByUpgrade = upgrade->startgoldByUpgrade;
        upgrade->titleString = UpgradeButton::kTitles[static_cast<std::size_t>(k)].english;

        Picture(Node(s, "UpgradeIcon", &holder, -290, 0, 72, 72), kIcons[k])->preserveAspect = true;
        upgrade->upgradeDisplayer =
            Caption(s, "upgradeDisplayer", &holder, -40, 0, 400, 80, "", 21, Align::Left, kInk, true, false);
        GameObject& buy = BuyButton(s, holder, "PurchaseUpgrade", "ui/icon_gold", upgrade->upgradeBuy);
        upgrade->upgradeBuy->gameObject().name = "upgradeBuy";
        Press(buy, [upgrade] { upgrade->PurchaseUpgrade(); });
        upgrade->UpgradeLock = &Cover(s, holder, "UpgradeLock");
    }
    view.GetComponent<engine::ScrollRect>()->contentHeight =
        12 + UpgradeButton::kUpgradeCount * kShopRowPitch;
}

// --- the shop list: the gold-buy offer and the random box ---

GoldbuyButton* BuildShopList(Scene& s, GameObject& view, RandomCaseCtrl& box, DataController& data) {
    GameObject& content = *view.GetComponent<engine::ScrollRect>()->content;

    GameObject& boxRow = Node(s, "RandomCaseRow", &content, 0, RowTop(0), kListW - 10, kShopRowH);
    Sliced(boxRow, "ui/panel");
    Picture(Node(s, "BoxIcon", &boxRow, -290, 0, 84, 84), "ui/random_box");
    box.ShopTitleText_2 =
        Caption(s, "ShopTitleText_2", &boxRow, -82, 0, 304, 80, "", 23, Align::Left, kInk, true, false);
    Text* price = nullptr;
    GameObject& open = BuyButton(s, boxRow, "RandomCasePanel_DiaUse", "ui/icon_diamond", price);
    price->gameObject().name = "diaText_3";
    box.diaText_3 = price;
    RandomCaseCtrl* boxPtr = &box;
    Press(open, [boxPtr] { boxPtr->RandomCasePanel_DiaUse(); });

    GameObject& row = Node(s, "GoldbuyButton", &content, 0, RowTop(2), kListW - 10, kShopRowH);
    Sliced(row, "ui/panel");
    auto* offer = row.AddComponent<GoldbuyButton>();
    offer->buildingicon = Picture(Node(s, "buildingicon", &row, -290, 0, 80, 80), "Tree/Tree_2");
    offer->upgradeDisplayer =
        Caption(s, "upgradeDisplayer", &row, -50, 0, 380, 80, "", 23, Align::Left, kInk, true, false);
    GameObject& buy = BuyButton(s, row, "PurchaseUpgrade", "ui/icon_gold", offer->upgradeBuy);
    offer->upgradeBuy->gameObject().name = "upgradeBuy";
    Press(buy, [offer] { offer->PurchaseUpgrade(); });
    offer->UpgradeLock = &Cover(s, row, "UpgradeLock");
    offer->tileSavePosition = data.tileSavePosition;
    // Hidden until the highest level reaches the offer's first level.
    row.SetActive(data.TreeLevelInt() >= GoldbuyButton::kFirstLevel);

    view.GetComponent<engine::ScrollRect>()->contentHeight = 12 + 3 * kShopRowPitch;
    return offer;
}

// --- the random box panel ---

void BuildRandomCasePanel(Scene& s, GameObject& canvas, RandomCaseCtrl& box, Language_Ctrl* lang,
                          const SceneValues& values) {
    GameObject& panel = Modal(s, "RandomCasePanel", canvas);
    GameObject& window = Window(s, "RandomCaseWindow", &panel, 40, 560, 640);
    box.RandomCasePanel = &panel;

    Local(s, "RandomCaseTitle", &window, 0, 270, 500, 48, "랜덤 건물 상자", "Random Building Box", 34,
          Align::Center, kInk, false);
    box.TitleRangText = Caption(s, "TitleRangText", &window, 0, 222, 400, 36, "Lv.1 ~ Lv.1", 28);

    // A street behind the box, one of several looks each time the panel opens.
    GameObject& street = Node(s, "LoadForest", &window, 0, 20, 520, 120);
    auto* forest = street.AddComponent<LoadForest_Ctrl>();
    int count = values.Int("LoadForest_Ctrl.count", LoadForest_Ctrl::kChoices);
    int first = values.Int("LoadForest_Ctrl.firstLevel", 1);
    for (int k = 0; k < count; ++k) {
        GameObject& scene = Node(s, "TF_" + std::to_string(k), &street, 0, 0, 520, 120);
        for (int j = 0; j < 3; ++j) {
            int level = first + (k + j * 5) % 12;
            engine::Vec2 size = BuildingPictureSize(level, 96);
            Image* img = Picture(Node(s, "House_" + std::to_string(j), &scene,
                                      -200.0f + 200.0f * static_cast<float>(j), -8, size.x, size.y),
                                 "Tree/Tree_" + std::to_string(level), Color::Rgb(0xffffff, 0.45f));
            img->raycastTarget = false;
        }
        scene.SetActive(false);
        forest->TFList.push_back(&scene);
    }

    box.BaseTree = &Node(s, "BaseTree", &window, 0, 40, 220, 220);
    Picture(*box.BaseTree, "ui/random_box")->raycastTarget = false;
    Anim(*box.BaseTree, "Shake", 0.25f, engine::Animator::Motion::Shake, true)->SetEnabled(false);

    box.TreeAniRoot = &Node(s, "TreeAniRoot", &window, 0, 40, 260, 260);
    Anim(*box.TreeAniRoot, "Pop", 0.4f, engine::Animator::Motion::Pop, false);
    box.TreeImage = Picture(Node(s, "TreeImage", box.TreeAniRoot, 0, 10, 200, 200), "Tree/Tree_1");
    box.TreeImage->raycastTarget = false;
    box.plantLvText = Caption(s, "plantLvText", box.TreeAniRoot, 0, -118, 240, 40, "Lv,1", 32);
    box.TreeAniRoot->SetActive(false);

    GameObject& push = HeldButton(s, "PushBtn", &window, 0, -180, 260, 84, kPurple, kPurpleLip);
    Local(s, "PushText", &push, 0, 0, 240, 44, "상자 열기", "Open", 32)->raycastTarget = false;
    box.pushbtn = Press(push, [&box] { box.PushBtn(); });

    box.plantbtn = &HeldButton(s, "PlantBtn", &window, 0, -180, 260, 84, kGreen, kGreenLip);
    Text* ok = Caption(s, "PlantText", box.plantbtn, 0, 0, 240, 44, "OK", 32);
    ok->raycastTarget = false;
    Press(*box.plantbtn, [&box] { box.PlantBtn(); });
    box.plantbtn->SetActive(false);

    GameObject& back = CloseButton(s, "RandomCasePanel_Close", &window, 236, 270);
    box.backbtn = Press(back, [&box] { box.RandomCasePanel_Close(); });

    box.warningbar = &Node(s, "warningbar", &window, 0, -262, 500, 44);
    Box(*box.warningbar, Color::Rgb(0x1e1520, 0.84f), 22);
    Text* full = Local(s, "warningbarText", box.warningbar, 0, 0, 480, 40, "건물을 놓을 자리가 없습니다.",
                       "No free tile for the building.", 24);
    full->raycastTarget = false;
    box.warningbar->SetActive(false);
    box.warningbarTicket = nullptr;

    if (lang) lang->RandomText = {nullptr, ok, nullptr};
    if (GM* gm = s.FindObjectOfType<GM>(true)) gm->RandomCaseBackButton = box.backbtn;
    panel.SetActive(false);
}

// --- the new-level popup ---

void BuildLevelPopup(Scene& s, GameObject& canvas, DataController& data) {
    GameObject& root = Node(s, "popupAni", &canvas, 0, 0, 0, 0);
    GameObject& popup = Modal(s, "LvPopup", root, ModalPanel::Reward);
    GameObject& window = Window(s, "LvPopupWindow", &popup, 60, 500, 560);
    Local(s, "LvPopupTitle", &window, 0, 226, 440, 52, "새로운 건물!", "New Building!", 40, Align::Center,
          Color::Rgb(0xff9f1c));
    data.popupTreeImage = Picture(Node(s, "popupTreeImage", &window, 0, 70, 150, 150), "Tree/Tree_2");
    data.popupTreeImage->raycastTarget = false;
    Anim(data.popupTreeImage->gameObject(), "Pop", 0.5f, engine::Animator::Motion::Pop, false);
    data.popupTreeNameText =
        Caption(s, "popupTreeNameText", &window, 0, -30, 440, 44, "", 32, Align::Center, kInk, true, false);
    data.popupTreeLvText = Caption(s, "popupTreeLvText", &window, 0, -66, 440, 32, "Building Level 2", 22,
                                   Align::Center, kIncomeInk, true, false);
    Picture(Node(s, "DiaIcon", &window, -84, -110, 56, 56), "ui/icon_diamond")->raycastTarget = false;
    data.popupDiaText =
        Caption(s, "popupDiaText", &window, 30, -110, 140, 50, "+ 0", 38, Align::Left, kDiaText);
    GameObject& close = FaceButton(s, "OnClick_LvpopupClose", &window, 0, -210, 240, 80, kGreen, kGreenLip);
    Local(s, "LvPopupOk", &close, 0, 0, 220, 44, "받기", "Get", 32)->raycastTarget = false;
    DataController* store = &data;
    Press(close, [store] { store->OnClick_LvpopupClose(); });
    popup.SetActive(false);
    data.popupAni = &root;
}

// --- the star level bar ---

void BuildStarBar(Scene& s, GameObject& canvas, GameObject& popups, const SceneValues& values) {
    GameObject& bar = Node(s, "MyLevelCtrl", &canvas, -10, 428, 260, 40);
    Box(bar, kPill, 20);
    auto* star = bar.AddComponent<MyLevelCtrl>();
    star->level = values.Int("MyLevelCtrl.level", 1);
    star->current = values.Int("MyLevelCtrl.current", 0);
    star->max = std::max(1, values.Int("MyLevelCtrl.max", 3));
    star->storeAddress = values.Str("MyLevelCtrl.storeAddress", "");
    Picture(Node(s, "StarIcon", &bar, -110, 0, 36, 36), "ui/icon_star")->raycastTarget = false;
    star->levelText = Caption(s, "levelText", &bar, -64, 0, 56, 24, "Lv 1", 18);
    GameObject& sliderObj = Node(s, "slider", &bar, 44, -9, 150, 10);
    auto* slider = sliderObj.AddComponent<engine::Slider>();
    slider->interactable = false;
    Picture(Node(s, "SliderTrack", &sliderObj, 0, 0, 150, 10), "ui/bar_bg")->raycastTarget = false;
    slider->fillImage = Picture(Node(s, "SliderFill", &sliderObj, 0, 0, 146, 6), "ui/bar_fill");
    slider->fillImage->type = Image::Type::Filled;
    slider->fillImage->raycastTarget = false;
    star->slider = slider;
    star->currentText = Caption(s, "currentText", &bar, 44, 8, 150, 20, "0/3", 16);

    // The level-up popup: child 1 is its content.
    GameObject& panel = Node(s, "TLvUpPanel", &popups, 0, 0, engine::Canvas::kWidth, engine::Canvas::kHeight);
    Box(Node(s, "Dim", &panel, 0, 0, engine::Canvas::kWidth, engine::Canvas::kHeight), kDim, 0);
    GameObject& content = Window(s, "Content", &panel, 60, 480, 360);
    Picture(Node(s, "Star", &content, 0, 90, 110, 110), "ui/icon_star")->raycastTarget = false;
    star->popupLvText =
        Caption(s, "popupLvText", &content, 0, -20, 440, 48, "", 32, Align::Center, kInk, true, false);
    GameObject& ok = FaceButton(s, "LvUpReward_OkBtn", &content, 0, -112, 220, 76, kGreen, kGreenLip);
    Local(s, "OkText", &ok, 0, 0, 200, 44, "확인", "OK", 32)->raycastTarget = false;
    Press(ok, [star] { star->LvUpReward_OkBtn(); });
    OwnScreen(panel, ModalPanel::Reward);
    panel.SetActive(false);
    star->TLvUpPanel = &panel;

    // Share and review prompts.
    GameObject& prompts = Modal(s, "ShareReviewPanel", popups);
    struct Prompt {
        const char* name;
        const char* korean;
        const char* english;
    };
    const Prompt kPrompts[2] = {
        {"SharePrompt", "친구에게 시티룸을 소개할까요?", "Share Cityloom with a friend?"},
        {"ReviewPrompt", "재밌게 플레이하고 있다면 \n리뷰를 남겨 주시겠어요?",
         "Enjoying the game? \nWould you leave a review?"}};
    for (int k = 0; k < 2; ++k) {
        GameObject& w = Window(s, kPrompts[k].name, &prompts, 60, 520, 320);
        Local(s, "PromptText", &w, 0, 50, 470, 120, kPrompts[k].korean, kPrompts[k].english, 28,
              Align::Center, kInk, false);
        GameObject& yes =
            FaceButton(s, k == 0 ? "Share_Yes" : "Review_Yes", &w, -110, -90, 190, 72, kGreen, kGreenLip);
        Local(s, "YesText", &yes, 0, 0, 180, 40, "네", "Yes", 30)->raycastTarget = false;
        if (k == 0)
            Press(yes, [star] { star->Share_Yes(); });
        else
            Press(yes, [star] { star->Review_Yes(); });
        GameObject& no = FaceButton(s, "ShareReview_No", &w, 110, -90, 190, 72, kRed, kRedLip);
        Local(s, "NoText", &no, 0, 0, 180, 40, "아니요", "No", 30)->raycastTarget = false;
        Press(no, [star] { star->ShareReview_No(); });
        w.SetActive(false);
    }
    prompts.SetActive(false);
    star->ShareReviewPanel = &prompts;
}

// --- the level-up item ---

// The item is sold in the shop list; its prompt and cancel button float over the board while
// the player chooses.
TreeLvupBtnCtrl* BuildLevelUpItem(Scene& s, GameObject& canvas, GameObject& popups, GameObject& shopView) {
    GameObject& ctrlObj = Node(s, "TreeLvupBtnCtrl", &canvas, 0, 0, 0, 0);
    auto* item = ctrlObj.AddComponent<TreeLvupBtnCtrl>();

    GameObject& content = *shopView.GetComponent<engine::ScrollRect>()->content;
    GameObject& row = Node(s, "TreeLvupRow", &content, 0, RowTop(1), kListW - 10, kShopRowH);
    Sliced(row, "ui/panel");
    Picture(Node(s, "LvupIcon", &row, -290, 0, 72, 72), "Tree/Tree_3")->raycastTarget = false;
    Caption(s, "LvupArrow", &row, -256, 28, 30, 30, "▲", 28, Align::Center, Color::Rgb(0x3fbf2a))
        ->raycastTarget = false;
    Local(s, "LvupTitle", &row, -50, 0, 380, 80, "건물 하나 레벨업", "Level up one building", 23, Align::Left,
          kInk, false);
    Text* price = nullptr;
    GameObject& button = BuyButton(s, row, "BtnChoice", "ui/icon_diamond", price);
    price->gameObject().name = "LvupPrice";
    item->priceText = price;
    Press(button, [item] { item->BtnChoice(); });

    item->Choicetext = Local(s, "Choicetext", &canvas, 0, 388, 380, 40, "레벨업할 건물을 고르세요",
                             "Choose a building to level up", 26, Align::Center, Color::Rgb(0x7cff6a));
    item->Choicetext->raycastTarget = false;
    Anim(item->Choicetext->gameObject(), "Pulse", 0.8f, engine::Animator::Motion::Pulse, true);
    item->Choicetext->gameObject().SetActive(false);
    item->CancelBtn = &HeldButton(s, "CancelBtn", &canvas, 0, 336, 160, 52, kRed, kRedLip);
    Local(s, "CancelText", item->CancelBtn, 0, 0, 96, 36, "취소", "Cancel", 22)->raycastTarget = false;
    Press(*item->CancelBtn, [item] { item->TreeLvupPanel_No(); });
    item->CancelBtn->SetActive(false);

    if (GM* gm = s.FindObjectOfType<GM>(true))
        gm->modeCancels.push_back(item->CancelBtn->GetComponent<engine::Button>());

    GameObject& panel = Modal(s, "TreeLvupPanel", popups);
    panel.GetComponent<ModalPanel>()->onBack = [item] { item->TreeLvupPanel_No(); };
    GameObject& window = Window(s, "TreeLvupWindow", &panel, 60, 480, 500);
    Local(s, "TreeLvupTitle", &window, 0, 196, 420, 48, "건물 레벨업", "Building Level Up", 34, Align::Center,
          kInk, false);
    item->TreePanelImage = &Node(s, "TreePanelImage", &window, 0, 50, 150, 150);
    Picture(*item->TreePanelImage, "Tree/Tree_1")->preserveAspect = true;
    item->targetLvtext =
        Caption(s, "targetLvtext", &window, 0, -60, 300, 44, "Lv.1", 34, Align::Center, kInk, true, false);
    GameObject& yes = FaceButton(s, "TreeLvupPanel_Yes", &window, -106, -170, 190, 76, kGreen, kGreenLip);
    Local(s, "YesText", &yes, 0, 0, 180, 40, "레벨업", "Level Up", 28)->raycastTarget = false;
    Press(yes, [item] { item->TreeLvupPanel_Yes(); });
    GameObject& no = FaceButton(s, "TreeLvupPanel_No", &window, 106, -170, 190, 76, kRed, kRedLip);
    Local(s, "NoText", &no, 0, 0, 180, 40, "취소", "Cancel", 28)->raycastTarget = false;
    Press(no, [item] { item->TreeLvupPanel_No(); });
    panel.SetActive(false);
    item->TreeLvupPanel = &panel;
    return item;
}

} // namespace

void BuildShop(Scene& scene, const SceneValues& values, HudRefs& refs) {
    DataController* data = scene.FindObjectOfType<DataController>(true);
    if (!data || !refs.canvas || refs.listViews.size() != 4) return;
    Language_Ctrl* lang = scene.FindObjectOfType<Language_Ctrl>(true);
    GM* gm = scene.FindObjectOfType<GM>(true);

    GameObject& boxObj = scene.CreateObject("RandomCaseCtrl");
    auto* box = boxObj.AddComponent<RandomCaseCtrl>();
    box->randomTableLoad = scene.FindObjectOfType<RandomTableLoad>(true);
    box->tileSavePosition = data->tileSavePosition;

    BuildUpgradeList(scene, values, refs, *refs.listViews[1]);
    data->Root_B = refs.Root_B;
    GoldbuyButton* offer = BuildShopList(scene, *refs.listViews[2], *box, *data);
    data->goldbuyButton = offer;

    // The panels go on the popup layer above the HUD; the level-up item's prompt stays on the HUD.
    GameObject& popups = PopupLayer(scene);
    TreeLvupBtnCtrl* item = BuildLevelUpItem(scene, *refs.canvas, popups, *refs.listViews[2]);
    BuildStarBar(scene, *refs.canvas, popups, values);
    BuildRandomCasePanel(scene, popups, *box, lang, values);
    BuildLevelPopup(scene, popups, *data);

    GameObject& tabsObj = Node(scene, "TapButtonCtrl", refs.canvas, 0, 0, 0, 0);
    auto* tabs = tabsObj.AddComponent<TapButtonCtrl>();
    tabs->scrollview_A = refs.listViews[0];
    tabs->scrollview_B = refs.listViews[1];
    tabs->scrollview_C = refs.listViews[2];
    tabs->scrollview_D = refs.listViews[3];
    tabs->fakeRoot = &Node(scene, "fakeRoot", refs.lowerPanel, 0, 0, 0, 0);
    tabs->parentRoot = refs.ListRoot;
    tabs->treeLvipBtnCtrl = item;
    BuildTabs(scene, refs, *tabs, lang);

    if (gm) gm->tapButtonCtrl = tabs;
    if (auto* drag = scene.FindObjectOfType<DragAndDrop>(true)) drag->treeLvipBtnCtrl = item;
    if (lang) {
        lang->godbuyButton = offer;
        lang->UpgradeBtn.clear();
        for (GameObject* row : refs.Root_B->children())
            lang->UpgradeBtn.push_back(row->Find("Upgrade"));
    }
}

} // namespace scenes
