/*
 * Rounds an extended value to single and ends the run if that gives an infinity of either sign.
 */
#include "shape/stored_single.h"

#include <cmath>

#include "base/fatal_error.h"
#include "shape/shape_sites.h"

namespace varlok {

float StoreSingle(const Extended& value) {
  const float stored = value.ToSingle();
  if (std::isinf(stored)) FatalError(ErrorNumber::Overflow, ShapeSite::StoreOverflow);
  return stored;
}

}  // namespace varlok
