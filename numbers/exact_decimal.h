#pragma once
// The decimal form of a number: sign, significant digits D and the integer-digit
// count e, so that the magnitude is 0.D x 10^e.
//
//   ExactDecimal(123.456789f) -> D "123456787109375", e 3  (exact value 123.456787109375)
//   ExactDecimal(0.3f)        -> D "3000000119209289", e 0 (0.300000011920928955078125, cut)
//   ExactDecimal(-0.0f)       -> D "", e 0, not negative
//
// A real keeps at most 16 significant digits of its exact binary value: the
// digits after the 16th are dropped, never rounded into the 16th.

#include <cstdint>

namespace varlok {

inline constexpr int kDecimalFormDigits = 16;

struct DecimalForm {
  bool negative = false;
  int count = 0;  // significant digits held, without trailing zeros; 0 for zero
  int e = 0;      // digits before the decimal point; 0 or less below 1; 0 for zero
  uint8_t digits[kDecimalFormDigits + 4] = {};  // digit values 0 to 9, most significant first
};

// The exact decimal expansion of a finite real, cut to its first 16 significant digits.
DecimalForm ExactDecimal(float value);

// The decimal form of magnitude / 10^decimals, with the given sign:
//   DecimalFormOf(12345679, 5, false) -> D "12345679", e 3   (123.45679)
DecimalForm DecimalFormOf(uint64_t magnitude, int decimals, bool negative);

}  // namespace varlok
