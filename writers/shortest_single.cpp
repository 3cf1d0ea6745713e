// The shortest text of a single, after Giulietti's Schubfach: a single
// c * 2^q stands for every real in its rounding interval, the reals that read
// back as it. Scaled by 10^-k for the k that makes the interval between 1 and
// 10 units wide, the interval holds at least one whole number and at most one
// multiple of ten. So the shortest text is that multiple of ten, where there
// is one, and else the whole number nearest the single: no search over digit
// counts. Three products with one power of ten give the scaled single and the
// ends of its interval, each rounded to odd with two bits below the unit,
// which keeps every comparison with a half or whole number exact.

#include "writers/shortest_single.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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
  const auto inside = [&](uint64_t n) { return least <= 4 * n && 4 * n <= greatest; };

  const uint64_t below = middle >> 2;  // the whole number at or below the single
  const uint64_t tens = below / 10 * 10;
  // The one multiple of ten that can be inside is the one below the single or the one above.
  if (inside(tens)) return {static_cast<uint32_t>(tens), k};
  if (inside(tens + 10)) return {static_cast<uint32_t>(tens + 10), k};
  // At least one of the whole numbers around the single is inside: the nearer.
  if (!inside(below + 1)) return {static_cast<uint32_t>(below), k};
  if (!inside(below)) return {static_cast<uint32_t>(below + 1), k};
  const uint64_t half = 4 * below + 2;
  const bool down = middle < half || (middle == half && below % 2 == 0);
  return {static_cast<uint32_t>(down ? below : below + 1), k};
}

// ---- The text ---------------------------------------------------------------

constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

constexpr auto kPowersOfTen = [] {
  std::array<uint64_t, 20> powers{};
  uint64_t power = 1;
  for (uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// The number of decimal digits of x > 0: bit width * log10(2) is the count or
// one less.
constexpr int DigitCount(uint64_t x) {
  const int guess = (static_cast<int>(std::bit_width(x)) * 1233) >> 12;
  return guess + (x >= kPowersOfTen[static_cast<std::size_t>(guess)] ? 1 : 0);
}
// Each bit width spans at most one power of ten, so its ends decide.
constexpr bool DigitCountsHold() {
  for (int width = 1; width < 64; ++width) {
    const uint64_t first = uint64_t{1} << (width - 1);
    const uint64_t last = (first << 1) - 1;
    for (const uint64_t x : {first, last}) {
      int count = 0;
      for (uint64_t rest = x; rest != 0; rest /= 10) ++count;
      if (DigitCount(x) != count) return false;
    }
  }
  return true;
}
static_assert(DigitCountsHold());

// Lays out the decimal digits of x so that they end at end.
template <class Unsigned>
void LayOutDigits(char* end, Unsigned x) {
  while (x >= 100) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[static_cast<std::size_t>(x % 100 * 2)], 2);
    x /= 100;
  }
  if (x >= 10) {
    std::memcpy(end - 2, &kDigitPairs[static_cast<std::size_t>(x * 2)], 2);
  } else {
    end[-1] = static_cast<char>('0' + x);
  }
}

// The text of a positive single c * 2^q from its shortest decimal. Fixed
// notation is taken unless the exponent form is shorter; fixed whole numbers
// are written exactly, as printf's "%.0f" would (123456792, not 123456790).
char* LayOutPositive(char* at, Decimal decimal, uint32_t c, int q) {
  while (decimal.digits % 10 == 0) {
    decimal.digits /= 10;
    ++decimal.exponent;
  }
  const int count = DigitCount(decimal.digits);
  const int scientific = decimal.exponent + count - 1;  // of the leading digit
  const int exponentFormSize = count + (count > 1 ? 1 : 0) + 4;  // d.ddde+XX

  if (decimal.exponent >= 0 && scientific + 1 <= exponentFormSize) {
    // A whole number: then so is the single, exactly.
    const uint64_t whole = q >= 0 ? uint64_t{c} << q : c >> -q;
    const int size = DigitCount(whole);
    LayOutDigits(at + size, whole);
    return at + size;
  }
  if (decimal.exponent < 0 && scientific >= 0) {
    // Digits on both sides of the point: the leading ones move one left.
    LayOutDigits(at + 1 + count, decimal.digits);
    for (int i = 0; i <= scientific; ++i) at[i] = at[i + 1];
    at[scientific + 1] = '.';
    return at + 1 + count;
  }
  if (scientific < 0 && 1 - scientific <= exponentFormSize - count) {
    // 0.000ddd
    const int zeros = -scientific - 1;
    at[0] = '0';
    at[1] = '.';
    std::memset(at + 2, '0', static_cast<std::size_t>(zeros));
    LayOutDigits(at + 2 + zeros + count, decimal.digits);
    return at + 2 + zeros + count;
  }
  // d.ddde+XX: the leading digit moves left over the point.
  LayOutDigits(at + 1 + count, decimal.digits);
  at[0] = at[1];
  char* end = at + 1;
  if (count > 1) {
    at[1] = '.';
    end = at + 1 + count;
  }
  end[0] = 'e';
  end[1] = scientific < 0 ? '-' : '+';
  const int magnitude = scientific < 0 ? -scientific : scientific;
  std::memcpy(end + 2, &kDigitPairs[static_cast<std::size_t>(2 * magnitude)], 2);
  return end + 4;
}

}  // namespace

char* LayOutShortestSingle(char* at, float value) {
  const auto bits = std::bit_cast<uint32_t>(value);
  const uint32_t fraction = bits & 0x7FFFFF;
  const uint32_t biased = (bits >> 23) & 0xFF;
  if (bits >> 31 != 0) *at++ = '-';
  if (biased == 0xFF) {
    std::memcpy(at, fraction == 0 ? "inf" : "nan", 3);
    return at + 3;
  }
  if (biased == 0) {
    if (fraction == 0) {
      *at = '0';
      return at + 1;
    }
    return LayOutPositive(at, ShortestDecimal(fraction, -149, false), fraction, -149);
  }
  const uint32_t c = fraction | 0x800000;
  const int q = static_cast<int>(biased) - 150;
  // A power of two above the least normal has its lower neighbour at half the distance.
  const bool irregular = fraction == 0 && biased > 1;
  return LayOutPositive(at, ShortestDecimal(c, q, irregular), c, q);
}

}  // namespace varlok
