#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>

namespace engine {

// --- Canvas ---

Rect Canvas::ScreenRect() {
    // Without a main camera the whole screen stands in for its viewport.
    if (Camera* cam = Camera::main()) return cam->pixelRect();
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Moves the origin to the rectangle's centre, then divides by the height-based scale. In a 360x640
// rectangle at 0,0 the scale is 0.5, so screen (270, 320) becomes canvas (180, 0). A rectangle of
// no height gives the origin instead of a division by zero.
Vec2 Canvas::ScreenToCanvas(Vec2 screen) {
    Rect r = ScreenRect();
    float s = r.h / kHeight;
    if (s <= 0) return {};
    return {(screen.x - (r.x + r.w / 2)) / s, (screen.y - (r.y + r.h / 2)) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) {
    Rect r = ScreenRect();
    float s = r.h / kHeight;
    return {r.x + r.w / 2 + canvas.x * s, r.y + r.h / 2 + canvas.y * s};
}

Canvas* Canvas::Of(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

// The animation scale works around the pivot: a 200-wide object at x 0 with pivot 0.5 spans
// -100..100, and at animScale 1.5 it spans -150..150. Hit testing uses this rectangle too, so it
// follows the animation.
Rect UiRect(const GameObject& object) {
    const Transform& t = object.transform();
    Vec3 p = t.position() + t.animOffset;
    Vec3 s = t.lossyScale();
    float w = t.size.x * s.x * t.animScale, h = t.size.y * s.y * t.animScale;
    return {p.x - w * t.pivot.x, p.y - h * t.pivot.y, w, h};
}

Rect Graphic::CanvasRect() const {
    return UiRect(gameObject());
}

// --- Text ---

std::vector<Text::Run> Text::ParseRich(const std::string& source, Color base) {
    std::vector<Run> runs;
    // The bottom entry is `base` and is never popped; nested tags stack above it, and an unclosed
    // tag colours the text to the end.
    std::vector<Color> stack{base};
    std::string cur;
    // Must run before the stack changes, so that the gathered text gets the colour it was written
    // under. "a<color=#ff0000>b</color>c" gives a in base, b in red and c in base.
    auto flush = [&] {
        if (!cur.empty()) runs.push_back({std::move(cur), stack.back()});
        cur.clear();
    };
    std::size_t i = 0;
    while (i < source.size()) {
        // An opening tag is exactly 15 characters: 8 of prefix, 6 hex digits and the '>' at offset
        // 14. The length test comes first so that this offset is inside the string.
        if (source.compare(i, 8, "<color=#") == 0 && i + 15 <= source.size() && source[i + 14] == '>') {
            unsigned hex = 0;
            bool ok = true;
            for (std::size_t k = i + 8; k < i + 14; ++k) {
                char ch = source[k];
                int v = (ch >= '0' && ch <= '9')   ? ch - '0'
                        : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                        : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                                   : -1;
                if (v < 0) ok = false;
                hex = hex * 16 + static_cast<unsigned>(v < 0 ? 0 : v);
            }
            if (ok) {
                flush();
                // The tag has no alpha of its own, so the run keeps that of `base` and fades with
                // the rest of the text.
                stack.push_back(Color::Rgb(hex, base.a));
                i += 15;
                continue;
            }
        }
        // A closing tag with nothing open fails the size test and is kept as literal text.
        if (source.compare(i, 8, "</color>") == 0 && stack.size() > 1) {
            flush();
            stack.pop_back();
            i += 8;
            continue;
        }
        cur += source[i++];
    }
    flush();
    return runs;
}

// --- Button ---

void Button::Click() {
    auto listeners = onClick; // a listener may change the list
    for (auto& f : listeners)
        if (f) f();
}

void Button::OnPointerDown(const PointerEvent&) {
    pressed_ = interactable;
    auto listeners = onPointerDown;
    for (auto& f : listeners)
        if (f) f();
}
void Button::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
}
void Button::OnPointerClick(const PointerEvent&) {
    if (interactable && isActiveAndEnabled()) Click();
}

// --- Slider ---

float Slider::normalizedValue() const {
    // An empty or reversed range gives 0, which also avoids dividing by zero.
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
}

void Slider::SetValueWithoutNotify(float v) {
    // The limits are put in order first because std::clamp requires low <= high.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    value_ = v;
    Refresh();
}

void Slider::SetValue(float v) {
    float before = value_;
    SetValueWithoutNotify(v);
    // Compares the value as stored, after clamping and rounding: with whole numbers, a drag from
    // 3.2 to 3.4 stays at 3 and notifies nobody.
    if (value_ != before) {
        auto listeners = onValueChanged;
        for (auto& f : listeners)
            if (f) f(value_);
    }
}

// Runs on Awake and whenever a value is set, so a change to minValue or maxValue shows only after
// the next set. On a 400-wide track a share of 0.75 puts the handle at x 100.
void Slider::Refresh() {
    if (fillImage) fillImage->fillAmount = normalizedValue();
    // The handle stands where the value is along the track.
    if (handle) handle->transform().localPosition.x = (normalizedValue() - 0.5f) * transform().size.x;
}

void Slider::FromPointer(const PointerEvent& e) {
    Rect r = UiRect(gameObject());
    if (r.w <= 0) return;
    float t = std::clamp((e.canvas.x - r.x) / r.w, 0.0f, 1.0f);
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEvent& e) {
    if (!interactable) return;
    // Press listeners run before the value jumps to the pointer, so they hear of the hold before
    // the first value change.
    auto listeners = onPointerDown;
    for (auto& f : listeners)
        if (f) f();
    FromPointer(e);
}

void Slider::OnPointerUp(const PointerEvent&) {
    if (!interactable) return;
    auto listeners = onPointerUp;
    for (auto& f : listeners)
        if (f) f();
}

void Slider::OnDrag(const PointerEvent& e) {
    if (interactable) FromPointer(e);
}

// --- InputField ---

void InputField::AppendText(std::string_view utf8) {
    for (char ch : utf8) {
        if (static_cast<unsigned char>(ch) < 0x20) continue; // no control characters in one line
        // UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a code point. The
        // limit is tested only at such a byte, so a character is taken whole or not at all. With
        // limit 3 and "ab" present, adding "éx" keeps both bytes of é and stops at x.
        bool starts = (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        if (starts && characterLimit > 0) {
            int count = 0;
            for (char c : text)
                count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            if (count >= characterLimit) break;
        }
        text += ch;
    }
    Show();
}

void InputField::Backspace() {
    // Removes bytes up to and including the one that begins the code point, so é, two bytes long,
    // goes in one step.
    while (!text.empty()) {
        bool starts = (static_cast<unsigned char>(text.back()) & 0xC0) != 0x80;
        text.pop_back();
        if (starts) break;
    }
    Show();
}

void InputField::Show() {
    if (textComponent) textComponent->text = text;
}

void InputField::Submit() {
    // Cleared before the listeners run, so one of them can take the focus again.
    focused = false;
    auto listeners = onEndEdit;
    for (auto& f : listeners)
        if (f) f(text);
}

// --- ScrollRect ---

void ScrollRect::SetScroll(float pixels) {
    float view = transform().size.y;
    // A 600-high view over 1000 of content scrolls 0..400; content shorter than the view stays at
    // 0. The content moves up as the scroll grows.
    float maxScroll = std::max(0.0f, contentHeight - view);
    scroll_ = std::clamp(pixels, 0.0f, maxScroll);
    if (content) content->transform().localPosition.y = scroll_;
}

void ScrollRect::ScrollTo(const GameObject& row) {
    if (!content) return;
    // Row positions are relative to the content's top edge at the view's top edge.
    Rect view = UiRect(gameObject());
    Rect r = UiRect(row);
    // A row whose top is 40 above the view lowers the scroll by 40; one whose bottom is 50 below
    // raises it by 50. A row already inside leaves it unchanged, and one sticking out at both ends
    // is aligned by its top.
    if (r.y + r.h > view.y + view.h)
        SetScroll(scroll_ - ((r.y + r.h) - (view.y + view.h)));
    else if (r.y < view.y)
        SetScroll(scroll_ + (view.y - r.y));
}

} // namespace engine
