#pragma once
// How the sheet and the workbook print a length, an area and an angle: the
// one place where the unit's precision and its name come in.

#include <string>

#include "numbers/fixed_decimals.h"
#include "numbers/length_unit.h"

namespace varlok {

inline std::string SheetLength(double length, LengthUnit unit) { return LengthText(length, unit); }
inline std::string SheetArea(double area, LengthUnit unit) { return AreaText(area, unit); }
inline std::string SheetAngle(double degrees) { return Fixed(degrees, 2); }
// Written after a length where it stands alone (the scale bar): " mm" and so
// on, empty in the structure's own units.
inline std::string SheetUnitSuffix(LengthUnit unit) {
  std::string suffix;
  if (unit != LengthUnit::Own) suffix.append(" ").append(LengthUnitName(unit));
  return suffix;
}

}  // namespace varlok
