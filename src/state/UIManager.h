#pragma once
// The HUD: every frame it shows gold, both incomes, the building count against the board's
// capacity, the fever duration, the diamonds and the tickets. Lives as long as the board scene.
#include "engine/Component.h"
#include "state/BigNumber.h"

#include <string>

namespace engine {
class Text;
}

class UIManager final : public engine::Component {
public:
    engine::Text* goldDisplayer = nullptr;
    engine::Text* goldPerDisplayer = nullptr; // not written
    engine::Text* TreeCountDisplayer = nullptr;
    engine::Text* goldPerSecDisplayer = nullptr;
    std::string OffgoldPerSecStr; // income per second in unit notation, read by the offline reward
    engine::Text* Sp_goldPerSecDisplayer = nullptr;
    engine::Text* FeverTimerText = nullptr;
    engine::Text* DiaDisplayer = nullptr;
    engine::Text* TicketDisplayer = nullptr;

protected:
    void Update() override;

private:
    // Last values drawn: a text is only rebuilt when its value moved.
    struct Shown {
        BigNumber gold, perSec, spPerSec; // perSec: the building-list rows' sum, without fever
        int trees = 0, maxTrees = 0, dia = 0, ticket = 0, diaFlying = 0, ticketFlying = 0;
        float fever = 0;
        bool feverOn = false;
    } shown_;
    bool drawn_ = false;
};
