#pragma once
// Powers of ten in extended precision, for reading decimal replies.

#include "arithmetic/extended.h"

namespace varlok {

// value times 10^exponent, for |exponent| <= 383. The power is applied as up to
// three factors, one for each octal digit j of |exponent|, lowest first:
// 10^j, then 10^(8j), then 10^(64j) (their reciprocals for a negative
// exponent); a zero digit applies no factor. Every product is rounded to
// extended, so the result is not always the correctly rounded one.
Extended ScaleByPowerOfTen(Extended value, int exponent);

// The factor for 10^power: the extended value nearest the exact power.
// power is one of +-j, +-8j (j = 1..7) or +-64j (j = 1..5); 1 for any other.
Extended PowerOfTenFactor(int power);

}  // namespace varlok
