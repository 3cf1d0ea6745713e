#pragma once
// A shape's computed value stored as the single a file holds.

#include "arithmetic/extended.h"

namespace varlok {

// Rounded to the nearest single; a value past the single range (a column
// whose rounded step carries a radius past the largest single, a geodesic
// dome raised past it) is an overflow, not an infinity.
float StoreSingle(const Extended& value);

}  // namespace varlok
