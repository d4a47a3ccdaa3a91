#include "scenes/UiKit.h"

#include "board/SizeClass.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "shell/KeyButtonListener.h"
#include "shell/LocalText.h"
#include "shell/ModalQueue.h"

#include <cmath>

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Scene;
using engine::Text;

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

Image* Ring(GameObject& o, Color c) {
    auto* img = Picture(o, "ui/ring", c);
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillAmount = 0;
    img->raycastTarget = false;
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

GameObject& FaceButton(Scene& s, std::string name, GameObject* parent, float x, float y, float w, float h,
                       Color face, Color lip) {
    Box(Node(s, name + "Lip", parent, x, y - 6, w, h), lip, 22)->raycastTarget = false;
    GameObject& button = Node(s, std::move(name), parent, x, y, w, h);
    Box(button, face, 22);
    Box(Node(s, "Shine", &button, 0, h / 4 - 2, w - 14, h / 2 - 10), Color::Rgb(0xffffff, 0.16f), 16)
        ->raycastTarget = false;
    return button;
}

engine::Button* Press(GameObject& o, std::function<void()> onClick) {
    auto* b = o.AddComponent<engine::Button>();
    b->AddListener(std::move(onClick));
    return b;
}

engine::Animator* Anim(GameObject& o, std::string clip, float length, engine::Animator::Motion motion,
                       bool loop) {
    auto* a = o.AddComponent<engine::Animator>();
    a->clips.push_back({std::move(clip), length, loop, motion});
    return a;
}

bool Korean() {
    return engine::Device::systemLanguage() == engine::SystemLanguage::Korean;
}

void Clicks(GameObject& root, const std::string& clip) {
    for (auto* button : root.GetComponentsInChildren<engine::Button>(true))
        if (!button->gameObject().GetComponent<KeyButtonListener>())
            button->gameObject().AddComponent<KeyButtonListener>()->aclip = clip;
}

GameObject& PopupLayer(Scene& s) {
    constexpr const char* kName = "PopupCanvas";
    for (GameObject* root : s.roots())
        if (root->name == kName) return *root;
    GameObject& layer = Node(s, kName, nullptr, 0, 0, engine::Canvas::kWidth, engine::Canvas::kHeight);
    layer.AddComponent<engine::Canvas>()->sortingOrder = 5;
    layer.AddComponent<ModalQueue>();
    return layer;
}

ModalPanel& OwnScreen(GameObject& root, int urgency, std::function<void()> onBack) {
    auto* panel = root.GetComponent<ModalPanel>();
    if (!panel) panel = root.AddComponent<ModalPanel>();
    panel->queue = PopupLayer(root.scene()).GetComponent<ModalQueue>();
    panel->urgency = urgency;
    panel->onBack = std::move(onBack);
    return *panel;
}

GameObject& Modal(Scene& s, std::string name, GameObject& parent, int urgency) {
    GameObject& root =
        Node(s, std::move(name), &parent, 0, 0, engine::Canvas::kWidth, engine::Canvas::kHeight);
    Box(root, kDim, 0);
    OwnScreen(root, urgency);
    return root;
}

GameObject& Window(Scene& s, std::string name, GameObject* parent, float y, float w, float h) {
    GameObject& window = Node(s, std::move(name), parent, 0, y, w, h);
    Sliced(window, "ui/panel");
    Anim(window, "Pop", 0.25f, engine::Animator::Motion::Pop, false);
    return window;
}

GameObject& DimmedWindow(Scene& s, const std::string& name, const std::string& bodySuffix, GameObject& parent,
                         float y, float w, float h, GameObject*& body) {
    GameObject& panel = Modal(s, name, parent);
    body = &Window(s, name + bodySuffix, &panel, y, w, h);
    panel.SetActive(false);
    return panel;
}

GameObject& CloseButton(Scene& s, std::string name, GameObject* parent, float x, float y, float size) {
    GameObject& b = FaceButton(s, std::move(name), parent, x, y, size, size, kRed, kRedLip);
    Picture(Node(s, "Icon", &b, 0, 2, size * 0.625f, size * 0.625f), "ui/icon_close")->raycastTarget = false;
    return b;
}

Text* Local(Scene& s, std::string name, GameObject* parent, float x, float y, float w, float h,
            const char* korean, const char* english, float size, Align align, Color c, bool outline) {
    Text* t = Caption(s, std::move(name), parent, x, y, w, h, english, size, align, c, true, outline);
    auto* local = t->gameObject().AddComponent<LocalText>();
    local->korean = korean;
    local->english = english;
    return t;
}

Color HexColor(const std::string& s, Color fallback) {
    if (s.size() != 7 || s[0] != '#') return fallback;
    try {
        return Color::Rgb(static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16)));
    } catch (const std::exception&) {
        return fallback;
    }
}

// UI picture of a building, sized by its size class: the art is 128 px wide and as tall as the
// building, so each class keeps the picture's own proportions at a common height.
engine::Vec2 BuildingPictureSize(int treeNum, float height) {
    static constexpr float kWidthShare[4] = {1.0f, 0.8f, 54.0f / 80.0f, 36.0f / 80.0f};
    const SizeClass* c = SizeClass::Of(treeNum);
    float share = c ? kWidthShare[c->number - 1] : 1.0f;
    return {std::round(height * share), height};
}

} // namespace scenes
