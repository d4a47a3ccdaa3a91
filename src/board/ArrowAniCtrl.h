#pragma once
// The roulette's pointer: it ticks (its animator's "ArrowTrigger") each time a segment's collider
// passes through its trigger.
#include "engine/Component.h"

class ArrowAniCtrl final : public engine::Component {
public:
    static constexpr const char* kTag = "rouletteColl";
    static constexpr const char* kTrigger = "ArrowTrigger";

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
