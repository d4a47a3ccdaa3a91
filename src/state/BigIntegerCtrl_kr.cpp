/*
 * Moves a 64-bit amount up or down in fixed steps, shows it in Korean units, then saves it and
 * reads it back.
 */
#include "state/BigIntegerCtrl_kr.h"

#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "state/UnitNotation.h"

#include <limits>

std::string BigIntegerCtrl_kr::ToStringKR(const BigNumber& value) {
    return UnitNotation::ToStringKR(value);
}

void BigIntegerCtrl_kr::Start() {
    if (MyText) MyText->text = ToStringKR(BigNumber(BigData));
}

void BigIntegerCtrl_kr::Update() {
    if (engine::Input::GetKey(engine::Key::S)) BtnPlus();
}

void BigIntegerCtrl_kr::BtnPlus() {
    Step(100'000'000);
}
void BigIntegerCtrl_kr::BtnMinus() {
    Step(-100'000'000);
}

void BigIntegerCtrl_kr::Step(std::int64_t delta) {
    // Held for long enough the amount would pass the 64-bit range: stop at its ends instead of wrapping.
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max(),
                   kMin = std::numeric_limits<std::int64_t>::min();
    // Comparing with kMax - delta avoids the overflow that adding first could cause. At kMax - 50,
    // a step of 100 000 000 lands on kMax.
    if (delta > 0 && BigData > kMax - delta)
        BigData = kMax;
    else if (delta < 0 && BigData < kMin - delta)
        BigData = kMin;
    else
        BigData += delta;
    if (MyText) MyText->text = ToStringKR(BigNumber(BigData));
    engine::PlayerPrefs::SetString(kSaveKey, BigNumber(BigData).ToString());
    auto back = BigNumber::Parse(engine::PlayerPrefs::GetString(kSaveKey, "0"));
    // Takes the stored value only if it parses and fits a long; where long has 32 bits, a larger
    // BigData stays as computed.
    if (back && back->Raw().fits_slong_p()) BigData = back->Raw().get_si();
}
