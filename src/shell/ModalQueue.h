#pragma once
// One panel at a time. A panel that opens while another shows is held back (hidden) and waits here,
// unless a press opened it (a press reaches only the panel on top, so what it opens belongs to that
// panel) or it belongs to the panel on top: then it shows over it. When the screen is free again the next
// waiting panel opens, the most urgent first, then in the order they came. Panels that open in the same
// frame, before the player has seen either, are sorted the same way. A card of the scene that survives
// loads (the guide after the first mini-game) holds them all while it shows. Lives on the popup canvas;
// rebuilt with the scene.
#include "engine/Component.h"

#include <cstdint>
#include <vector>

class ModalPanel;

class ModalQueue final : public engine::Component {
public:
    // The panel on top, or null when none shows.
    ModalPanel* Top() const { return shown_.empty() ? nullptr : shown_.back(); }
    const std::vector<ModalPanel*>& Shown() const { return shown_; }
    const std::vector<ModalPanel*>& Waiting() const { return waiting_; }

    // From ModalPanel: it was switched on / off / is going away.
    void Opened(ModalPanel& panel);
    void Closed(ModalPanel& panel);
    void Forget(ModalPanel& panel);

protected:
    void Update() override; // opens the next waiting panel once none shows
    void OnDestroy() override;

private:
    void Hold(ModalPanel& panel);

    std::vector<ModalPanel*> shown_;   // bottom to top
    std::vector<ModalPanel*> waiting_; // in opening order
    ModalPanel* holding_ = nullptr;    // being switched off to wait, not closed
    ModalPanel* releasing_ = nullptr;  // being switched on from the queue
    std::int64_t shownFrame_ = -1;     // the frame the bottom panel opened in
};
