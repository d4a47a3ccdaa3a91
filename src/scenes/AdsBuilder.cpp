#include "scenes/AdsBuilder.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/HudRefs.h"
#include "scenes/SceneValues.h"
#include "scenes/UiKit.h"
#include "shell/ADS_Ctrl.h"
#include "shell/AdMobManager.h"
#include "shell/AdsCooltimer.h"
#include "shell/Language_Ctrl.h"
#include "shop/RandomCaseCtrl.h"

#include <functional>
#include <string>

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;

void OnClick(GameObject& o, std::function<void()> f) {
    auto* b = o.GetComponent<engine::Button>();
    if (!b) b = o.AddComponent<engine::Button>();
    b->AddListener(std::move(f));
}

// The ring that covers a video button while its cool-down runs; hidden until a reward starts it.
AdsCooltimer* CoolRing(Scene& s, std::string name, GameObject& over, float seconds) {
    const auto size = over.transform().size;
    GameObject& ring = Node(s, std::move(name), &over, 0, 0, size.x + 8, size.y + 8);
    Box(ring, Color::Rgb(0x1e1520, 0.7f), (size.x + 8) / 2);
    GameObject& fill = Node(s, "Fill", &ring, 0, 0, size.x + 8, size.y + 8);
    auto* img = Picture(fill, "ui/ring", Color::Rgb(0xffb020));
    img->type = engine::Image::Type::Filled;
    img->fillMethod = engine::Image::FillMethod::Radial360;
    img->raycastTarget = false;
    auto* cool = ring.AddComponent<AdsCooltimer>();
    cool->itemSlider = img;
    cool->updateTime = seconds;
    cool->timer = Lettering(Node(s, "timer", &ring, 0, 0, size.x, 30), "00:00", 20, Color::Rgb(0xffffff));
    ring.SetActive(false);
    return cool;
}

} // namespace

void BuildAds(Scene& scene, const SceneValues& values, HudRefs& refs) {
    GameObject& holder = scene.CreateObject("AdMobManager");
    auto* ads = holder.AddComponent<AdMobManager>();
    ads->android_video_id = values.Str("AdMobManager.android_video_id", "");
    auto* second = holder.AddComponent<ADS_Ctrl>();
    second->gameId = values.Str("ADS_Ctrl.gameId", "");
    second->adMobManager = ads;
    ads->ads_Ctrl = second;

    GameObject& canvas = *refs.canvas;
    const Color white = Color::Rgb(0xffffff);

    // The fever's video button: the ring covers it after the fever's reward.
    if (refs.AdMobVideoPlay_A) {
        OnClick(*refs.AdMobVideoPlay_A, [ads] { ads->AdMobVideoPlay_A(); });
        ads->adsCoolTimer_0 = CoolRing(scene, "AdsCooltimer_0", *refs.AdMobVideoPlay_A,
                                       static_cast<float>(values.Float("AdsCooltimer.fever", 120)));
    }

    // 20 diamonds for a video, in the top strip between the gold and the diamond counter.
    GameObject& diaButton = Node(scene, "AdMobVideoPlay_B", &canvas, 72, 598, 60, 60);
    Box(diaButton, Color::Rgb(0x2f8ae0), 30);
    Picture(Node(scene, "Icon", &diaButton, 0, 6, 36, 36), "ui/icon_diamond", white)->raycastTarget = false;
    Lettering(Node(scene, "Label", &diaButton, 0, -18, 58, 22), "+20", 18, white);
    OnClick(diaButton, [ads] { ads->AdMobVideoPlay_B(); });
    ads->adsCoolTimer_1 = CoolRing(scene, "AdsCooltimer_1", diaButton,
                                   static_cast<float>(values.Float("AdsCooltimer.diamonds", 300)));

    // The reward panel: child 0 the fever, child 1 the diamonds. The fever card's title and button
    // label are the language's texts RewardText_0 and RewardText_1, written when it starts.
    GameObject& panel = engine::kit::Dim(scene, "RewardPanel", PopupLayer(scene), Color::Rgb(0x1e1520, 0.6f));
    struct Reward {
        const char* name;
        const char* icon;
        std::string title, label;
        const char* titleName;
        const char* labelName;
        const char* ok;
        std::function<void()> confirm;
    };
    const Reward rewards[2] = {
        {"FeverReward", "ui/icon_fever", "", "", "RewardText_0", "RewardText_1",
         "AdMobVideoPlay_A_RewardPanel_Ok", [ads] { ads->AdMobVideoPlay_A_RewardPanel_Ok(); }},
        {"DiaReward", "ui/icon_diamond", Korean() ? "다이아몬드 +20" : "Diamonds +20",
         Korean() ? "받기" : "Take", "Title", "Label", "AdMobVideoPlay_B_RewardPanel_Ok",
         [ads] { ads->AdMobVideoPlay_B_RewardPanel_Ok(); }},
    };
    engine::Text* feverTexts[2] = {};
    for (const auto& r : rewards) {
        GameObject& card = Window(scene, r.name, &panel, 60, 560, 520);
        Picture(Node(scene, "Icon", &card, 0, 90, 180, 180), r.icon, white)->raycastTarget = false;
        engine::Text* title = Lettering(Node(scene, r.titleName, &card, 0, -40, 520, 60), r.title, 40, kInk);
        GameObject& ok = Node(scene, r.ok, &card, 0, -170, 280, 96);
        Box(ok, Color::Rgb(0x2fae5a), 24);
        engine::Text* label = Lettering(Node(scene, r.labelName, &ok, 0, 0, 260, 80), r.label, 36, white);
        OnClick(ok, r.confirm);
        card.SetActive(false);
        if (!feverTexts[0]) {
            feverTexts[0] = title;
            feverTexts[1] = label;
        }
    }
    if (auto* lang = scene.FindObjectOfType<Language_Ctrl>(true)) {
        lang->RewardText_0 = feverTexts[0];
        lang->RewardText_1 = feverTexts[1];
    }
    OwnScreen(panel, ModalPanel::Reward);
    panel.SetActive(false);
    ads->RewardPanel = &panel;

    // The free random box for a video, on the shop's random box row.
    if (GameObject* row = scene.FindAny("RandomCaseRow")) {
        GameObject& boxButton = Node(scene, "AdMobVideoPlay_C", row, 112, 0, 76, 76);
        Box(boxButton, Color::Rgb(0x2f8ae0), 38);
        Picture(Node(scene, "Icon", &boxButton, 0, 8, 40, 40), "ui/random_box", white)->raycastTarget = false;
        Lettering(Node(scene, "Label", &boxButton, 0, -22, 74, 22), Korean() ? "무료" : "Free", 18, white);
        OnClick(boxButton, [ads] { ads->AdMobVideoPlay_C(); });
        ads->adsCoolTimer_2 = CoolRing(scene, "AdsCooltimer_2", boxButton,
                                       static_cast<float>(values.Float("AdsCooltimer.randomBox", 600)));
    }
    if (auto* box = scene.FindObjectOfType<RandomCaseCtrl>(true)) box->adMobManager = ads;
}

} // namespace scenes
