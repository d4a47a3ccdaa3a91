#include "scenes/BoxStackerScene.h"

#include "board/CameraResolution.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "minigame/AdMobBoxMini.h"
#include "minigame/Box.h"
#include "minigame/BoxGameController.h"
#include "minigame/BoxSpawner.h"
#include "minigame/DiaMiniCtrl.h"
#include "minigame/HeightScanner.h"
#include "minigame/MuteButton.h"
#include "minigame/OMSliderTimer.h"
#include "minigame/SoundController.h"
#include "scenes/RefillBuilder.h"
#include "scenes/SceneValues.h"
#include "scenes/UiKit.h"
#include "shell/Language_Ctrl.h"

#include <functional>
#include <string>

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using Align = engine::Text::Align;

const Color kShade = Color::Rgb(0x1e1520, 0.72f);

GameObject& WorldSprite(Scene& s, std::string name, GameObject* parent, std::string sprite, engine::Vec3 at,
                        engine::Vec2 size, int order) {
    GameObject& o = s.CreateObject(std::move(name), parent);
    o.transform().localPosition = at;
    auto* r = o.AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->size = size;
    r->sortingOrder = order;
    return o;
}

// Shows the small town button only while the centred one is hidden.
class OneTownButton final : public engine::Component {
public:
    void Set(GameObject* centred, GameObject* small) {
        centred_ = centred;
        small_ = small;
    }

protected:
    void Update() override {
        if (centred_ && small_ && small_->activeSelf() == centred_->activeSelf())
            small_->SetActive(!centred_->activeSelf());
    }

private:
    GameObject* centred_ = nullptr;
    GameObject* small_ = nullptr;
};

engine::Collider2D* BoxCollider(GameObject& o, engine::Vec2 size, bool trigger) {
    auto* c = o.AddComponent<engine::Collider2D>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
}

engine::AudioSource* Sound(GameObject& o, std::string clip) {
    auto* a = o.AddComponent<engine::AudioSource>();
    a->clip = std::move(clip);
    return a;
}

BoxGameController* Game() {
    return BoxGameController::instance;
}

} // namespace

