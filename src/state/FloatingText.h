#pragma once
// One floating reward text ("+5" with an icon): a copy of the "PopupTextParent" template. When it
// becomes active it takes the text on its animator's object and removes itself once the animator's
// current clip has played.
#include "engine/Component.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Text;
} // namespace engine

class FloatingText final : public engine::Component {
public:
    engine::Animator* animator = nullptr;
    engine::Text* damageText = nullptr;
    std::vector<engine::GameObject*> iconList; // diamond, star, fever

    void SetText(const std::string& text);

protected:
    void OnEnable() override;
};
