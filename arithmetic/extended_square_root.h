#pragma once
// The square root of an extended value, rounded to the nearest extended
// value (a tie cannot occur: the root of a whole number is never halfway
// between two): one definition on every machine, computed with integers alone.

#include "arithmetic/extended.h"

namespace varlok {

// +0 and -0 give themselves, +infinity itself; a negative value and NaN give NaN.
Extended SquareRoot(const Extended& x);

}  // namespace varlok
