#pragma once
// Scenery that changes each time it is shown: one entry of TFList, chosen at random, is shown and
// the others hidden.
#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
}

class LoadForest_Ctrl final : public engine::Component {
public:
    static constexpr int kChoices = 12; // entries 0 to 11 are chosen from

    std::vector<engine::GameObject*> TFList; // scene

    // The entry shown last, or -1 when the draw fell past the list (nothing is shown then).
    int shown() const { return shown_; }

protected:
    void OnEnable() override;

private:
    int shown_ = -1;
};
