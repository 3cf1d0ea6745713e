#pragma once
// The text of a real in any numeric field, without the layouts of the
// system's two fields: most values are rounded with 64-bit integers straight
// from the binary value and laid out by the general rules (a short plain
// field in a few word operations); the rest go through the exact decimal
// expansion. Both ways give the same text for every value.
//
//   FormatRealInAnyField(-3.14159f, "###.##")   -> " -3.14"      (integers, short plain layout)
//   FormatRealInAnyField(1234.5f, "#,###.##")   -> "1,234.50"    (integers, general layout)
//   FormatRealInAnyField(1.5f, "##.##^^^^")     -> " 1.50E+00"   (carets: the exact expansion)
//   FormatRealExact(123.456789f, "###.#####")   -> "123.45679"

#include <cstddef>

#include "numbers/number_picture.h"

namespace varlok {

// FormatReal without the layouts of the system's two fields.
std::size_t FormatRealInAnyField(float value, const PictureField& field, char* out);

// FormatReal always through the exact decimal expansion.
std::size_t FormatRealExact(float value, const PictureField& field, char* out);

}  // namespace varlok
