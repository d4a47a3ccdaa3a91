#pragma once
// The two compact amount texts: the alphabetic unit notation every amount on screen uses ("1.234A"), and
// the Korean four-digit-group notation of the test panel ("1만 2345원").
#include "state/BigNumber.h"

#include <cstddef>
#include <string>
#include <string_view>

class UnitNotation {
public:
    static constexpr int kUnitCount = 443;
    // The longest amount the unit table can name: 443 groups of three digits.
    static constexpr std::size_t kMaxUnitDigits = 3 * kUnitCount;

    // Alphabetic notation of a decimal text: leading group, up to three truncated decimals, unit suffix.
    static std::string ChangeMoney(std::string_view haveGold);
    // Same text from the digit count and leading digits only; cheap enough for every frame.
    static std::string ChangeMoney(const BigNumber& value);
    // Korean notation, UTF-8; the single blanks between the groups are always present.
    static std::string ToStringKR(const BigNumber& value);
    // Unit of 1000^index; empty for index 0 and outside the table.
    static std::string_view UnitSuffix(int index);
};
