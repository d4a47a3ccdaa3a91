#include "engine/render/UiPainter.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/Graphics.h"
#include "engine/render/ExactType.h"
#include "engine/render/Shapes.h"
#include "engine/render/Visual.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::render {

using platform::Graphics;
using platform::Texture;

namespace {

// Outlines help light text on pictures; on dark text they only smear it.
bool WantsOutline(Color c) {
    // This is perceived brightness: white gives 1 and gets an outline, pure blue gives 0.11 and
    // does not.
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.45f;
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that don't meet give a size of zero, never a negative one, and Draw skips such a
    // clip.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Overlaps(Rect a, Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A canvas rectangle (bottom-left origin) in target pixels (top-left origin).
Rect ToTarget(Rect r, float targetHeight) {
    Vec2 a = Canvas::CanvasToScreen({r.x, r.y}), b = Canvas::CanvasToScreen({r.x + r.w, r.y + r.h});
    // The upper edge in canvas space becomes the top: at target height 600, an edge at 500 lands
    // on y 100.
    return {a.x, targetHeight - b.y, b.x - a.x, b.y - a.y};
}

Color Shaded(Color c, bool grey, float shade) {
    if (grey) {
        float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        // Grey moves each channel three quarters of the way to the brightness and then darkens it:
        // pure red (1, 0, 0) becomes about (0.40, 0.19, 0.19). Alpha is left alone.
        c = {(c.r + 3 * l) / 4 * 0.85f, (c.g + 3 * l) / 4 * 0.85f, (c.b + 3 * l) / 4 * 0.85f, c.a};
    }
    return {c.r * shade, c.g * shade, c.b * shade, c.a};
}

const Texture* White(Graphics& g) {
    return g.Generated("white",
                       [] { return platform::PixelImage(1, 1, platform::PixelImage::Rgba(255, 255, 255)); });
}

const Texture* RoundMask(Graphics& g, int radius) {
    // The radius is part of the name, so masks of different radii don't share one.
    return g.Generated("round" + std::to_string(radius), [radius] { return Shapes::RoundMask(radius); });
}

void NineSlice(Graphics& g, const Texture& t, float texelBorder, float pixelBorder, Rect d, Color c) {
    float tw = float(Graphics::TextureWidth(t)), th = float(Graphics::TextureHeight(t));
    // The border is given in texels for the source and in pixels for the target. Both are capped
    // at half the size so that opposite corners can't overlap: a border of 20 on a target 30 wide
    // becomes 15, and the middle column, now empty, is skipped below.
    float bt = std::min({texelBorder, tw / 2, th / 2});
    float bx = std::min(pixelBorder, d.w / 2), by = std::min(pixelBorder, d.h / 2);
    const float sx[4] = {0, bt, tw - bt, tw}, sy[4] = {0, bt, th - bt, th};
    // Whole pixel edges, so the nine pieces meet without seams.
    const float dx[4] = {std::round(d.x), std::round(d.x + bx), std::round(d.x + d.w - bx),
                         std::round(d.x + d.w)};
    const float dy[4] = {std::round(d.y), std::round(d.y + by), std::round(d.y + d.h - by),
                         std::round(d.y + d.h)};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            Rect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) g.DrawTexture(t, src, dst, c);
        }
}

} // namespace

void UiPainter::BeginFrame(std::span<Scene* const> scenes) {
    ++frame_;
    // Both maps hold raw pointers into the scenes, so last frame's entries must go before anything
    // is looked up.
    handleShift_.clear();
    sliderFill_.clear();
    for (Scene* s : scenes) {
        if (!s) continue;
        s->ForEachComponent([&](Component& c) {
            auto* slider = ExactType<Slider>(&c);
            if (!slider || !slider->isActiveAndEnabled()) return;
            if (slider->fillImage) sliderFill_[slider->fillImage] = slider;
            if (slider->handle) {
                // The handle stands where the value is along the slider.
                Rect track = UiRect(slider->gameObject()), h = UiRect(*slider->handle);
                // A track at x 100, 200 wide, with value 0.25 gives a target of 150; a handle
                // centred at 160 is then shifted by -10.
                float target = track.x + Clamp01(slider->normalizedValue()) * track.w;
                handleShift_[slider->handle] = target - (h.x + h.w / 2);
            }
        });
    }
}

void UiPainter::EndFrame() {
    // In frame 10, layouts used in frames 9 and 10 stay and older ones go. The key of a destroyed
    // Text does no harm until then, as it is only compared, never followed.
    std::erase_if(layouts_, [&](const auto& kv) { return kv.second.frame + 1 < frame_; });
}

