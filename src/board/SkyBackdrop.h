#pragma once
// The sky behind the board: a picture that follows the main camera and always fills its view, at
// any zoom and screen shape, drawn before everything else.
#include "engine/Component.h"

class SkyBackdrop final : public engine::Component {
protected:
    void LateUpdate() override;
};
