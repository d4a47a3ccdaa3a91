#pragma once
// Makes the floating reward texts: copies of the "PopupTextParent" template placed on the text canvas
// "CanvasText" just above a scene position, with one of three icons. The template and the canvas are
// shared by every controller; the canvas is looked up again whenever a controller starts.
#include "engine/Component.h"
#include "engine/Scene.h"

#include <string>

namespace engine {
class GameObject;
}

class FloatingText;

class FloatingTextController final : public engine::Component {
public:
    static constexpr const char* kTemplate = "PopupTextParent";
    static constexpr const char* kCanvas = "CanvasText";

    static inline const engine::Prefab* popupText = nullptr;
    static inline engine::GameObject* canvas = nullptr;
    engine::GameObject* Target = nullptr;

    static void Initialize();
    // num 1 shows the diamond icon, 2 the star, 3 the fever; any other number leaves the icons alone.
    static FloatingText* CreateFloatingText(const std::string& text, const engine::GameObject& location,
                                            int num);

    void Btn_PopupText_Dia(int value);
    void Btn_PopupText_Star(const std::string& value); // a decimal amount, shown in unit notation
    void Btn_PopupText_Red(int value);

protected:
    void Start() override { Initialize(); }
    void OnDestroy() override;
};
