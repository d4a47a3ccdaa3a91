// The mini-game bridge's object: the bridge, the mini-game's videos, the game services, and the
// loading panel with its guide that rise over the board on the way back from the mini-game.
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "minigame/AdMobBoxMini.h"
#include "minigame/DiaMiniCtrl.h"
#include "scenes/BoxStackerScene.h"
#include "scenes/SceneValues.h"
#include "scenes/UiKit.h"
#include "shell/GPGSBtn.h"
#include "shell/GPGSIds.h"
#include "shell/LoadingCooltimer.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;

// Hidden until the bridge starts or the player comes back; it never takes a press.
void BuildLoadingPanel(Scene& s, GameObject& bridge, DiaMiniCtrl& ctrl, const SceneValues& values) {
    GameObject& canvas = Node(s, "BridgeCanvas", &bridge, 0, 0, kW, kH);
    canvas.AddComponent<engine::Canvas>()->sortingOrder = 30;
    GameObject& panel = Node(s, "LoadingPanel", &canvas, 0, 0, kW, kH);
    Box(panel, Color::Rgb(0x2b6fa8), 0);
    Picture(Node(s, "LoadingSky", &panel, 0, 0, kW, kH), "ui/bg_sky", Color::Rgb(0xffffff, 0.55f));
    Picture(Node(s, "LogoEmblem", &panel, 0, 240, 300, 300), "ui/logo");
    Caption(s, "LogoTitle", &panel, 0, 30, 560, 120, Korean() ? "시티룸" : "Cityloom", 92, Align::Center,
            Color::Rgb(0xfff4dc));
    Caption(s, "LoadingText", &panel, 0, -420, 640, 90, Korean() ? "불러오는 중..." : "Loading...", 26);

    GameObject& bar = Node(s, "LoadingSlider", &panel, 0, -300, 520, 34);
    Picture(bar, "ui/bar_bg");
    auto* slider = bar.AddComponent<engine::Slider>();
    slider->interactable = false;
    slider->fillImage = Picture(Node(s, "LoadingFill", &bar, 0, 0, 512, 26), "ui/bar_fill");
    slider->fillImage->type = engine::Image::Type::Filled;
    auto* timer = bar.AddComponent<LoadingCooltimer>();
    timer->itemSlider = slider;
    timer->LoadingPanel = &panel;
    timer->coolTime = static_cast<float>(values.Positive("DiaMiniCtrl.loadingCoolTime", 0.8));
    timer->canSlider = true;
    for (auto* g : panel.GetComponentsInChildren<engine::Graphic>(true))
        g->raycastTarget = false;
    panel.SetActive(false);
    ctrl.LoadingPanel = &panel;
    ctrl.SliderObj = &bar;

    // The guide over the first return ever: where the mini-game's score went.
    GameObject& guide = Node(s, "GQLoadingPanel", &canvas, 0, 0, kW, kH);
    Box(guide, kDim, 0);
    GameObject& body = Node(s, "GQLoadingPanelWindow", &guide, 0, 20, 600, 420);
    Sliced(body, "ui/panel");
    Picture(Node(s, "GQIcon", &body, 0, 120, 96, 96), "ui/icon_diamond")->raycastTarget = false;
    Caption(s, "GQText", &body, 0, 0, 540, 130,
            Korean() ? "미니게임 점수만큼\n다이아가 지급됩니다!" : "Your tower's score is paid\nas diamonds!",
            30, Align::Center, kInk, true, false);
    GameObject& ok = FaceButton(s, "GQLoadingPanel_Close", &body, 0, -130, 200, 84, Color::Rgb(0x4fb032),
                                Color::Rgb(0x2f7a1e));
    Picture(Node(s, "Icon", &ok, 0, 2, 56, 56), "ui/check")->raycastTarget = false;
    Press(ok, [&guide] { guide.SetActive(false); });
    guide.AddComponent<ModalPanel>(); // no queue: the board's panels wait while it shows
    guide.SetActive(false);
    ctrl.GQLoadingPanel = &guide;
}

} // namespace

void BuildDiaMiniBridge(Scene& scene, bool mainPlay) {
    SceneValues values(scene.name());
    auto& bridge = scene.CreateObject("DiaMiniCtrl");
    bridge.transform().size = {kW, kH};
    auto* ctrl = bridge.AddComponent<DiaMiniCtrl>();
    ctrl->MainPlaybool = mainPlay;
    ctrl->adMobBoxMini = bridge.AddComponent<AdMobBoxMini>();
    ctrl->gPGBtn = bridge.AddComponent<GPGSBtn>();
    ctrl->gPGBtn->storeAddress = values.Str("GPGSBtn.storeAddress", "https://play.google.com");
    // Only the first bridge lives on; a later scene's copy must not change the ids it uses.
    if (!DiaMiniCtrl::instance) GPGSIds::leaderboard_rank = values.Str("GPGSIds.leaderboard_rank", "");
    BuildLoadingPanel(scene, bridge, *ctrl, values);
}

} // namespace scenes
