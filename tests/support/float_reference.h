#pragma once
// An independent, plainly written reference for the texts of reals in number
// pictures, computed with exact big-integer arithmetic on the binary value
// m * 2^q of a float. Slow, and meant only to check the real formatter.

#include <string>

namespace varlok::test {

// The exact decimal value of a finite float: "123.456787109375", "-0.5", "0".
std::string ExactFloatText(float value);

// The text of a finite float in a plain field of integerPlaces "#" before a
// point and decimals "#" after it ("###.#####" is 3, 5): the value rounded at
// the last place, halves away from zero, then written with its leading "0",
// its minus sign, "%" and the whole number when too wide by 1 to 4 places, and
// the exponent form when wider still.
std::string ReferenceFieldText(float value, int integerPlaces, int decimals);

}  // namespace varlok::test
