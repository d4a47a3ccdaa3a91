#pragma once
// The board scene's interface kit: the palette and the small helpers that make a UI object with its
// place and size, its picture, label or button. Shared by the HUD and the shell's windows.
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace scenes::kit {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Scene;
using engine::Text;
using Align = engine::Text::Align;
// --- palette ---
inline const Color kInk = Color::Rgb(0x4a2f1b);       // text on the cream panels
inline const Color kIncomeInk = Color::Rgb(0x8a5a00); // incomes on the cream panels
inline const Color kGoldText = Color::Rgb(0xffe45a);
inline const Color kDiaText = Color::Rgb(0xa8f2ff);
inline const Color kWhite = Color::Rgb(0xffffff);
inline const Color kHudShade = Color::Rgb(0x1e1520, 0.55f);
inline const Color kPill = Color::Rgb(0x1e1520, 0.6f);
inline const Color kCover = Color::Rgb(0x3a2c3e); // opaque: a locked level stays hidden

inline GameObject& Node(Scene& s, std::string name, GameObject* parent, float x, float y, float w, float h) {
    GameObject& o = s.CreateObject(std::move(name), parent);
    o.transform().localPosition = {x, y, 0};
    o.transform().size = {w, h};
    return o;
}

inline Image* Picture(GameObject& o, std::string sprite, Color c = {}) {
    auto* img = o.AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = c;
    return img;
}

inline Image* Sliced(GameObject& o, std::string sprite, Color c = {}, float border = 24) {
    auto* img = Picture(o, std::move(sprite), c);
    img->type = Image::Type::Sliced;
    img->sliceBorder = border;
    return img;
}

inline Image* Box(GameObject& o, Color c, float radius) {
    auto* img = o.AddComponent<Image>();
    img->color = c;
    img->cornerRadius = radius;
    return img;
}

inline Image* Ring(GameObject& o, Color c) {
    auto* img = Picture(o, "ui/ring", c);
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillAmount = 0;
    img->raycastTarget = false;
    return img;
}

inline Text* Label(GameObject& o, std::string text, float size, Align align, Color c, bool bold,
                   bool outline) {
    auto* t = o.AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->alignment = align;
    t->color = c;
    t->bold = bold;
    t->outline = outline;
    return t;
}

inline Text* Caption(Scene& s, std::string name, GameObject* parent, float x, float y, float w, float h,
                     std::string text, float size, Align align = Align::Center, Color c = kWhite,
                     bool bold = true, bool outline = true) {
    return Label(Node(s, std::move(name), parent, x, y, w, h), std::move(text), size, align, c, bold,
                 outline);
}

// A raised, rounded button in any colour: a darker lip under the face, a soft shine on its top half.
// The face is the button object itself, so a press flash tints the face.
inline GameObject& FaceButton(Scene& s, std::string name, GameObject* parent, float x, float y, float w,
                              float h, Color face, Color lip) {
    Box(Node(s, name + "Lip", parent, x, y - 6, w, h), lip, 22)->raycastTarget = false;
    GameObject& button = Node(s, std::move(name), parent, x, y, w, h);
    Box(button, face, 22);
    Box(Node(s, "Shine", &button, 0, h / 4 - 2, w - 14, h / 2 - 10), Color::Rgb(0xffffff, 0.16f), 16)
        ->raycastTarget = false;
    return button;
}

inline engine::Button* Press(GameObject& o, std::function<void()> onClick) {
    auto* b = o.AddComponent<engine::Button>();
    b->AddListener(std::move(onClick));
    return b;
}

inline engine::Animator* Anim(GameObject& o, std::string clip, float length, engine::Animator::Motion motion,
                              bool loop) {
    auto* a = o.AddComponent<engine::Animator>();
    a->clips.push_back({std::move(clip), length, loop, motion});
    return a;
}

} // namespace scenes::kit
