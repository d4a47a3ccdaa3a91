#pragma once
// Common part of the drawn UI widgets: a colour and whether the pointer can hit it.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// An object's UI rectangle in canvas coordinates (bottom-left corner and size), scale included.
Rect UiRect(const GameObject& object);

class Graphic : public Component {
public:
    Color color{};
    bool raycastTarget = true;

    // The widget's rectangle in canvas coordinates (bottom-left corner and size), scale included.
    Rect CanvasRect() const;
};

} // namespace engine
