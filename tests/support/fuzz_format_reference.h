#pragma once
// The exact reference for the text of a number in a numeric field, plainly
// written and slow, and independent of the formatter it checks: the exact
// decimal value of the number (a float is m * 2^q, expanded digit by digit in
// big-integer arithmetic), rounded at the field's last place with halves away
// from zero, then laid out. The tests and the format fuzz target trust it.
//
//   ExactFloatText(123.456789f)                -> "123.456787109375"
//   ReferenceRealText(0.015625f, "###.#####")  -> "  0.01563"
//   ReferenceRealText(-0.000001f, "###.#####") -> " -0.00000"
//   ReferenceRealText(99.9996f, "##.###")      -> "%100.000"
//   ReferenceRealText(12345678.f, "###.#####") -> "% 12.34568E+06"
//   ReferenceRealText(-12.5f, "$$##.##")       -> "-$12.50"
//   ReferenceRealText(-5.f, "##.##-")          -> " 5.00-"
//   ReferenceRealText(123.456f, "##.##^^^^")   -> " 1.23E+02"
//   ReferenceIntegerText(1234567, "#####,")    -> "%1,234,567"
//
// It knows every kind of numeric field: grouping, both signs, currency, star
// fill and carets. A real is rounded from its exact value, as the system's
// fields show it; the system's decimal form keeps only 16 significant digits,
// which could tell in a field of 12 places or more, so for reals such fields
// are refused (std::invalid_argument), and so are infinities and NaNs.

#include <cstdint>
#include <string>

#include "numbers/number_picture.h"

namespace varlok::test {

// The exact decimal value of a finite float, as digits and the power of ten
// of the last one: 0.75f is {"75", -2}; 0 is {"0", 0}.
struct ExactDecimalValue {
  bool negative = false;  // never for a zero
  std::string digits;     // no leading zeros; "0" for zero
  int exponent = 0;
};
ExactDecimalValue ExactValueOf(float value);

// The exact decimal value of a finite float as text: "123.456787109375", "-0.5", "0".
std::string ExactFloatText(float value);

std::string ReferenceRealText(float value, const PictureField& field);
std::string ReferenceIntegerText(int32_t value, const PictureField& field);

}  // namespace varlok::test
