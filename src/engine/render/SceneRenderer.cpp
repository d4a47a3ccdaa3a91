#include "engine/render/SceneRenderer.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/platform/Graphics.h"
#include "engine/render/SpriteOrder.h"
#include "engine/render/Visual.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine::render {

using platform::Graphics;

namespace {
constexpr float kPixelsPerUnit = 100; // a picture's own size in the world
}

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
        stats.sprites = DrawSprites(g, scenes, view);
    }

    ui_.BeginFrame(scenes);
    for (Scene* s : scenes) {
        if (!s) continue;
        for (const auto& item : s->ui().DrawList()) {
            ui_.Draw(g, item, view);
            ++stats.graphics;
        }
    }
    ui_.EndFrame();
    g.SetClip(nullptr);
    g.EndFrame();
    return stats;
}

SceneRenderer::Stats SceneRenderer::DrawGame(Graphics& g) {
    Scene* scenes[] = {SceneManager::active(), &SceneManager::persistent()};
    return Draw(g, scenes);
}

int SceneRenderer::DrawSprites(Graphics& g, std::span<Scene* const> scenes, Rect view) {
    Camera* cam = Camera::main();
    float ppu = cam->PixelsPerUnit();
    float th = float(g.height());
    int drawn = 0;
    for (const SpriteDraw& d : SpriteOrder::Collect(scenes)) {
        const SpriteRenderer& sr = *d.sprite;
        const platform::Texture* tex = g.Sprite(sr.sprite);
        if (!tex) continue;
        const GameObject& o = sr.gameObject();
        const Transform& t = o.transform();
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
        Vec3 ls = t.lossyScale();
        float w = size.x * std::abs(ls.x) * k * t.animStretch.x * ppu,
              h = size.y * std::abs(ls.y) * k * t.animStretch.y * ppu;
        Vec3 s = cam->WorldToScreenPoint({p.x, p.y, 0});
        Rect dst{s.x - w / 2, th - s.y - h / 2, w, h};
        float angle = -Visual::Rotation(o);
        if (angle == 0 && (dst.x > view.x + view.w || dst.x + dst.w < view.x || dst.y > view.y + view.h ||
                           dst.y + dst.h < view.y))
            continue;
        Color c = sr.color;
        c.a *= Visual::Alpha(o);
        g.DrawTexture(*tex, {0, 0, texW, texH}, dst, c, angle, sr.flipX != (ls.x < 0));
        ++drawn;
    }
    return drawn;
}

} // namespace engine::render
