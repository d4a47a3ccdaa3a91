// One drawn frame of a full board: 100 buildings on the 10x10 tiles and a HUD-like UI (40 texts and
// 32 images), software renderer at 720x1280. CITYLOOM_RENDER_SNAPSHOT=FILE.png also saves
// the frame, to look at.
#include "board/SizeClass.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/IsoWorld.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/platform/DrawRecording.h"
#include "engine/platform/Graphics.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

using namespace engine;

namespace {

struct Board {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("Play_01");
    std::unique_ptr<platform::Graphics> graphics;
    render::SceneRenderer renderer;
    Text* gold = nullptr;
    Image* ring = nullptr;
    GameObject* effects = nullptr;
    GameObject* badges = nullptr;

    // Base of the interface helpers: Picture and Label add their component to the object made
    // here. The position is local to the parent, so moving a panel moves what was built under it.
    GameObject& Ui(const char* name, GameObject& parent, Vec2 at, Vec2 size) {
        auto& o = scene->CreateObject(name, &parent);
        o.transform().localPosition = {at.x, at.y, 0};
        o.transform().size = size;
        return o;
    }
    // Returns the image so that the caller can set what the parameters leave out, such as the fill
    // amount.
    Image& Picture(const char* name, GameObject& parent, Vec2 at, Vec2 size, const char* sprite,
                   Image::Type type = Image::Type::Simple) {
        auto* img = Ui(name, parent, at, size).AddComponent<Image>();
        img->sprite = sprite;
        img->type = type;
        return *img;
    }
    // Returns the text for the same reason: several callers set its colour straight on the result.
    Text& Label(const char* name, GameObject& parent, Vec2 at, Vec2 size, const std::string& s, float px,
                Text::Align align = Text::Align::Center) {
        auto* t = Ui(name, parent, at, size).AddComponent<Text>();
        t->text = s;
        t->fontSize = px;
        t->alignment = align;
        return *t;
    }