// The nearest enabled button at or above the object decides, so a label inside a button changes
// with it. Disabled button components are passed over, and the walk ends at the first canvas that
// has no enabled button of its own.
UiPainter::Look UiPainter::LookOf(const GameObject& o) const {
    Look look;
    for (const GameObject* p = &o; p; p = p->parent()) {
        auto* b = ExactComponent<Button>(*p);
        if (!b || !b->enabled()) {
            if (ExactComponent<Canvas>(*p)) break;
            continue;
        }
        // Tested before pressed(), so a button switched off while held looks grey, not pressed.
        if (!b->interactable) {
            look.grey = true;
        } else if (b->pressed()) {
            Rect r = UiRect(*p);
            look.shade = kPressedShade;
            look.scale = kPressedScale;
            look.pivot = {r.x + r.w / 2, r.y + r.h / 2};
        }
        break;
    }
    return look;
}

// The nearest shifted ancestor counts, so children of a handle move along with it.
float UiPainter::HandleShift(const GameObject& o) const {
    if (handleShift_.empty()) return 0;
    for (const GameObject* p = &o; p; p = p->parent())
        if (auto it = handleShift_.find(p); it != handleShift_.end()) return it->second;
    return 0;
}

void UiPainter::Draw(Graphics& g, const UiEvents::DrawItem& item, Rect view) {
    const Graphic& gr = *item.graphic;
    const GameObject& o = gr.gameObject();
    float alpha = Visual::Alpha(o);
    Color c = gr.color;
    c.a *= alpha;
    // Invisible graphics leave before any layout or texture work.
    if (c.a <= 0.002f) return;

    Rect r = gr.CanvasRect();
    r.x += HandleShift(o);
    Look look = LookOf(o);
    float k = o.transform().animScale * look.scale;
    if (look.scale != 1) {
        // Position and size shrink about the button's centre, not the graphic's own: with pivot x
        // 100 and scale 0.95, a rectangle at 80, 40 wide, moves to 81 and becomes 38 wide. This
        // keeps the parts of a button together.
        r = {look.pivot.x + (r.x - look.pivot.x) * look.scale,
             look.pivot.y + (r.y - look.pivot.y) * look.scale, r.w * look.scale, r.h * look.scale};
    }
    float ka = 1, unused = 1;
    // Two opposite corners take the same path, which moves and scales the rectangle. The second
    // call gets a throwaway scale, since ka must collect the ancestors' factor only once.
    Vec2 p0 = Visual::ThroughAncestors(o, {r.x, r.y}, ka);
    Vec2 p1 = Visual::ThroughAncestors(o, {r.x + r.w, r.y + r.h}, unused);
    k *= ka;
    float th = float(g.height());
    Rect dst = ToTarget({p0.x, p0.y, p1.x - p0.x, p1.y - p0.y}, th);

    Rect clip = item.clipped ? Intersect(view, ToTarget(item.clip, th)) : view;
    if (clip.w <= 0 || clip.h <= 0) return;
    float angle = -Visual::Rotation(o);
    // A rotated graphic may reach beyond dst, so only upright ones are skipped here.
    if (angle == 0 && !Overlaps(dst, clip)) return;
    g.SetClip(&clip);

    float canvasScale = Canvas::Scale();
    if (auto* img = ExactType<const Image>(&gr)) {
        DrawImage(g, *img, dst, Shaded(c, look.grey, look.shade), canvasScale * k, angle);
    } else if (auto* text = ExactType<const Text>(&gr)) {
        // The font size follows the layout scale but not k. Animation only stretches the drawn
        // strings, so a popping panel needs no new layout at each step.
        float pxScale = canvasScale * std::abs(o.transform().lossyScale().y);
        DrawText(g, *text, dst, c, look, pxScale, k);
    }
}

