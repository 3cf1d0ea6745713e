#pragma once
// Writing a decimal form into a numeric field.
//
//   {D "123456787109375", e 3}    in "###.#####" -> "123.45679"
//   {D "5", e 0, negative}        in "###.#####" -> " -0.50000"
//   {D "9999960327148437", e 2}   in "##.###"    -> "%100.000"   (rounded, then too wide)
//   {D "1234567", e 7}            in "##.###"    -> "% 1.235E+06" (far too wide: exponent form)

#include "numbers/exact_decimal.h"
#include "numbers/number_picture.h"

namespace varlok {

// Rounds the form at the field's last place (halves away from zero) and writes
// the field's text into out; gives the end of the text.
char* WriteDecimalField(DecimalForm form, const PictureField& field, char* out);

// The same for a form already rounded at the field's last place, in a field without carets.
char* WriteRoundedDecimalField(const DecimalForm& form, const PictureField& field, char* out);

}  // namespace varlok