    Board() {
        Screen::Set(720, 1280);
        auto& camObj = scene->CreateObject("Main Camera");
        camObj.tag = "MainCamera";
        camObj.transform().localPosition = {0, -0.65f, -100};
        auto* cam = camObj.AddComponent<Camera>();
        cam->orthographicSize = 8.5f;
        cam->backgroundColor = Color::Rgb(0x8fc9e8);
        scene->iso().origin = {0, -2.88f}; // the board's centre tile at world (0, 0)

        auto& tiles = scene->CreateObject("TileMap");
        auto& trees = scene->CreateObject("TreeCtrl");
        for (int i = 0; i < 100; ++i) {
            int x = i % 10, y = i / 10;
            auto& tile = scene->CreateObject("Tile", &tiles);
            tile.AddComponent<IsoObject>()->SetPosition({float(x), float(y), 0});
            auto& tileImage = scene->CreateObject("TileImage", &tile);
            tileImage.transform().localPosition = {0, -0.06f, 0}; // the diamond sits above the earth edge
            tileImage.AddComponent<SpriteRenderer>()->sprite = "ui/tile";

            int level = 1 + (i * 37) % 60;
            auto& tree = scene->CreateObject("Tree", &trees);
            tree.AddComponent<IsoObject>()->SetPosition({float(x), float(y), 0});
            auto& pic = scene->CreateObject("MyTreeImage", &tree);
            pic.transform().localPosition = {0, SizeClass::Of(level)->pictureHeight, 0};
            auto* sr = pic.AddComponent<SpriteRenderer>();
            sr->sprite = "Tree/Tree_" + std::to_string(level);
            sr->sortingOrder = 1;
        }

        auto& canvas = scene->CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        // Top bar: currencies.
        auto& top = Ui("TopBar", canvas, {0, 580}, {700, 110});
        Picture("TopPanel", top, {0, 0}, {700, 110}, "ui/panel", Image::Type::Sliced);
        Picture("GoldIcon", top, {-300, 20}, {56, 56}, "ui/icon_gold");
        gold = &Label("goldDisplayer", top, {-170, 20}, {200, 50}, "1.234A", 34, Text::Align::Left);
        Label("goldPerSecDisplayer", top, {-170, -25}, {220, 36}, "Total: 56.7B/s", 24, Text::Align::Left);
        Picture("DiaIcon", top, {60, 20}, {56, 56}, "ui/icon_diamond");
        Label("DiaDisplayer", top, {160, 20}, {140, 50}, "1,250", 34, Text::Align::Left);
        Picture("StarIcon", top, {60, -28}, {40, 40}, "ui/icon_star");
        Label("HighTreeText", top, {160, -28}, {140, 36}, "Lv <color=#ffd24a>37</color>", 24,
              Text::Align::Left);
        Label("TreeCountDisplayer", top, {290, 20}, {120, 40}, "88/100", 26);
        Picture("StarBarBg", top, {290, -28}, {110, 20}, "ui/bar_bg", Image::Type::Sliced);
        auto& bar = Picture("StarBar", top, {290, -28}, {110, 20}, "ui/bar_fill", Image::Type::Filled);
        bar.fillAmount = 0.6f;

        // Side buttons.
        const char* icons[] = {"ui/icon_fever", "ui/icon_auto", "ui/icon_ticket", "ui/icon_blue_item"};
        const char* names[] = {"피버", "자동 합치기", "룰렛", "아이템"};
        for (int i = 0; i < 4; ++i) {
            auto& b = Ui("SideButton", canvas, {-300, 380.0f - 130 * i}, {110, 110});
            Picture("Back", b, {0, 0}, {110, 110}, "ui/button", Image::Type::Sliced);
            Picture("Icon", b, {0, 10}, {64, 64}, icons[i]);
            Label("Name", b, {0, -40}, {120, 30}, names[i], 20);
            b.AddComponent<Button>();
        }

        // Generator with its refill ring.
        auto& gen = Ui("TreeCoolMake", canvas, {280, -200}, {140, 140});
        Picture("Generator", gen, {0, 0}, {140, 140}, "ui/generator");
        ring = &Picture("DownCooltimer", gen, {0, 0}, {150, 150}, "ui/ring", Image::Type::Filled);
        ring->fillMethod = Image::FillMethod::Radial360;
        ring->fillAmount = 0.35f;
        Label("coolTreeCountText", gen, {0, -60}, {120, 36}, "7/10", 28);
        gen.AddComponent<Button>();

        // Lower panel: a list of building rows.
        auto& lower = Ui("lowerPanel", canvas, {0, -470}, {720, 340});
        Picture("LowerBack", lower, {0, 0}, {720, 340}, "ui/panel", Image::Type::Sliced);
        auto& view = Ui("ListView", lower, {0, -10}, {680, 300});
        view.AddComponent<ScrollRect>();
        auto& content = Ui("Root_A", view, {0, 0}, {680, 300});
        for (int i = 0; i < 4; ++i) { // the fourth row is half hidden by the list's clip
            std::string row = "ItemButton_" + std::to_string(i + 1);
            auto& r = Ui("Row", content, {0, 100.0f - 100 * i}, {680, 92});
            Picture("RowBack", r, {0, 0}, {680, 92}, "ui/button", Image::Type::Sliced);
            Picture("TreeIcon", r, {-290, 0}, {80, 80}, ("Tree/Tree_" + std::to_string(i + 1)).c_str());
            Label("Name", r, {-130, 18}, {220, 36}, "Lv." + std::to_string(i + 1) + " 오두막", 26,
                  Text::Align::Left);
            Label("goldPerSec", r, {-130, -20}, {220, 30}, "+12.5A/s", 22, Text::Align::Left);
            Label("Count", r, {80, 0}, {80, 40}, "x" + std::to_string(3 + i), 26);
            auto& buy = Ui("Buy", r, {250, 0}, {150, 70});
            Picture("BuyBack", buy, {0, 0}, {150, 70}, "ui/button", Image::Type::Sliced);
            Label("Price", buy, {0, 0}, {140, 40}, "3.2B", 26);
            buy.AddComponent<Button>();
        }
        // Tabs and a warning line.
        const char* tabs[] = {"건물", "특수", "강화"};
        for (int i = 0; i < 3; ++i) {
            auto& t = Ui("Tab", canvas, {-240.0f + 240 * i, -275}, {230, 56});
            auto& back = *t.AddComponent<Image>();
            back.color = Color::Rgb(i == 0 ? 0xffffff : 0xb8c4d0);
            back.cornerRadius = 14;
            Label("TabText", t, {0, 0}, {220, 44}, tabs[i], 26).color = Color::Rgb(0x203040);
        }
        Label("Warning_6", canvas, {0, 120}, {680, 60}, "배치가 불가능한 위치 입니다.", 30);
        Label("FeverTimerText", canvas, {0, 460}, {300, 40}, "피버 00:28", 28).color = Color::Rgb(0xffe060);
        // Income popping up over the buildings.
        for (int i = 0; i < 9; ++i)
            Label("PopupText", canvas, {-240.0f + 60 * i, 300.0f - 40 * (i % 3)}, {160, 36},
                  "+" + std::to_string(3 + i) + "." + std::to_string(i) + "A", 24)
                .color = Color::Rgb(0xffe34a);

        // The board's feel, all at once (normally a few show at a time): a held building lifted over
        // its shadow, a merge burst with its first-reach glow, a level badge on every building, and
        // the gold counter rolling (its display text changes every frame).
        effects = &scene->CreateObject("Effects");
        GameObject* held = trees.GetChild(44);
        held->GetChild(0)->transform().animScale = 1.14f;
        held->GetChild(0)->transform().animOffset = {0, 0.2f, 0};
        auto& shadow = scene->CreateObject("LiftShadow", effects);
        shadow.transform().SetPosition(held->transform().position());
        auto* shadowSprite = shadow.AddComponent<SpriteRenderer>();
        shadowSprite->sprite = "ui/lift_shadow";
        shadowSprite->size = {0.84f, 0.42f};
        GameObject* merged = trees.GetChild(55);
        Vec3 at = merged->transform().position();
        merged->GetChild(0)->transform().animStretch = {1.1f, 0.85f};
        for (int i = 0; i < 8; ++i) {
            auto& piece = scene->CreateObject("Burst", effects);
            float a = 6.2832f * float(i) / 8;
            piece.transform().SetPosition({at.x + 0.5f * std::cos(a), at.y + 0.4f + 0.4f * std::sin(a), 0});
            auto* sr = piece.AddComponent<SpriteRenderer>();
            sr->sprite = "ui/merge_fx";
            sr->size = {0.3f, 0.3f};
            sr->sortingOrder = 1500;
        }
        auto& glow = scene->CreateObject("Reveal", effects);
        glow.transform().SetPosition({at.x, at.y + 0.4f, 0});
        glow.transform().rotation = 20;
        auto* glowSprite = glow.AddComponent<SpriteRenderer>();
        glowSprite->sprite = "ui/merge_fx";
        glowSprite->size = {1.7f, 1.7f};
        badges = &Ui("LevelBadges", canvas, {0, 0}, {0, 0});
        badges->SetParent(&canvas, 0);
        for (int i = 0; i < 100; ++i) {
            Vec3 w = trees.GetChild(i)->transform().position();
            Vec3 sp = cam->WorldToScreenPoint({w.x + 0.3f, w.y + 0.2f, 0});
            Vec2 c = Canvas::ScreenToCanvas({sp.x, sp.y});
            auto& badge = Ui("Badge", *badges, c, {34, 34});
            badge.AddComponent<Image>()->sprite = "ui/badge";
            Label("Level", badge, {0, 0}, {46, 34}, std::to_string(1 + (i * 37) % 60), 19);
        }
        effects->SetActive(false);
        badges->SetActive(false);

        scene->FinishBuild();
        std::string error;
        graphics = platform::Graphics::CreateOffscreen(720, 1280, error);
        if (!graphics) {
            log::Error("{}", error);
            std::exit(1);
        }
    }

