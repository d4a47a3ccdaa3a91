#include "engine/render/SceneRenderer.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/platform/Graphics.h"
#include "engine/render/ExactType.h"
#include "engine/render/SpriteOrder.h"
#include "engine/render/Visual.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvents.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace engine::render {

using platform::Graphics;

namespace {
constexpr float kPixelsPerUnit = 100; // a picture's own size in the world

// A plain, fully opaque, unrotated rectangle over the whole canvas: nothing before it can be seen.
bool Covers(const UiEvents::DrawItem& item) {
    const auto* img = ExactType<const Image>(item.graphic);
    if (!img || item.clipped || !img->sprite.empty() || img->type != Image::Type::Simple) return false;
    const GameObject& o = img->gameObject();
    if (img->cornerRadius > 0 || img->color.a < 1 || Visual::Alpha(o) < 1 || Visual::Rotation(o) != 0 ||
        o.transform().animScale != 1)
        return false;
    Rect r = img->CanvasRect();
    return r.x <= -Canvas::kWidth / 2 && r.y <= -Canvas::kHeight / 2 && r.x + r.w >= Canvas::kWidth / 2 &&
           r.y + r.h >= Canvas::kHeight / 2;
}

using Ms = std::chrono::duration<double, std::milli>;

// Every scene's draw list in drawing order, and the index of the last cover among them (the size when
// nothing covers).
struct UiLayers {
    std::vector<UiEvents::DrawItem> items;
    std::size_t cover = 0;
};

UiLayers LayeredUi(std::span<Scene* const> scenes) {
    UiLayers l;
    for (Scene* s : scenes)
        if (s) {
            auto list = s->ui().DrawList();
            l.items.insert(l.items.end(), list.begin(), list.end());
        }
    l.cover = l.items.size();
    for (std::size_t i = l.items.size(); i-- > 0;)
        if (Covers(l.items[i])) {
            l.cover = i;
            break;
        }
    return l;
}

} // namespace

SceneRenderer::Stats SceneRenderer::Draw(Graphics& g, std::span<Scene* const> scenes) {
    Stats stats;
    float tw = float(g.width()), th = float(g.height());
    // Outside the camera's viewport (the letterbox bars): the camera's backdrop picture stretched
    // over the whole target, or black.
    g.Clear(Color{0, 0, 0, 1});
    Rect view{0, 0, tw, th};
    if (Camera* cam = Camera::main()) {
        Rect pr = cam->pixelRect();
        float x0 = std::round(pr.x), x1 = std::round(pr.x + pr.w);
        float y0 = std::round(th - pr.y - pr.h), y1 = std::round(th - pr.y);
        view = {x0, y0, x1 - x0, y1 - y0};
        bool bars = view.x > 0 || view.y > 0 || view.w < tw || view.h < th;
        if (bars && !cam->letterboxSprite.empty())
            if (const platform::Texture* tex = g.Sprite(cam->letterboxSprite)) {
                float w = float(Graphics::TextureWidth(*tex)), h = float(Graphics::TextureHeight(*tex));
                g.DrawTexture(*tex, {0, 0, w, h}, {0, 0, tw, th}, Color{1, 1, 1, 1}, 0, false);
            }
        g.SetClip(&view);
        Color bg = cam->backgroundColor;
        bg.a = 1;
        g.FillRect(view, bg);
    }

    const UiLayers layers = LayeredUi(scenes);
    const std::vector<UiEvents::DrawItem>& items = layers.items;
    const std::size_t cover = layers.cover;

    ui_.BeginFrame(scenes);
    std::size_t first = 0;
    if (cover == items.size()) {
        coveredBefore_ = false;
        if (Camera::main()) stats.sprites = DrawSprites(g, scenes, view);
    } else {
        // The very first covered frame shows at once; the following ones warm the hidden part in turns.
        if (coveredBefore_ && warmBudgetMs > 0) {
            auto start = std::chrono::steady_clock::now();
            auto spent = [&] { return Ms(std::chrono::steady_clock::now() - start).count() >= warmBudgetMs; };
            if (Camera* cam = Camera::main()) {
                auto sprites = SpriteOrder::Collect(scenes);
                for (std::size_t n = 0; n < sprites.size() && !spent(); ++n, ++warmWorld_)
                    DrawSprite(g, *cam, sprites[warmWorld_ % sprites.size()], view, true);
            }
            for (std::size_t n = 0; n < cover && !spent(); ++n, ++warmUi_)
                ui_.Draw(g, items[warmUi_ % cover], view);
        }
        coveredBefore_ = true;
        first = cover;
    }
    for (std::size_t i = first; i < items.size(); ++i)
        ui_.Draw(g, items[i], view);
    stats.graphics = static_cast<int>(items.size());
    ui_.EndFrame();
    g.SetClip(nullptr);
    g.EndFrame();
    return stats;
}

