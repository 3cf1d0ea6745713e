#pragma once
// The two ways FormatReal reaches its digits. Most values of the system are
// rounded with 64-bit integers straight from the binary value; the rest go
// through the exact decimal expansion. Both give the same text for every value.

#include <cstddef>

#include "output/number_picture.h"

namespace varlok {

// FormatReal without its integer shortcut: always through the exact decimal expansion.
std::size_t FormatRealExact(float value, const PictureField& field, char* out);

}  // namespace varlok