    // One complete frame: the renderer takes a list of scenes, here just this one, and Present
    // finishes the frame, so its cost counts in the timings. The returned counts describe this
    // draw.
    render::SceneRenderer::Stats Draw() {
        Scene* scenes[] = {scene.get()};
        auto stats = renderer.Draw(*graphics, scenes);
        graphics->Present();
        return stats;
    }
};

// Built on the first call and shared by the benchmarks of this program. Changes therefore carry
// over from one to the next: the gold text and the ring keep their last values, and whoever hides
// an object must show it again.
Board& TheBoard() {
    static Board board;
    return board;
}

void BM_RenderFrame(benchmark::State& state) {
    Board& b = TheBoard();
    b.Draw(); // textures and strings in the caches, as in every frame after the first
    render::SceneRenderer::Stats drawn;
    for (auto _ : state)
        drawn = b.Draw();
    // The counts come from the last timed frame; the scene does not change during the loop, so one
    // frame stands for the others.
    state.counters["sprites"] = drawn.sprites;
    state.counters["graphics"] = drawn.graphics;
    // Saved after the loop, so reading the pixels and writing the file are not timed. A failed
    // save is logged and the benchmark still counts.
    if (const char* snap = std::getenv("CITYLOOM_RENDER_SNAPSHOT")) {
        std::string error;
        if (!b.graphics->ReadPixels().SavePng(snap, error)) log::Error("{}", error);
    }
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

// The gold counter and the refill ring move every frame, as they do in play.
void BM_RenderFrameWithChangingGold(benchmark::State& state) {
    Board& b = TheBoard();
    long n = 1234;
    for (auto _ : state) {
        // A text not drawn on the previous frame, starting with 1235A, so a string kept from that
        // frame cannot be reused.
        b.gold->text = std::to_string(++n) + "A";
        // Runs through hundredths: 1235 gives 0.35, and after 0.99 the ring starts again at 0.
        b.ring->fillAmount = float(n % 100) / 100;
        b.Draw();
    }
}
BENCHMARK(BM_RenderFrameWithChangingGold)->Unit(benchmark::kMillisecond);

// The same frame as SDL calls alone: what SDL's software renderer needs to draw this picture, with
// none of the scene walk, ordering, layout or caches of ours. Its ratio to the frame above is the
// overhead of the game's drawing.
void Replayed(benchmark::State& state, bool withEffects) {
    Board& b = TheBoard();
    b.effects->SetActive(withEffects);
    b.badges->SetActive(withEffects);
    b.Draw();
    b.Draw();
    platform::DrawRecording recording;
    b.graphics->Record(&recording);
    b.Draw();
    b.graphics->Record(nullptr);
    for (auto _ : state) {
        b.graphics->Replay(recording);
        b.graphics->Present();
    }
    state.counters["calls"] = double(recording.calls.size());
    b.effects->SetActive(false);
    b.badges->SetActive(false);
}
void BM_BareReplay(benchmark::State& state) {
    Replayed(state, false);
}
BENCHMARK(BM_BareReplay)->Unit(benchmark::kMillisecond);

void BM_RenderFrameWithEffects(benchmark::State& state) {
    Board& b = TheBoard();
    b.effects->SetActive(true);
    b.badges->SetActive(true);
    b.Draw();
    long n = 1234;
    for (auto _ : state) {
        b.gold->displayText = std::to_string(++n) + "A";
        b.Draw();
    }
    b.gold->displayText.clear();
    b.effects->SetActive(false);
    b.badges->SetActive(false);
}
BENCHMARK(BM_RenderFrameWithEffects)->Unit(benchmark::kMillisecond);

void BM_BareReplayWithEffects(benchmark::State& state) {
    Replayed(state, true);
}
BENCHMARK(BM_BareReplayWithEffects)->Unit(benchmark::kMillisecond);

} // namespace
namespace {

// The first frame of a fresh target: fonts opened, every picture loaded and scaled, every string
// rendered. This is most of the time the window takes to show its first frame.
void BM_FirstFrame(benchmark::State& state) {
    Board& b = TheBoard();
    for (auto _ : state) {
        std::string error;
        // The new target is created before the assignment releases the old one, so both exist for
        // a moment. The scene and the renderer stay the same; the last target made here serves the
        // benchmarks that follow.
        b.graphics = platform::Graphics::CreateOffscreen(720, 1280, error);
        b.Draw();
    }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond);

// The two halves of the frame, each with the other switched off.
void Only(benchmark::State& state, std::initializer_list<const char*> hidden) {
    // The names must exist in the scene, since the lookup result is used unchecked. The second
    // lookup happens while the objects are inactive, so it depends on FindAny finding those too.
    Board& b = TheBoard();
    for (const char* name : hidden)
        b.scene->FindAny(name)->SetActive(false);
    // One untimed frame after the switch, so the loop measures the steady state.
    b.Draw();
    for (auto _ : state)
        b.Draw();
    // The board is shared, so the hidden half has to be switched on again for later benchmarks.
    for (const char* name : hidden)
        b.scene->FindAny(name)->SetActive(true);
}
void BM_RenderBoardOnly(benchmark::State& state) {
    Only(state, {"Canvas"});
}
void BM_RenderUiOnly(benchmark::State& state) {
    // Tiles and buildings hang under two separate roots, so both have to be hidden to leave the
    // interface alone.
    Only(state, {"TileMap", "TreeCtrl"});
}
BENCHMARK(BM_RenderBoardOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderUiOnly)->Unit(benchmark::kMillisecond);

} // namespace
