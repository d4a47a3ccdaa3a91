#pragma once
// The one registered amount-text converter of a scene. A second converter created while one is
// registered switches itself off; callers always go through `bigInteger`.
#include "engine/Component.h"
#include "state/BigNumber.h"

#include <string>
#include <string_view>

class BigIntegerCtrl_global final : public engine::Component {
public:
    static inline BigIntegerCtrl_global* bigInteger = nullptr;
    int index = 0; // three-digit groups removed by the last conversion

    std::string ChangeMoney(std::string_view haveGold);
    // The same text straight from the number (no full decimal conversion): what the HUD calls.
    std::string ChangeMoney(const BigNumber& amount);

    // The registered converter, or a stand-alone one when no scene has registered any (tools).
    static BigIntegerCtrl_global& Get();

protected:
    void Awake() override;
    void OnDestroy() override;
};
