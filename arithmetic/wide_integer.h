#pragma once
// An unsigned 128-bit integer from two 64-bit words, for the extended
// arithmetic: the same code on every compiler and machine, with or without a
// native 128-bit type.

#include <bit>
#include <cstdint>

namespace varlok {

struct Wide {
  uint64_t high = 0;
  uint64_t low = 0;
};

// The exact product of two words from four products of their halves: for a
// machine without a native 128-bit integer.
constexpr Wide MultiplyByHalves(uint64_t a, uint64_t b) {
  const uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
  const uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
  const uint64_t lowLow = aLow * bLow;
  const uint64_t highLow = aHigh * bLow;
  const uint64_t lowHigh = aLow * bHigh;
  const uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
  return {aHigh * bHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
          (middle << 32) | (lowLow & 0xFFFFFFFFu)};
}

// The exact product of two words.
constexpr Wide MultiplyWide(uint64_t a, uint64_t b) {
#if defined(__SIZEOF_INT128__)
  __extension__ using Native = unsigned __int128;
  const Native product = static_cast<Native>(a) * b;
  return {static_cast<uint64_t>(product >> 64), static_cast<uint64_t>(product)};
#else
  return MultiplyByHalves(a, b);
#endif
}

constexpr Wide Add(Wide a, Wide b) {
  const uint64_t low = a.low + b.low;
  return {a.high + b.high + (low < a.low ? 1u : 0u), low};
}

constexpr Wide Subtract(Wide a, Wide b) {
  return {a.high - b.high - (a.low < b.low ? 1u : 0u), a.low - b.low};
}

constexpr bool IsZero(Wide a) { return (a.high | a.low) == 0; }

constexpr bool Less(Wide a, Wide b) { return a.high < b.high || (a.high == b.high && a.low < b.low); }

// Shifts by 0..127 bits.
constexpr Wide ShiftLeft(Wide a, int bits) {
  if (bits == 0) return a;
  if (bits >= 64) return {a.low << (bits - 64), 0};
  return {(a.high << bits) | (a.low >> (64 - bits)), a.low << bits};
}

constexpr Wide ShiftRight(Wide a, int bits) {
  if (bits == 0) return a;
  if (bits >= 64) return {0, a.high >> (bits - 64)};
  return {a.high >> bits, (a.low >> bits) | (a.high << (64 - bits))};
}

// Leading zero bits, 128 for zero.
constexpr int CountLeadingZeros(Wide a) {
  return a.high != 0 ? std::countl_zero(a.high) : 64 + std::countl_zero(a.low);
}

}  // namespace varlok
