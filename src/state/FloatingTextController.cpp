/*
 * Turns a reward into a labelled copy of the template under the text canvas, placed near a target.
 * The button methods format the amount and call CreateFloatingText, which carries the position
 * from world space through the camera's screen to canvas coordinates. Template and canvas are
 * static and shared, so a missing one is looked up again on the next request, and if it is still
 * absent nothing is created.
 */
#include "state/FloatingTextController.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "state/BigIntegerCtrl_global.h"
#include "state/FloatingText.h"

void FloatingTextController::Initialize() {
    engine::Scene* scene = engine::SceneManager::active();
    canvas = scene ? scene->Find(kCanvas) : nullptr;
    if (!popupText) popupText = engine::Resources::LoadPrefab(kTemplate);
}

void FloatingTextController::OnDestroy() {
    // The canvas goes with this scene; the next scene's controller finds its own.
    if (canvas && &canvas->scene() == &scene()) canvas = nullptr;
}

namespace {

// World position of a scene object; a UI object's is where the main camera sees its canvas point.
engine::Vec3 WorldPositionOf(const engine::GameObject& o, const engine::Camera* cam) {
    engine::Vec3 p = o.transform().position();
    // An object outside any canvas already has a world position; without a camera a canvas point
    // cannot be converted and is returned unchanged.
    if (!engine::Canvas::Of(o) || !cam) return p;
    engine::Vec2 screen = engine::Canvas::CanvasToScreen(p.xy());
    return cam->ScreenToWorldPoint({screen.x, screen.y, 0});
}

} // namespace

FloatingText* FloatingTextController::CreateFloatingText(const std::string& text,
                                                         const engine::GameObject& location, int num) {
    if (!canvas || !popupText) Initialize();
    if (!canvas || !popupText) {
        engine::log::Warn("floating text '{}' not shown: no '{}' or no '{}' template", text, kCanvas,
                          kTemplate);
        return nullptr;
    }
    engine::GameObject& copy = canvas->scene().Instantiate(*popupText, canvas);
    auto* floating = copy.GetComponent<FloatingText>();

    const engine::Camera* cam = engine::Camera::main();
    engine::Vec3 world = WorldPositionOf(location, cam);
    world.x += 0.3f + engine::Random::Range(-0.001f, 0.001f);
    world.y += 1;
    world.z = 0;
    // This value stands when there is no main camera, so the offset applied above then has no
    // effect.
    engine::Vec2 at = location.transform().position().xy();
    if (cam) {
        engine::Vec3 screen = cam->WorldToScreenPoint(world);
        at = engine::Canvas::ScreenToCanvas({screen.x, screen.y});
    }
    // The copy is a child of the canvas, so its position is relative: a point at (500, 300) under
    // a canvas at (400, 200) gives (100, 100).
    engine::Vec3 origin = canvas->transform().position();
    copy.transform().localPosition = {at.x - origin.x, at.y - origin.y, 0};

    if (floating) {
        floating->SetText(text);
        // Icons are numbered from 1 but indexed from 0: num 2 turns on entry 1 and turns off the
        // others.
        if (num >= 1 && num <= 3)
            for (std::size_t i = 0; i < floating->iconList.size(); ++i)
                if (floating->iconList[i]) floating->iconList[i]->SetActive(static_cast<int>(i) == num - 1);
    }
    return floating;
}

void FloatingTextController::Btn_PopupText_Dia(int value) {
    if (Target) CreateFloatingText("+" + std::to_string(value), *Target, 1);
}

void FloatingTextController::Btn_PopupText_Star(const std::string& value) {
    if (Target) CreateFloatingText("+ " + BigIntegerCtrl_global::Get().ChangeMoney(value), *Target, 2);
}

void FloatingTextController::Btn_PopupText_Red(int value) {
    if (Target) CreateFloatingText("-" + std::to_string(value) + "%", *Target, 3);
}
