#pragma once
// A panel that owns the screen while it shows: its object is a full-screen dim that takes every press,
// on the popup canvas above the HUD and the board. It tells its queue when it shows and hides; the
// queue decides whether it may show now or waits (ModalQueue). Made by the scene builders' kit.
// A card of the scene that survives loads has no queue: while it shows, every queue's panels wait.
#include "engine/Component.h"

#include <functional>
#include <vector>

class ModalQueue;

class ModalPanel final : public engine::Component {
public:
    // Which of several waiting panels opens first: the lower, then the earlier.
    enum Urgency { Tutorial = 0, Reward = 1, Window = 2 };

    ModalQueue* queue = nullptr; // scene: the board's one queue
    int urgency = Window;
    // The panel this one belongs to (a tripled reward over its offer): it opens over that one at once.
    ModalPanel* over = nullptr;
    // The back key while this panel is on top and the game manager holds nothing for it; none: nothing.
    std::function<void()> onBack;

    // A card without a queue shows now.
    static bool AnyCoverShown() { return !covers_.empty(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline std::vector<const ModalPanel*> covers_;
};
