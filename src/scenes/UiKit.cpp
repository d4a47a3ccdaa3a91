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

Image* Ring(GameObject& o, Color c) {
    auto* img = Picture(o, "ui/ring", c);
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillAmount = 0;
    img->raycastTarget = false;
    return img;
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
    GameObject& root = engine::kit::Dim(s, std::move(name), parent);
    OwnScreen(root, urgency);
    return root;
}

GameObject& DimmedWindow(Scene& s, const std::string& name, const std::string& bodySuffix, GameObject& parent,
                         float y, float w, float h, GameObject*& body) {
    GameObject& panel = Modal(s, name, parent);
    body = &Window(s, name + bodySuffix, &panel, y, w, h);
    panel.SetActive(false);
    return panel;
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
