// The shortest text of a single, after Giulietti's Schubfach: a single
// c * 2^q stands for every real in its rounding interval, the reals that read
// back as it. Scaled by 10^-k for the k that makes the interval between 1 and
// 10 units wide, the interval holds at least one whole number and at most one
// multiple of ten. So the shortest text is that multiple of ten, where there
// is one, and else the whole number nearest the single: no search over digit
// counts. Three products with one power of ten give the scaled single and the
// ends of its interval, each rounded to odd with two bits below the unit,
// which keeps every comparison with a half or whole number exact.

#include "numbers/shortest_single.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "base/little_endian.h"

namespace varlok {
namespace {

// __extension__: the 128-bit integer is GCC's and Clang's own, not standard C++.
__extension__ typedef unsigned __int128 Wide;

// ---- The powers of ten, worked out at compile time ------------------------

// The decimal exponents k a single's interval needs (10^k at most 2^q).
constexpr int kMinK = -45;
constexpr int kMaxK = 31;

// 10^-k as significand * 2^(exponent - 63), 2^63 <= significand < 2^64,
// rounded up: the products then err only upwards, by less than one unit of
// the significand times the factor.
struct InversePowerOfTen {
  uint64_t significand;
  int exponent;
};

constexpr Wide PowerOfFive(int n) {
  Wide power = 1;
  for (int i = 0; i < n; ++i) power *= 5;
  return power;
}

constexpr int BitWidth(Wide x) {
  int width = 0;
  for (; x != 0; x >>= 1) ++width;
  return width;
}

constexpr InversePowerOfTen InversePowerOf(int k) {
  const Wide five = PowerOfFive(k < 0 ? -k : k);
  const int width = BitWidth(five);
  if (k <= 0) {
    // 10^-k = 5^-k * 2^-k: the leading 64 bits of 5^-k, rounded up.
    if (width <= 64) return {static_cast<uint64_t>(five << (64 - width)), width - 1 - k};
    const int dropped = width - 64;
    const bool inexact = (five & ((Wide{1} << dropped) - 1)) != 0;
    return {static_cast<uint64_t>(five >> dropped) + (inexact ? 1 : 0), width - 1 - k};
  }
  // 10^-k = 2^-k / 5^k: 2^(63 + width) / 5^k, rounded up, by long division
  // (the dividend is wider than 128 bits, the divisor and remainder are not).
  uint64_t quotient = 0;
  Wide remainder = 1;
  for (int bit = 0; bit < 63 + width; ++bit) {
    remainder <<= 1;
    quotient <<= 1;
    if (remainder >= five) {
      remainder -= five;
      quotient |= 1;
    }
  }
  return {quotient + (remainder != 0 ? 1 : 0), -width - k};
}

constexpr auto kInversePowers = [] {
  std::array<InversePowerOfTen, kMaxK - kMinK + 1> powers{};
  for (int k = kMinK; k <= kMaxK; ++k) powers[static_cast<std::size_t>(k - kMinK)] = InversePowerOf(k);
  return powers;
}();

// Entries checked against exact big-number arithmetic: 10^0; 10^-1 as
// 0xCCCC...CD * 2^-67; 10^45, whose 5^45 is wider than 64 bits; 10^-31.
constexpr bool PowerIs(int k, uint64_t significand, int exponent) {
  const InversePowerOfTen& power = kInversePowers[static_cast<std::size_t>(k - kMinK)];
  return power.significand == significand && power.exponent == exponent;
}
static_assert(PowerIs(0, uint64_t{1} << 63, 0));
static_assert(PowerIs(1, 0xCCCCCCCCCCCCCCCD, -4));
static_assert(PowerIs(-45, 0xB35DBF821AE4F38C, 149));
static_assert(PowerIs(31, 0x81CEB32C4B43FCF5, -103));

// floor(log10(2^q)), and floor(log10(3/4 * 2^q)) for the interval of a
// power of two, whose lower neighbour is half as far as its upper one.
constexpr int DecimalExponent(int q, bool irregular) {
  return irregular ? (q * 1262611 - 524031) >> 22 : (q * 1262611) >> 22;
}

// 10^k <= a * 2^b, exactly.
constexpr bool PowerOfTenAtMost(int k, Wide a, int b) {
  // Both sides as an odd-ish factor times a power of two; shift the smaller
  // power of two away.
  Wide left = k >= 0 ? PowerOfFive(k) : 1;
  Wide right = k >= 0 ? a : a * PowerOfFive(-k);
  const int twos = k - b;  // 2^k on the left against 2^b on the right
  if (twos >= 0) {
    left <<= twos;
  } else {
    right <<= -twos;
  }
  return left <= right;
}

// Every binary exponent of a single gets the k with 10^k <= width < 10^(k+1),
// inside the table, and a product shift of 1 to 4 bits (see Scaled).
constexpr bool DecimalExponentsHold() {
  for (int q = -149; q <= 104; ++q) {
    for (const bool irregular : {false, true}) {
      const int k = DecimalExponent(q, irregular);
      const Wide a = irregular ? 3 : 1;
      const int b = irregular ? q - 2 : q;
      if (k < kMinK || k > kMaxK) return false;
      if (!PowerOfTenAtMost(k, a, b) || PowerOfTenAtMost(k + 1, a, b)) return false;
      const int shift = q + kInversePowers[static_cast<std::size_t>(k - kMinK)].exponent + 1;
      if (shift < 1 || shift > 4) return false;
    }
  }
  return true;
}
static_assert(DecimalExponentsHold());

// ---- The shortest decimal ---------------------------------------------------

// digits * 10^exponent.
struct Decimal {
  uint32_t digits;
  int exponent;
};

// x * 2^(q - 2) * 10^-k, times 4 and rounded to odd: the floor, with its last
// bit set when anything was cut off. Compared with an even number it then
// compares as the exact value would. x < 2^26 and shift <= 4 keep the factor
// below 2^30, so the upward error of the product stays below 2^30 in its low
// word; a true fraction is never that close to a whole number.
uint64_t Scaled(uint64_t x, int shift, uint64_t power) {
  const Wide product = Wide{x << shift} * power;
  const auto whole = static_cast<uint64_t>(product >> 64);
  const auto fraction = static_cast<uint64_t>(product);
  return whole | ((fraction >> 30) != 0 ? 1 : 0);
}

// The shortest decimal in the rounding interval of c * 2^q, c > 0.
Decimal ShortestDecimal(uint32_t c, int q, bool irregular) {
  const int k = DecimalExponent(q, irregular);
  const InversePowerOfTen& power = kInversePowers[static_cast<std::size_t>(k - kMinK)];
  const int shift = q + power.exponent + 1;

  // In quarters of the single's unit: the single, and its interval, whose
  // ends read back as the single only when c is even (ties go to even).
  const uint64_t quarters = uint64_t{c} << 2;
  const uint64_t open = c & 1;
  const uint64_t middle = Scaled(quarters, shift, power.significand);
  const uint64_t least = Scaled(quarters - (irregular ? 1 : 2), shift, power.significand) + open;
  const uint64_t greatest = Scaled(quarters + 2, shift, power.significand) - open;
  // Of the candidates below, each is known to lie on one side of the single,
  // so one end of the interval decides whether it is inside. Which one wins
  // varies from number to number, so it is selected with arithmetic on the
  // comparisons' 0 or 1: a branch would be guessed wrong about every other time.
  const uint64_t below = middle >> 2;  // the whole number at or below the single
  const uint64_t tens = below / 10 * 10;
  // The one multiple of ten that can be inside is the one below the single or the one above.
  const uint64_t lowTenInside = least <= 4 * tens;
  const uint64_t highTenInside = 4 * tens + 40 <= greatest;
  // Else at least one of the whole numbers around the single is inside: the
  // nearer, the even one when the single lies halfway.
  const uint64_t belowInside = least <= 4 * below;
  const uint64_t aboveInside = 4 * below + 4 <= greatest;
  const uint64_t half = 4 * below + 2;
  const uint64_t nearerAbove = uint64_t{middle > half} | (uint64_t{middle == half} & below);
  const uint64_t nearest = below + ((1 - belowInside) | (aboveInside & nearerAbove & 1));
  const uint64_t ten = tens + 10 * highTenInside;
  const uint64_t tenMask = 0 - (lowTenInside | highTenInside);  // all ones when a multiple of ten is inside
  const uint64_t digits = (ten & tenMask) | (nearest & ~tenMask);
  return {static_cast<uint32_t>(digits), k};
}

// ---- The text ---------------------------------------------------------------

// The eight decimal digits of x < 10^8, leading zeros included, one per
// byte, the first in the lowest: all at once in one 64-bit word, where digit
// by digit would take a division each. x splits into two halves of four
// digits in 32-bit lanes, each of those into two of two digits in 16-bit
// lanes, and each of those into two digits in bytes. A division of every lane
// at once by 100 or 10 is a multiplication and a shift (kByHundred,
// kByTen); no lane's product overflows into the next, and the mask keeps
// each lane's quotient from the bits that the shift brings down from the next.
constexpr uint64_t kByHundred = 10486;  // 2^20 / 100, rounded up
constexpr uint64_t kByTen = 103;        // 2^10 / 10, rounded up
constexpr bool DivisionsHold() {
  for (uint64_t a = 0; a < 10000; ++a) {
    if ((a * kByHundred) >> 20 != a / 100) return false;
  }
  for (uint64_t b = 0; b < 100; ++b) {
    if ((b * kByTen) >> 10 != b / 10) return false;
  }
  return true;
}
static_assert(DivisionsHold());
static_assert(10000 * kByHundred < uint64_t{1} << 32 && 100 * kByTen < uint64_t{1} << 16);

constexpr uint64_t EightDigits(uint32_t x) {
  uint64_t lanes = x / 10000 | uint64_t{x % 10000} << 32;
  uint64_t high = (lanes * kByHundred) >> 20 & 0x0000007F0000007F;
  lanes = high | (lanes - high * 100) << 16;
  high = (lanes * kByTen) >> 10 & 0x000F000F000F000F;
  return high | (lanes - high * 10) << 8;
}
static_assert(EightDigits(12345678) == 0x0807060504030201);
// The word is stored lowest byte first (StoreLittleEndian).
static_assert(EightDigits(90) == 0x0009000000000000);

// Lays out the decimal digits of x so that they end at end; gives their start.
char* LayOutDigitsBefore(char* end, uint64_t x) {
  for (; x >= 10; x /= 10) *--end = static_cast<char>('0' + x % 10);
  *--end = static_cast<char>('0' + x);
  return end;
}

// Stores the bytes of word from at, its lowest byte first.
void Store8(char* at, uint64_t word) { StoreLittleEndian(at, word); }
void Store4(char* at, uint32_t word) { StoreLittleEndian(at, word); }

// The text of a positive single c * 2^q from its shortest decimal, in at most
// 14 bytes from at; bytes past its end may be overwritten. Fixed notation is
// taken unless the exponent form is shorter; fixed whole numbers are written
// exactly, as printf's "%.0f" would (123456792, not 123456790).
//
// The digits are put together in words and stored whole, overlapping: a
// scratch buffer of bytes, read back in words, would stall each read until
// the bytes stored into it reach the cache.
char* LayOutPositive(char* at, Decimal decimal, uint32_t c, int q) {
  // The decimal has at most nine digits (it is below 2^28). head: the first
  // eight without the leading zeros, then '0's; the ninth stays in eight's top byte.
  const uint32_t ninth = decimal.digits / 100000000;
  const uint64_t eight = EightDigits(decimal.digits % 100000000);
  // eight is not 0 where ninth is; the top bit, never a digit's, spares the
  // count a test for 0.
  const int leadingZeros = ninth != 0 ? 0 : 1 + std::countr_zero(eight | uint64_t{1} << 63) / 8;
  const int trailingZeros = (std::countl_zero(eight | 1) + (eight == 0 ? 1 : 0)) / 8;
  const Wide nine = Wide{ninth} | Wide{eight} << 8;
  const uint64_t head = static_cast<uint64_t>(nine >> (8 * leadingZeros)) + 0x3030303030303030;
  const auto ninthDigit = static_cast<char>('0' + (eight >> 56));
  const int count = 9 - leadingZeros - trailingZeros;
  decimal.exponent += trailingZeros;
  const int scientific = decimal.exponent + count - 1;  // of the leading digit
  const int exponentFormSize = count + (count > 1 ? 1 : 0) + 4;  // d.ddde+XX

  if (decimal.exponent >= 0 && scientific + 1 <= exponentFormSize) {
    if (q <= 0) {
      // A whole number below 2^24, where the shortest decimal is the single
      // itself: its digits and their zeros, at most eight.
      Store8(at, head);
      return at + scientific + 1;
    }
    // A whole number of 2^24 or more, at most 14 digits: the single's own
    // digits, not the shortest decimal's.
    char text[20];
    char* const end = text + sizeof text;
    const char* const start = LayOutDigitsBefore(end, uint64_t{c} << q);
    std::memcpy(at, start, static_cast<std::size_t>(end - start));
    return at + (end - start);
  }
  if (decimal.exponent < 0 && scientific >= 0) {
    // ddd.ddd, below 2^23: one to seven digits before the point. The point
    // and the digits after it go over the head's.
    const int whole = scientific + 1;
    Store8(at, head);
    const uint64_t point = '.' | (head >> (8 * whole)) << 8;
    if (whole <= 5) {
      Store8(at + whole, point);
    } else {
      Store4(at + whole, static_cast<uint32_t>(point));  // at most three digits after the point
    }
    at[9] = ninthDigit;
    return at + count + 1;
  }
  if (scientific < 0 && 1 - scientific <= exponentFormSize - count) {
    // 0.000ddd, at most three zeros after the point.
    const int zeros = -scientific - 1;
    std::memcpy(at, "0.000000", 8);
    Store8(at + 2 + zeros, head);
    at[10 + zeros] = ninthDigit;
    return at + 2 + zeros + count;
  }
  // d.ddde+XX; a lone digit has no point.
  at[0] = static_cast<char>(head & 0xFF);
  at[1] = '.';
  Store8(at + 2, head >> 8);
  at[9] = ninthDigit;
  char* const exponent = at + (count > 1 ? count + 1 : 1);
  exponent[0] = 'e';
  exponent[1] = scientific < 0 ? '-' : '+';
  const int magnitude = scientific < 0 ? -scientific : scientific;
  exponent[2] = static_cast<char>('0' + magnitude / 10);
  exponent[3] = static_cast<char>('0' + magnitude % 10);
  return exponent + 4;
}

}  // namespace

char* LayOutShortestSingle(char* at, float value) {
  const auto bits = std::bit_cast<uint32_t>(value);
  const uint32_t fraction = bits & 0x7FFFFF;
  const uint32_t biased = (bits >> 23) & 0xFF;
  // Without a branch: the signs of a mesh's coordinates follow no pattern.
  *at = '-';
  at += bits >> 31;
  if (biased == 0xFF) {
    std::memcpy(at, fraction == 0 ? "inf" : "nan", 3);
    return at + 3;
  }
  if (biased == 0 && fraction == 0) {
    *at = '0';
    return at + 1;
  }
  // Denormals have the least normal's exponent, without its leading bit.
  const uint32_t c = biased == 0 ? fraction : fraction | 0x800000;
  const int q = biased == 0 ? -149 : static_cast<int>(biased) - 150;
  // A power of two above the least normal has its lower neighbour at half the distance.
  const bool irregular = fraction == 0 && biased > 1;
  return LayOutPositive(at, ShortestDecimal(c, q, irregular), c, q);
}

}  // namespace varlok
