/*
 * Passes amounts to UnitNotation for their text and notes in index how many digit groups were
 * dropped. Awake claims the shared pointer, OnDestroy releases it, and Get covers the time when
 * none is registered.
 */
#include "state/BigIntegerCtrl_global.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "state/UnitNotation.h"

namespace {
// Three digits give 0, four give 3 / 3 = 1, and seven give 6 / 3 = 2.
int GroupsRemoved(std::size_t digits) {
    return digits > 3 ? static_cast<int>((digits - 1) / 3) : 0;
}
} // namespace

void BigIntegerCtrl_global::Awake() {
    if (bigInteger && bigInteger != this) {
        engine::log::Info("a second amount converter on '{}' switched itself off", gameObject().name);
        SetEnabled(false);
        return;
    }
    bigInteger = this;
}

void BigIntegerCtrl_global::OnDestroy() {
    // A switched-off duplicate must not clear the pointer to the registered converter.
    if (bigInteger == this) bigInteger = nullptr;
}

std::string BigIntegerCtrl_global::ChangeMoney(std::string_view haveGold) {
    index = GroupsRemoved(haveGold.size());
    return UnitNotation::ChangeMoney(haveGold);
}

std::string BigIntegerCtrl_global::ChangeMoney(const BigNumber& amount) {
    index = GroupsRemoved(amount.DigitCount());
    return UnitNotation::ChangeMoney(amount);
}

BigIntegerCtrl_global& BigIntegerCtrl_global::Get() {
    if (bigInteger) return *bigInteger;
    static BigIntegerCtrl_global standalone; // never attached: only its conversions are used
    return standalone;
}
