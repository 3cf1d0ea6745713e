#include "arithmetic/extended_square_root.h"

#include <bit>
#include <cstdint>

#include "arithmetic/wide_integer.h"

namespace varlok {
namespace {

struct IntegerRoot {
  uint64_t root;   // the largest whose square is at most the number
  Wide remainder;  // the number less the root's square: at most twice the root
};

// Digit by digit, two bits of the number a step: the remainder and the trial
// subtrahend 4 root + 1 stay within 66 bits.
IntegerRoot RootOf(Wide number) {
  uint64_t root = 0;
  Wide remainder{};
  for (int step = 63; step >= 0; --step) {
    const uint64_t pair = ShiftRight(number, 2 * step).low & 3;
    remainder = ShiftLeft(remainder, 2);
    remainder.low |= pair;
    const Wide trial = Add(ShiftLeft(Wide{0, root}, 2), Wide{0, 1});
    root <<= 1;
    if (!Less(remainder, trial)) {
      remainder = Subtract(remainder, trial);
      root |= 1;
    }
  }
  return {root, remainder};
}

}  // namespace

Extended SquareRoot(const Extended& x) {
  if (x.isNaN() || (x.isNegative() && !x.isZero())) return Extended::NotANumber();
  if (x.isZero() || x.isInfinite()) return x;
  // x = significand x 2^power, the significand's top bit set (a subnormal
  // shifted up to it).
  const int shift = std::countl_zero(x.significand());
  const uint64_t significand = x.significand() << shift;
  const int32_t power = x.exponent() - 63 - shift;
  // An even power of two outside the root: the significand times 2^64 or,
  // for an odd power, 2^63, a number of 127 or 128 bits whose root has 64.
  const bool odd = (power & 1) != 0;
  const Wide number = odd ? Wide{significand >> 1, significand << 63} : Wide{significand, 0};
  const int32_t rootPower = (power - (odd ? 63 : 64)) / 2;
  const IntegerRoot integer = RootOf(number);
  // The root lies above root + 1/2 exactly when the remainder exceeds the
  // root. Rounding up never carries out of 64 bits: the largest number,
  // (2^64 - 1) x 2^64, leaves a remainder equal to its root.
  const bool up = Less(Wide{0, integer.root}, integer.remainder);
  return Extended::FromParts(integer.root + (up ? 1 : 0), rootPower);
}

}  // namespace varlok
