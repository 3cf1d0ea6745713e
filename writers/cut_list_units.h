#pragma once
// How the cut list's lengths are read: the unit the structure's radii and
// height were given in, and the hub offset, where a strut stops short of its
// node's centre (negative: reaches past it). A strut's cut length is its
// centre-to-centre length less twice the offset.

#include <optional>

#include "numbers/length_unit.h"

namespace varlok {

struct CutListUnits {
  LengthUnit unit = LengthUnit::Own;
  std::optional<double> hubOffset;  // in unit; cut lengths are listed only with one

  double CutLength(double length) const { return length - 2 * hubOffset.value_or(0); }
};

}  // namespace varlok
