#pragma once
// The shortest decimal text that reads back as a given single, byte for byte
// the text of the plain std::to_chars(first, last, float): the fewest digits
// that round to the single (the nearest of them, ties to even), in fixed
// notation unless the exponent form is shorter.
//   1.0f -> "1", 0.1f -> "0.1", -0.0f -> "-0", 0.001f -> "0.001",
//   0.0001f -> "1e-04", 0.00012f -> "0.00012", 1e6f -> "1e+06",
//   1.5e6f -> "1500000", 123456792.0f -> "123456792" (the whole number, not
//   "1.2345679e+08"), 2097152.25f -> "2097152.2" (the tie to the even
//   digit), the least denormal -> "1e-45", the largest single -> "3.4028235e+38".

#include <cstddef>

namespace varlok {

// At most this many bytes ("-1.00000075e-36" is as long as any).
inline constexpr std::size_t kShortestSingleSize = 15;

// Lays out value's text from at, which must have room for
// kShortestSingleSize bytes; gives its end. Bytes of that room past the end
// may be overwritten: the text is stored in whole words.
// Infinities and NaNs come out as "inf", "-inf", "nan", "-nan".
char* LayOutShortestSingle(char* at, float value);

}  // namespace varlok
