#pragma once
// The tap button: each tap adds the stored gold per tap to the gold. Bound to a UI button.
#include "engine/Component.h"

class ClickButton final : public engine::Component {
public:
    void OnClick();
};
