#pragma once
// How the sheet and the workbook print a length, an area and an angle: the
// one place where the unit's precision and its name come in.

#include <string>

#include "numbers/fixed_decimals.h"

namespace varlok {

inline std::string SheetLength(double length) { return Fixed(length, 5); }
inline std::string SheetArea(double area) { return Fixed(area, 5); }
inline std::string SheetAngle(double degrees) { return Fixed(degrees, 2); }
// Written after a length where it stands alone (the scale bar); empty while
// lengths are in the structure's own units.
inline std::string SheetUnitSuffix() { return ""; }

}  // namespace varlok
