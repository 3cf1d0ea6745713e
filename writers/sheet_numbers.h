#pragma once
// How the sheet and the workbook print a length, an area and an angle: the
// one place where the unit's precision and its name come in.

#include <cstdint>
#include <string>

#include "numbers/fixed_decimals.h"
#include "numbers/length_unit.h"

namespace varlok {

inline std::string SheetLength(double length, LengthUnit unit) { return LengthText(length, unit); }
inline std::string SheetArea(double area, LengthUnit unit) { return AreaText(area, unit); }
inline std::string SheetAngle(double degrees) { return Fixed(degrees, 2); }
// An angle kept in hundredths of a degree, as the text cut list prints it.
inline std::string SheetHundredths(uint16_t hundredths) {
  const unsigned rest = hundredths % 100u;
  std::string text = std::to_string(hundredths / 100u);
  text += rest < 10 ? ".0" : ".";
  text += std::to_string(rest);
  return text;
}
// Written after a length where it stands alone (the scale bar): " mm" and so
// on, empty in the structure's own units.
inline std::string SheetUnitSuffix(LengthUnit unit) {
  std::string suffix;
  if (unit != LengthUnit::Own) suffix.append(" ").append(LengthUnitName(unit));
  return suffix;
}

}  // namespace varlok
