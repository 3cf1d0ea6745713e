#pragma once
// An independent reference for the text of one number in a numeric field,
// plainly written and slow: the exact decimal value of the number (a float
// is m * 2^q, expanded digit by digit in big-integer arithmetic), rounded at
// the field's last place with halves away from zero, then laid out.
//
//   ReferenceRealText(0.015625f, "###.#####")    -> "  0.01563"
//   ReferenceRealText(-0.000001f, "###.#####")   -> " -0.00000"
//   ReferenceRealText(99.9996f, "##.###")        -> "%100.000"
//   ReferenceRealText(12345678.f, "###.#####")   -> "% 12.34568E+06"
//   ReferenceIntegerText(1234567, "#####,")      -> "%1,234,567"
//
// It knows the fields of the system's templates: digit places before an
// optional point, digits after it, and grouping by thousands. Fields with
// signs, currency, star fill or carets are refused (std::invalid_argument),
// and so are infinities and NaNs.

#include <cstdint>
#include <string>

#include "output/number_picture.h"

namespace varlok::fuzz {

// The exact decimal value of a finite float, as digits and the power of ten
// of the last one: 0.75f is {"75", -2}; 0 is {"0", 0}.
struct ExactDecimalValue {
  bool negative = false;  // never for a zero
  std::string digits;     // no leading zeros; "0" for zero
  int exponent = 0;
};
ExactDecimalValue ExactValueOf(float value);

std::string ReferenceRealText(float value, const PictureField& field);
std::string ReferenceIntegerText(int32_t value, const PictureField& field);

}  // namespace varlok::fuzz