void UiPainter::DrawImage(Graphics& g, const Image& img, Rect dst, Color c, float scale, float angle) {
    Image::Type type = img.type;
    Image::FillMethod method = img.fillMethod;
    // A slider's fill shows its share whatever type it was given.
    if (type != Image::Type::Filled && sliderFill_.count(&img)) {
        type = Image::Type::Filled;
        method = Image::FillMethod::Horizontal;
    }
    const Texture* tex = nullptr;
    if (!img.sprite.empty()) {
        tex = g.Sprite(img.sprite);
        // A named picture that can't be had draws nothing, not a plain rectangle.
        if (!tex) return;
    } else if (type == Image::Type::Filled) {
        // A fill needs a texture to cut, so one without a picture uses a white pixel tinted by c.
        tex = White(g);
    } else {
        // The radius is limited to half the shorter side: 16 on a 300x20 bar becomes 10, which
        // gives fully round ends. Below half a pixel it rounds to 0 and a plain rectangle is
        // drawn.
        int radius = int(std::lround(std::min({img.cornerRadius * scale, dst.w / 2, dst.h / 2})));
        if (radius >= 1) {
            if (const Texture* mask = RoundMask(g, radius))
                NineSlice(g, *mask, float(radius), float(radius), dst, c);
        } else {
            g.FillRect(dst, c);
        }
        return;
    }
    if (!tex) return;
    float tw = float(Graphics::TextureWidth(*tex)), th = float(Graphics::TextureHeight(*tex));
    Rect whole{0, 0, tw, th};

    switch (type) {
    case Image::Type::Simple:
        if (img.preserveAspect && tw > 0 && th > 0) {
            // The smaller ratio fits the whole picture in, centred: 200x100 in a 100x100 box is
            // drawn 100x50, 25 pixels down.
            float s = std::min(dst.w / tw, dst.h / th);
            dst = {dst.x + (dst.w - tw * s) / 2, dst.y + (dst.h - th * s) / 2, tw * s, th * s};
        }
        g.DrawTexture(*tex, whole, dst, c, angle);
        return;
    case Image::Type::Sliced:
        NineSlice(g, *tex, img.sliceBorder, img.sliceBorder * scale, dst, c);
        return;
    case Image::Type::Filled:
        break;
    }

    float f = Clamp01(img.fillAmount);
    if (f <= 0) return;
    switch (method) {
    case Image::FillMethod::Horizontal:
        // Source and target are cut by the same share, so the picture is revealed and not
        // squeezed.
        g.DrawTexture(*tex, {0, 0, tw * f, th}, {dst.x, dst.y, dst.w * f, dst.h}, c);
        break;
    case Image::FillMethod::Vertical:
        // Filled from the bottom up: with f 0.25 and a height of 100, both the source and the
        // target start 75 down.
        g.DrawTexture(*tex, {0, th * (1 - f), tw, th * f}, {dst.x, dst.y + dst.h * (1 - f), dst.w, dst.h * f},
                      c);
        break;
    case Image::FillMethod::Radial360: {
        auto pts = Shapes::RadialFill(dst, f, img.fillClockwise);
        if (pts.size() < 3) return;
        std::vector<platform::Vertex> v;
        v.reserve(pts.size());
        for (auto& p : pts)
            v.push_back({p.position, c, p.uv});
        std::vector<int> idx;
        // Each triangle joins the centre to two neighbouring outline points: five points give
        // (0,1,2), (0,2,3) and (0,3,4).
        for (int i = 1; i + 1 < int(pts.size()); ++i)
            idx.insert(idx.end(), {0, i, i + 1});
        g.DrawGeometry(tex, v, idx);
        break;
    }
    }
}

const std::vector<TextLine>& UiPainter::LayoutOf(Graphics& g, const Text& t, int px, float width, Color c) {
    Layout& l = layouts_[&t];
    l.frame = frame_;
    if (l.px == px && l.bold == t.bold && l.rich == t.richText && l.width == width && l.color == c &&
        l.text == t.shown())
        return l.lines;
    l.text = t.shown();
    l.px = px;
    l.bold = t.bold;
    l.rich = t.richText;
    l.width = width;
    l.color = c;
    std::vector<TextRun> runs;
    if (t.richText) {
        for (auto& run : Text::ParseRich(t.shown(), c))
            runs.push_back({run.text, run.color});
    } else {
        runs.push_back({t.shown(), c});
    }
    l.lines =
        TextLayout::Lay(runs, width, [&](std::string_view s) { return float(g.TextWidth(s, px, t.bold)); });
    return l.lines;
}

void UiPainter::DrawText(Graphics& g, const Text& t, Rect dst, Color c, const Look& look, float pxScale,
                         float k) {
    if (t.shown().empty() || k <= 0) return;
    int px = int(std::lround(t.fontSize * pxScale));
    if (px < 2) return;
    px = std::min(px, 400);
    // Laid out opaque: a fading text keeps its layout and its rendered strings.
    Color opaque = c;
    opaque.a = 1;
    const auto& lines = LayoutOf(g, t, px, dst.w / k, opaque);
    float lineH = float(g.LineHeight(px, t.bold)) * k;
    float top = dst.y + dst.h / 2 - lineH * float(lines.size()) / 2;
    bool snap = k == 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        float x0 = t.alignment == Text::Align::Left    ? dst.x
                   : t.alignment == Text::Align::Right ? dst.x + dst.w - line.width * k
                                                       : dst.x + (dst.w - line.width * k) / 2;
        float y = top + lineH * float(i);
        for (const TextSegment& seg : line.segments) {
            const platform::TextImage* img =
                g.Text(seg.text, px, t.bold, t.outline && WantsOutline(seg.color));
            if (!img || !img->fill) continue;
            float x = x0 + seg.x * k, yy = y;
            if (snap) {
                x = std::round(x);
                yy = std::round(yy);
            }
            Color fill = Shaded(seg.color, look.grey, look.shade);
            fill.a *= c.a;
            if (img->outline) {
                float o = float(img->outlinePx) * k;
                Color oc{1, 1, 1, fill.a};
                g.DrawTexture(*img->outline,
                              {0, 0, float(Graphics::TextureWidth(*img->outline)),
                               float(Graphics::TextureHeight(*img->outline))},
                              {x - o, yy - o, float(Graphics::TextureWidth(*img->outline)) * k,
                               float(Graphics::TextureHeight(*img->outline)) * k},
                              oc);
            }
            g.DrawTexture(*img->fill, {0, 0, float(img->width), float(img->height)},
                          {x, yy, float(img->width) * k, float(img->height) * k}, fill);
        }
    }
}

} // namespace engine::render
