#pragma once
// Rolls the gold counter to its new value instead of snapping: the text's `displayText` counts from
// the amount shown to the true one over a short time, while `text` (set by UIManager) always holds
// the true amount. Off with reduced motion. Sits on the counter's object.
#include "engine/Component.h"
#include "state/BigNumber.h"

namespace engine {
class Text;
}

class GoldRoll final : public engine::Component {
public:
    static constexpr float kRollSeconds = 0.45f;

    // The amount shown `t` seconds into a roll from `from` to `to` (ease-out; exactly `to` at the end).
    static BigNumber Between(const BigNumber& from, const BigNumber& to, float t);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Text* text_ = nullptr;
    BigNumber from_, to_, shown_;
    float t_ = -1;
    bool seen_ = false;
};