void BuildBoxStacker(Scene& scene) {
    Language_Ctrl::ApplyStoredChoice();
    SceneValues values("BoxStacker");
    const auto num = [&](const std::string& path, double def) {
        return static_cast<float>(values.Float(path, def));
    };

    auto& sound = scene.CreateObject("Sound Controller");
    auto* sounds = sound.AddComponent<SoundController>();
    sounds->startGameSound = Sound(sound, "mg_start");
    sounds->gameOverSound = Sound(sound, "mg_gameover");
    sounds->boxSpawnSound = Sound(sound, "mg_drop");
    sounds->boxCollideSound = Sound(sound, "mg_land");
    sounds->extraLifeSound = Sound(sound, "mg_extralife");

    auto& cameraObj = scene.CreateObject("Main Camera");
    cameraObj.tag = "MainCamera";
    cameraObj.transform().localPosition = {0, 0, -100};
    auto* camera = cameraObj.AddComponent<engine::Camera>();
    camera->orthographicSize = num("Camera.orthographicSize", 8.0);
    cameraObj.AddComponent<CameraResolution>();

    // The sky covers more than the view so its edges never show while it scrolls with the camera.
    GameObject& background =
        WorldSprite(scene, "Background", nullptr, "ui/bg_sky", {0, 0, 0}, {10, 18}, -100);

    const engine::Vec2 boxSize{num("Box.width", 1.6), num("Box.height", 0.8)};
    const float density = num("Box.density", 1.0), friction = num("Box.friction", 0.7);

    GameObject& platform =
        WorldSprite(scene, "Platform", nullptr, "ui/platform", {0, num("Platform.y", -5.0), 0},
                    {num("Platform.width", 3.6), num("Platform.height", 0.8)}, 0);
    BoxCollider(platform, platform.GetComponent<engine::SpriteRenderer>()->size, false);

    // Out of bounds: far below the platform and beside the tower, out of sight.
    for (auto [name, x, y, w, h] : {std::tuple{"OutOfBounds_Below", 0.0f, -12.0f, 80.0f, 2.0f},
                                    std::tuple{"OutOfBounds_Left", -7.0f, 190.0f, 2.0f, 400.0f},
                                    std::tuple{"OutOfBounds_Right", 7.0f, 190.0f, 2.0f, 400.0f}}) {
        GameObject& zone = scene.CreateObject(name);
        zone.tag = "OutOfBounds";
        zone.transform().localPosition = {x, y, 0};
        BoxCollider(zone, {w, h}, true);
    }

    auto& controllerObj = scene.CreateObject("BoxGame Controller");
    auto* game = controllerObj.AddComponent<BoxGameController>();
    game->boxAmount = values.Int("BoxGameController.boxAmount", 80);
    game->speed = num("BoxGameController.speed", 5.0);
    game->background = &background;
    game->mainCamera = &cameraObj;
    game->soundController = &sound;
    game->boxObject = [boxSize, density, friction](Scene& s, GameObject* parent) -> GameObject& {
        GameObject& box = WorldSprite(s, "Box", parent, "ui/box", {0, 0, 0}, boxSize, 1);
        box.tag = "Box";
        BoxCollider(box, boxSize, false);
        auto* body = box.AddComponent<engine::Rigidbody2D>();
        body->SetDensity(density);
        body->SetFriction(friction);
        box.AddComponent<::Box>();
        return box;
    };

    GameObject& dropper =
        WorldSprite(scene, "BoxSpawner", nullptr, "ui/box", {0, num("BoxSpawner.y", 5.0), 0}, boxSize, 2);
    auto* spawner = dropper.AddComponent<BoxSpawner>();
    spawner->cam = camera;
    spawner->box = &dropper;
    spawner->gameController = &controllerObj;
    spawner->soundController = &sound;
    game->boxSpawner = &dropper;

    GameObject& scanner = scene.CreateObject("HeightScanner");
    scanner.tag = "Scanner";
    scanner.transform().localPosition = {0, num("HeightScanner.y", 3.0), 0};
    BoxCollider(scanner, {boxSize.x * 2, 0.2f}, true);
    scanner.AddComponent<HeightScanner>()->gameController = &controllerObj;
    scanner.SetActive(false);
    game->heightScanner = &scanner;

    // --- the interface ---
    GameObject& canvas =
        Node(scene, "Canvas", nullptr, 0, 0, engine::Canvas::kWidth, engine::Canvas::kHeight);
    canvas.AddComponent<engine::Canvas>();

    // The score sits above the dropper's swing, which passes about 240 units under the top edge.
    game->PlayScoreText = Lettering(Node(scene, "PlayScoreText", &canvas, 0, 566, 400, 110), "0", 100);
    game->PlayBestText = Lettering(Node(scene, "PlayBestText", &canvas, 0, 488, 400, 44),
                                   Korean() ? "최고: 0" : "Best: 0", 32);
    game->tapToDropText = &Node(scene, "tapToDropText", &canvas, 0, -120, 600, 60);
    Lettering(*game->tapToDropText, Korean() ? "화면을 눌러 상자를 떨어뜨리세요" : "Tap to drop a box", 40);

    // The sound switch: a star while the sounds play, a padlock while they are muted.
    GameObject& mute = Node(scene, "MuteButton", &canvas, 300, 590, 72, 72);
    auto* muteButton = mute.AddComponent<MuteButton>();
    muteButton->soundOut = muteButton->soundIn = "ui/icon_star";
    muteButton->muteOut = muteButton->muteIn = "ui/lock";
    mute.AddComponent<engine::Image>()->preserveAspect = true;
    mute.AddComponent<engine::Button>()->AddListener([muteButton] { muteButton->Toggle(); });

    // The continue offer: its question, the video button, the countdown, and a way to decline.
    GameObject& offer = Window(scene, "AdsOneMorePanel", &canvas, 40, 620, 560);
    game->AdsOneMoreText_0 =
        Lettering(Node(scene, "AdsOneMoreText_0", &offer, 0, 150, 560, 140), "", 40, kInk);
    GameObject& slider = Node(scene, "OMSlider", &offer, 0, 30, 460, 36);
    Box(slider, Color::Rgb(0xd8c8a8), 18);
    GameObject& fill = Node(scene, "Fill", &slider, 0, 0, 460, 36);
    auto* fillImage = Box(fill, Color::Rgb(0xff9a2a), 18);
    fillImage->type = engine::Image::Type::Filled;
    fillImage->fillMethod = engine::Image::FillMethod::Horizontal;
    auto* sl = slider.AddComponent<engine::Slider>();
    sl->interactable = false;
    sl->fillImage = fillImage;
    sl->maxValue = OMSliderTimer::kMaxSeconds;
    sl->SetValueWithoutNotify(num("OMSliderTimer.startValue", 5.0));
    auto* countdown = offer.AddComponent<OMSliderTimer>();
    countdown->slTimer = sl;
    countdown->countText = Lettering(Node(scene, "countText", &offer, 0, -40, 200, 60), "5", 48, kInk);
    GameObject& watch =
        TextButton(scene, "AdsViewContinue", &offer, 0, -130, 360, 96, kGreen, kGreenLip, "", 30, [] {
            if (auto* g = Game()) g->AdsViewContinue();
        });
    game->AdsOneMoreText_1 = watch.Find("Label")->GetComponent<engine::Text>();
    TextButton(scene, "GameOver", &offer, 0, -225, 240, 64, engine::kit::kGrey, engine::kit::kGreyLip,
               Korean() ? "그만하기" : "No thanks", 30, [] {
                   if (auto* g = Game()) g->GameOver();
               });
    offer.SetActive(false);
    game->AdsOneMorePanel = &offer;

    // After the continue video: one button takes the reward and resumes the game.
    GameObject& reward = Window(scene, "AdsRewardPanel", &canvas, 40, 560, 360);
    Lettering(Node(scene, "AdsRewardText", &reward, 0, 70, 500, 120),
              Korean() ? "이어서 쌓으세요!" : "Keep stacking!", 44, kInk);
    TextButton(scene, "OM_AdsReward_Get", &reward, 0, -80, 300, 96, kGreen, kGreenLip, "OK", 30, [] {
        if (auto* g = Game()) {
            g->OM_AdsReward_Get();
            g->GiveExtraLife();
        }
    });
    reward.SetActive(false);
    game->AdsRewardPanel = &reward;

    // Game over: the score, the best, the doubling video, back to the board, play again.
    GameObject& over = engine::kit::Dim(scene, "gameOverCanvas", canvas, kShade);
    GameObject& card = Window(scene, "GameOverCard", &over, 40, 620, 700);
    Lettering(Node(scene, "GameOverTitle", &card, 0, 280, 560, 80), Korean() ? "게임 오버" : "GAME OVER", 56,
              kInk);
    Lettering(Node(scene, "ScoreLabel", &card, -150, 170, 240, 50), Korean() ? "점수" : "Score", 32, kInk);
    Lettering(Node(scene, "BestLabel", &card, 150, 170, 240, 50), Korean() ? "최고" : "Best", 32, kInk);
    game->CurrentScoreText =
        Lettering(Node(scene, "CurrentScoreText", &card, -150, 90, 240, 100), "0", 80, kInk);
    game->BestScoreText = Lettering(Node(scene, "BestScoreText", &card, 150, 90, 240, 100), "0", 80, kInk);
    game->NewBest = &Node(scene, "NewBest", &card, 150, 20, 180, 44);
    Box(*game->NewBest, Color::Rgb(0xff5a8a), 22);
    Lettering(Node(scene, "NewBestLabel", game->NewBest, 0, 0, 170, 40), Korean() ? "최고 기록!" : "NEW BEST",
              26);
    game->NewBest->SetActive(false);
    game->AdsBtn = &TextButton(scene, "AdsViewBtn", &card, 0, -150, 420, 96, kBlue, kBlueLip,
                               Korean() ? "광고 보고 다이아 2배" : "Video: diamonds x2", 30, [] {
                                   if (auto* g = Game()) g->AdsViewBtn();
                               });
    game->LobbyCenBtn =
        &TextButton(scene, "LobbyCenBtn", &card, 0, -150, 420, 96, engine::kit::kOrange,
                    engine::kit::kOrangeLip, Korean() ? "마을로 돌아가기" : "Back to town", 30, [] {
                        if (auto* g = Game()) g->MainGameOn();
                    });
    Lettering(Node(scene, "PayText", &card, 0, -62, 560, 44),
              Korean() ? "점수 1점마다 마을에서 다이아 1개를 받아요" : "Each point pays 1 diamond in town",
              26, kInk);
    // One way back to town at a time: the small button only beside the doubling video.
    const auto endRow =
        ButtonRow(scene, card, -270, 200, 80, 20,
                  {{"MainGameOn", Korean() ? "마을로" : "Town", engine::kit::kOrange, engine::kit::kOrangeLip,
                    [] {
                        if (auto* g = Game()) g->MainGameOn();
                    }},
                   {"REGAME", Korean() ? "다시 하기" : "Again", kGreen, kGreenLip, [] {
                        if (auto* g = Game()) g->REGAME();
                    }}});
    card.AddComponent<OneTownButton>()->Set(game->LobbyCenBtn, endRow.front());
    over.SetActive(false);
    game->gameOverCanvas = &over;

    // The back key's question during a run: leaving counts the score as the end of the game would.
    GameObject& leave = Modal(scene, "LeavePanel", canvas);
    GameObject& ask = Window(scene, "LeaveWindow", &leave, 40, 560, 380);
    Lettering(Node(scene, "LeaveText", &ask, 0, 90, 500, 120),
              Korean() ? "게임을 그만하고 마을로 갈까요?\n점수는 다이아로 받아요."
                       : "Leave the game?\nThe score still pays diamonds.",
              30, kInk);
    ButtonRow(scene, ask, -100, 236, 84, 20,
              {{"LeaveGame_Yes", Korean() ? "마을로" : "Leave", engine::kit::kOrange, engine::kit::kOrangeLip,
                [] {
                    if (auto* g = Game()) g->LeaveGame_Yes();
                }},
               {"LeaveGame_No", Korean() ? "계속하기" : "Keep playing", kGreen, kGreenLip, [] {
                    if (auto* g = Game()) g->LeaveGame_No();
                }}});
    leave.SetActive(false);
    game->LeavePanel = &leave;

    BuildDiaMiniBridge(scene, false);
    BuildMiniAdsCounter(scene, values);
}

} // namespace scenes
