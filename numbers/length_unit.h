#pragma once
// Lengths and areas as a builder reads them, in the unit the structure's
// radii and height were given in. Nothing is converted: the unit only picks
// the precision and is written beside the number.
//
//   unit  length                         area
//   own   5 decimals, no unit: 1.56434   5 decimals: 0.61364
//   mm    0.1 mm: 1500.0 mm              1 sq mm: 520042 sq mm
//   cm    0.01 cm: 150.00 cm             0.01 sq cm: 5200.42 sq cm
//   m     0.0001 m: 1.5000 m             0.0001 sq m: 0.5200 sq m
//   in    1/32 in, as a tape shows it:   0.01 sq in: 806.06 sq in
//         12 5/32 in, 1/2 in, 7 in
//   ft    feet, inches and 32nds:        0.01 sq ft: 5.60 sq ft
//         4 ft 11 5/32 in, 3 ft, 5/8 in
//
// Rounded to the nearest step, a half away from zero. A nonzero value that
// rounds to 0 is never printed as 0: it is written with three significant
// digits in the unit instead (3.1e-09 sq mm, 0.01 in for a hundredth of an
// inch). Lengths may be negative (a cut length), written with a minus.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/fixed_decimals.h"

namespace varlok {

enum class LengthUnit { Own, Millimetre, Centimetre, Metre, Inch, Foot };

// "mm", "cm", "m", "in", "ft"; nothing for another name.
std::optional<LengthUnit> LengthUnitNamed(std::string_view name);
// The name --unit takes, "" for the structure's own units.
std::string_view LengthUnitName(LengthUnit unit);
// "sq mm", ...; "" for the structure's own units.
// The unit and its precision in words: "millimetres, to 0.1 mm", ...
std::string_view LengthUnitWords(LengthUnit unit);
std::string_view AreaUnitName(LengthUnit unit);
// The names LengthUnitNamed knows, as a refusal lists them.
inline constexpr std::string_view kLengthUnitNames = "mm, cm, m, in or ft";

// Room for any length's or area's text with its unit.
inline constexpr std::size_t kUnitTextRoom = kFixedRoom + 16;
// The text with the unit beside it (none for the structure's own); gives its length.
std::size_t LengthTextInto(char (&text)[kUnitTextRoom], double value, LengthUnit unit);
std::size_t AreaTextInto(char (&text)[kUnitTextRoom], double value, LengthUnit unit);
std::string LengthText(double value, LengthUnit unit);
std::string AreaText(double value, LengthUnit unit);

}  // namespace varlok