std::vector<std::string> SceneRenderer::PicturesInDrawOrder(std::span<Scene* const> scenes) {
    const UiLayers layers = LayeredUi(scenes);
    const std::vector<UiEvents::DrawItem>& items = layers.items;
    const std::size_t cover = layers.cover;
    std::vector<std::string> names;
    auto add = [&](const std::string& name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    auto addUi = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            if (const auto* img = dynamic_cast<const Image*>(items[i].graphic)) add(img->sprite);
    };
    if (cover < items.size()) addUi(cover, items.size());
    for (const SpriteDraw& d : SpriteOrder::Collect(scenes))
        add(d.sprite->sprite);
    addUi(0, std::min(cover, items.size()));
    return names;
}

SceneRenderer::Stats SceneRenderer::DrawGame(Graphics& g) {
    Scene* scenes[] = {SceneManager::active(), &SceneManager::persistent()};
    return Draw(g, scenes);
}

bool SceneRenderer::DrawSprite(Graphics& g, const Camera& cam, const SpriteDraw& d, Rect view,
                               bool settledOnly) {
    const SpriteRenderer& sr = *d.sprite;
    const platform::Texture* tex = g.Sprite(sr.sprite);
    if (!tex) return false;
    const GameObject& o = sr.gameObject();
    const Transform& t = o.transform();
    float ppu = cam.PixelsPerUnit();
    float th = float(g.height());
    float texW = float(Graphics::TextureWidth(*tex)), texH = float(Graphics::TextureHeight(*tex));

    Vec2 size = sr.size;
    if (size.x <= 0 && size.y <= 0)
        size = {texW / kPixelsPerUnit, texH / kPixelsPerUnit};
    else if (size.y <= 0)
        size.y = size.x * texH / texW;
    else if (size.x <= 0)
        size.x = size.y * texW / texH;

    float k = t.animScale;
    Vec3 own = t.position() + t.animOffset;
    Vec2 p = Visual::ThroughAncestors(o, own.xy(), k);
    if (settledOnly && (k != 1 || t.animStretch.x != 1 || t.animStretch.y != 1)) return false;
    Vec3 ls = t.lossyScale();
    float w = size.x * std::abs(ls.x) * k * t.animStretch.x * ppu,
          h = size.y * std::abs(ls.y) * k * t.animStretch.y * ppu;
    Vec3 s = cam.WorldToScreenPoint({p.x, p.y, 0});
    Rect dst{s.x - w / 2, th - s.y - h / 2, w, h};
    float angle = -Visual::Rotation(o);
    if (angle == 0 && (dst.x > view.x + view.w || dst.x + dst.w < view.x || dst.y > view.y + view.h ||
                       dst.y + dst.h < view.y))
        return false;
    Color c = sr.color;
    c.a *= Visual::Alpha(o);
    g.DrawTexture(*tex, {0, 0, texW, texH}, dst, c, angle, sr.flipX != (ls.x < 0));
    return true;
}

int SceneRenderer::DrawSprites(Graphics& g, std::span<Scene* const> scenes, Rect view) {
    Camera* cam = Camera::main();
    int drawn = 0;
    for (const SpriteDraw& d : SpriteOrder::Collect(scenes))
        if (DrawSprite(g, *cam, d, view)) ++drawn;
    return drawn;
}

} // namespace engine::render
