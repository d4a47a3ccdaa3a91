#pragma once
// Hides its own object; bound to the end of an effect's animation or to a control.
#include "engine/Component.h"

class FXfalseCtrl final : public engine::Component {
public:
    void HideOwnObject();
};
