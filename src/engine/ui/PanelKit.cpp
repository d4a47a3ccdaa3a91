#include "engine/ui/PanelKit.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine::kit {

GameObject& Node(Scene& s, std::string name, GameObject* parent, float x, float y, float w, float h) {
    GameObject& o = s.CreateObject(std::move(name), parent);
    o.transform().localPosition = {x, y, 0};
    o.transform().size = {w, h};
    return o;
}

Image* Picture(GameObject& o, std::string sprite, Color c) {
    auto* img = o.AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = c;
    return img;
}

Image* Sliced(GameObject& o, std::string sprite, Color c, float border) {
    auto* img = Picture(o, std::move(sprite), c);
    img->type = Image::Type::Sliced;
    img->sliceBorder = border;
    return img;
}

Image* Box(GameObject& o, Color c, float radius) {
    auto* img = o.AddComponent<Image>();
    img->color = c;
    img->cornerRadius = radius;
    return img;
}

Text* Label(GameObject& o, std::string text, float size, Align align, Color c, bool bold, bool outline) {
    auto* t = o.AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->alignment = align;
    t->color = c;
    t->bold = bold;
    t->outline = outline;
    return t;
}

Text* Caption(Scene& s, std::string name, GameObject* parent, float x, float y, float w, float h,
              std::string text, float size, Align align, Color c, bool bold, bool outline) {
    return Label(Node(s, std::move(name), parent, x, y, w, h), std::move(text), size, align, c, bold,
                 outline);
}

Text* Lettering(GameObject& o, std::string text, float size, Color c, Align align) {
    Text* t = Label(o, std::move(text), size, align, c, true, c == kWhite);
    t->raycastTarget = false;
    return t;
}

Button* Press(GameObject& o, std::function<void()> onClick) {
    auto* b = o.AddComponent<Button>();
    b->AddListener(std::move(onClick));
    return b;
}

Animator* Anim(GameObject& o, std::string clip, float length, Animator::Motion motion, bool loop) {
    auto* a = o.AddComponent<Animator>();
    a->clips.push_back({std::move(clip), length, loop, motion});
    return a;
}

GameObject& FaceButton(Scene& s, std::string name, GameObject* parent, float x, float y, float w, float h,
                       Color face, Color lip) {
    Box(Node(s, name + "Lip", parent, x, y - 6, w, h), lip, 22)->raycastTarget = false;
    GameObject& button = Node(s, std::move(name), parent, x, y, w, h);
    Box(button, face, 22);
    Box(Node(s, "Shine", &button, 0, h / 4 - 2, w - 14, h / 2 - 10), Color::Rgb(0xffffff, 0.16f), 16)
        ->raycastTarget = false;
    return button;
}

GameObject& HeldButton(Scene& s, std::string name, GameObject* parent, float x, float y, float w, float h,
                       Color face, Color lip) {
    GameObject& holder = Node(s, std::move(name), parent, x, y, w, h);
    Box(holder, Color::Rgb(0, 0.0f), 0);
    FaceButton(s, "Face", &holder, 0, 0, w, h, face, lip);
    return holder;
}

GameObject& TextButton(Scene& s, std::string name, GameObject* parent, float x, float y, float w, float h,
                       Color face, Color lip, std::string label, float textSize,
                       std::function<void()> onClick) {
    GameObject& b = HeldButton(s, std::move(name), parent, x, y, w, h, face, lip);
    Lettering(Node(s, "Label", &b, 0, 2, w - 16, h - 12), std::move(label), textSize);
    if (onClick) Press(b, std::move(onClick));
    return b;
}

std::vector<GameObject*> ButtonRow(Scene& s, GameObject& parent, float y, float w, float h, float gap,
                                   std::initializer_list<RowButton> buttons) {
    std::vector<GameObject*> made;
    const float step = w + gap;
    float x = -step * static_cast<float>(buttons.size() - 1) / 2;
    for (const RowButton& b : buttons) {
        made.push_back(&TextButton(s, b.name, &parent, x, y, w, h, b.face, b.lip, b.label, 30, b.onClick));
        x += step;
    }
    return made;
}

GameObject& Dim(Scene& s, std::string name, GameObject& parent, Color c) {
    GameObject& root = Node(s, std::move(name), &parent, 0, 0, Canvas::kWidth, Canvas::kHeight);
    Box(root, c, 0);
    return root;
}

GameObject& Overlay(Scene& s, std::string name, int sortingOrder, Color c) {
    GameObject& root = Node(s, std::move(name), nullptr, 0, 0, Canvas::kWidth, Canvas::kHeight);
    root.AddComponent<Canvas>()->sortingOrder = sortingOrder;
    Box(root, c, 0);
    return root;
}

GameObject& Window(Scene& s, std::string name, GameObject* parent, float y, float w, float h) {
    GameObject& window = Node(s, std::move(name), parent, 0, y, w, h);
    Sliced(window, "ui/panel");
    Anim(window, "Pop", 0.25f, Animator::Motion::Pop, false);
    return window;
}

GameObject& CloseButton(Scene& s, std::string name, GameObject* parent, float x, float y, float size) {
    GameObject& b = HeldButton(s, std::move(name), parent, x, y, size, size, kRed, kRedLip);
    Picture(Node(s, "Icon", &b, 0, 1, size * 0.625f, size * 0.625f), "ui/icon_close")->raycastTarget = false;
    return b;
}

} // namespace engine::kit
