#pragma once
// The shortest decimal text that reads back as a given double: that of the
// plain std::to_chars(first, last, double), the fewest digits that round to
// the double, in fixed notation unless the exponent form is shorter. The
// same text on every platform, and a JSON number for every finite value.
//   0.1 -> "0.1", 1500.0 -> "1500", 3.1e-09 -> "3.1e-09", -0.0 -> "-0",
//   1e+22 -> "1e+22", 0.1 + 0.2 -> "0.30000000000000004".

#include <cstddef>

namespace varlok {

// At most this many bytes ("-2.2250738585072014e-308" is as long as any).
inline constexpr std::size_t kShortestDoubleRoom = 32;

// Lays out value's text into text; gives its length. Infinities and NaNs
// come out as "inf", "-inf", "nan", "-nan".
std::size_t ShortestDoubleInto(char (&text)[kShortestDoubleRoom], double value);

// The text of value with this many significant digits (1 to 17), in the
// shorter of the fixed and the exponent notation, trailing zeros dropped:
// Significant(3.14159e-9, 3) -> "3.14e-09", Significant(0.000123456, 3) -> "0.000123".
std::size_t SignificantInto(char (&text)[kShortestDoubleRoom], double value, int digits);

}  // namespace varlok
