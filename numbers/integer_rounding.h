#pragma once
// Rounding a single at a decimal place with 64-bit integers, straight from
// its binary value significand * 2^exponent, without its decimal expansion.
//
//   RoundWithIntegers<5>(bits of 123.456789f)  -> 12345679   (123.456787109375 * 10^5, rounded)
//   RoundWithIntegers<3>(bits of 0.0625f)      -> 63         (62.5: halves away from zero)
//   RoundWithIntegers<5>(bits of 1e15f)        -> declines   (the result reaches 10^15)

#include <cstdint>

namespace varlok {

// 10^k for k from 0 to 12.
inline constexpr uint64_t kPowersOfTen[] = {
    1ULL,
    10ULL,
    100ULL,
    1'000ULL,
    10'000ULL,
    100'000ULL,
    1'000'000ULL,
    10'000'000ULL,
    100'000'000ULL,
    1'000'000'000ULL,
    10'000'000'000ULL,
    100'000'000'000ULL,
    1'000'000'000'000ULL,
};

// The 24-bit significand times 10^decimals stays within 64 bits.
inline constexpr int kMaxIntegerRoundingDecimals = 12;  // 2^24 * 10^12 < 2^64
static_assert(kMaxIntegerRoundingDecimals + 1 == sizeof kPowersOfTen / sizeof kPowersOfTen[0]);
// Below 10^15 the rounding place lies within the 16 digits the decimal form
// keeps, so rounding the exact binary value gives what the decimal form gives.
inline constexpr uint64_t kIntegerRoundingLimit = 1'000'000'000'000'000ULL;

// Whether the value is below zero; a negative zero is not.
inline bool IsNegative(uint32_t bits) { return ((bits >> 31) != 0) & ((bits & 0x7FFFFFFF) != 0); }

// |value| * 10^kDecimals rounded half away from zero, for the single with the
// given bits. Declines (false) when the result would not stay below 10^15, or
// for infinities and NaNs.
template <int kDecimals>
bool RoundWithIntegers(uint32_t bits, uint64_t& rounded) {
  static_assert(kDecimals >= 0 && kDecimals <= kMaxIntegerRoundingDecimals);
  const uint32_t biasedExponent = (bits >> 23) & 0xFF;
  if (biasedExponent == 0xFF) return false;
  const uint32_t fraction = bits & 0x7FFFFF;
  const uint64_t significand = biasedExponent != 0 ? fraction | 0x800000 : fraction;
  const int exponent = (biasedExponent != 0 ? static_cast<int>(biasedExponent) : 1) - 150;

  const uint64_t scaled = significand * kPowersOfTen[kDecimals];
  if (exponent >= 0) {
    if (exponent >= 50 || scaled > (kIntegerRoundingLimit - 1) >> exponent) return false;
    rounded = scaled << exponent;
    return true;
  }
  const int shift = -exponent;
  if (shift >= 64) {
    rounded = shift == 64 ? scaled >> 63 : 0;  // less than one: 0, or 1 from a half or more
    return true;
  }
  const uint64_t whole = scaled >> shift;
  if (whole >= kIntegerRoundingLimit) return false;
  rounded = whole + ((scaled >> (shift - 1)) & 1);  // + 1 when the dropped part is a half or more
  return true;
}

}  // namespace varlok
