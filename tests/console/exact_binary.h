#pragma once
// Exact rounding of rationals to binary floating point, for expected values in
// tests. Only integer arithmetic is used on the way to the expected bits.

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "arithmetic/extended.h"

namespace varlok::exact {

// __extension__: the 128-bit integer is GCC's and Clang's own, not standard C++.
__extension__ typedef unsigned __int128 Wide;

// An unsigned integer of any size.
class Natural {
 public:
  explicit Natural(Wide value = 0) {
    for (; value != 0; value >>= 32) limbs_.push_back(static_cast<uint32_t>(value));
  }

  static Natural PowerOfTen(int n) {
    Natural result(1);
    for (int i = 0; i < n; ++i) result.MultiplyAdd(10, 0);
    return result;
  }

  Natural& MultiplyAdd(uint32_t factor, uint32_t addend) {
    uint64_t carry = addend;
    for (uint32_t& limb : limbs_) {
      uint64_t product = uint64_t{limb} * factor + carry;
      limb = static_cast<uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
    Trim();
    return *this;
  }

  Natural ShiftedLeft(int bits) const {
    Natural result;
    result.limbs_.assign(static_cast<std::size_t>(bits / 32), 0);
    uint32_t carry = 0;
    int part = bits % 32;
    for (uint32_t limb : limbs_) {
      result.limbs_.push_back(part == 0 ? limb : (limb << part) | carry);
      carry = part == 0 ? 0 : limb >> (32 - part);
    }
    if (carry != 0) result.limbs_.push_back(carry);
    result.Trim();
    return result;
  }

  int BitLength() const {
    if (limbs_.empty()) return 0;
    return static_cast<int>(32 * (limbs_.size() - 1)) + std::bit_width(limbs_.back());
  }

  bool IsZero() const { return limbs_.empty(); }

  friend int Compare(const Natural& a, const Natural& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

  // *this -= smaller, where smaller <= *this.
  void Subtract(const Natural& smaller) {
    int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      int64_t difference =
          int64_t{limbs_[i]} - borrow - (i < smaller.limbs_.size() ? int64_t{smaller.limbs_[i]} : 0);
      borrow = difference < 0 ? 1 : 0;
      limbs_[i] = static_cast<uint32_t>(difference + (borrow << 32));
    }
    assert(borrow == 0);
    Trim();
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }
  std::vector<uint32_t> limbs_;  // lowest first
};

// numerator / denominator for a quotient below 2^127, by shifting and subtracting.
inline std::pair<Wide, Natural> Divide(const Natural& numerator, const Natural& denominator) {
  Natural remainder = numerator;
  Wide quotient = 0;
  int shift = numerator.BitLength() - denominator.BitLength();
  assert(shift < 127);
  for (int i = shift; i >= 0; --i) {
    Natural part = denominator.ShiftedLeft(i);
    if (Compare(remainder, part) >= 0) {
      remainder.Subtract(part);
      quotient |= Wide{1} << i;
    }
  }
  return {quotient, remainder};
}

// significand * 2^exponent.
struct Binary {
  uint64_t significand = 0;
  int exponent = 0;
};

inline constexpr int kNoLowestExponent = -100000;

// The value numerator / denominator * 2^scale rounded to nearest, ties to
// even, with a significand of precision bits, or fewer at lowestExponent
// (denormals).
inline Binary Nearest(const Natural& numerator, const Natural& denominator, int scale, int precision,
                      int lowestExponent) {
  if (numerator.IsZero()) return {};
  int exponent = numerator.BitLength() - denominator.BitLength() + scale - precision;
  for (;;) {
    if (exponent < lowestExponent) exponent = lowestExponent;
    int shift = scale - exponent;
    Natural dividend = shift >= 0 ? numerator.ShiftedLeft(shift) : numerator;
    Natural divisor = shift >= 0 ? denominator : denominator.ShiftedLeft(-shift);
    auto [quotient, remainder] = Divide(dividend, divisor);
    if (quotient >= Wide{1} << precision) {
      ++exponent;
      continue;
    }
    if (quotient < Wide{1} << (precision - 1) && exponent > lowestExponent) {
      --exponent;
      continue;
    }
    int half = Compare(remainder.ShiftedLeft(1), divisor);
    if (half > 0 || (half == 0 && (quotient & 1) != 0)) ++quotient;
    if (quotient == Wide{1} << precision) {
      quotient >>= 1;
      ++exponent;
    }
    return {static_cast<uint64_t>(quotient), exponent};
  }
}

// The 64-bit-significand value nearest 10^power.
inline Binary ExtendedPowerOfTen(int power) {
  Natural one(1);
  Natural ten = Natural::PowerOfTen(power < 0 ? -power : power);
  return power < 0 ? Nearest(one, ten, 0, 64, kNoLowestExponent)
                   : Nearest(ten, one, 0, 64, kNoLowestExponent);
}

// The significand and binary exponent of a normal extended value.
inline Binary ExtendedParts(const Extended& value) { return {value.significand(), value.exponent() - 63}; }

// Bits of a double of the given sign rounded to 53 bits; nullopt when infinite.
inline std::optional<uint64_t> DoubleBits(bool negative, const Natural& numerator, const Natural& denominator,
                                          int scale) {
  Binary b = Nearest(numerator, denominator, scale, 53, -1074);
  uint64_t sign = negative ? uint64_t{1} << 63 : 0;
  if (b.significand < (uint64_t{1} << 52)) return sign | b.significand;  // denormal or 0
  int biased = b.exponent + 52 + 1023;
  if (biased >= 2047) return std::nullopt;
  return sign | (uint64_t(biased) << 52) | (b.significand & ((uint64_t{1} << 52) - 1));
}

// Bits of the single nearest the exact value of a finite double; nullopt when infinite.
inline std::optional<uint32_t> SingleBitsOf(double value) {
  uint64_t bits = std::bit_cast<uint64_t>(value);
  uint32_t sign = static_cast<uint32_t>(bits >> 63) << 31;
  int biased = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  uint64_t significand = biased == 0 ? fraction : fraction | (uint64_t{1} << 52);
  int exponent = (biased == 0 ? 1 : biased) - 1023 - 52;
  Binary b = Nearest(Natural(significand), Natural(1), exponent, 24, -149);
  if (b.significand < (uint64_t{1} << 23)) return sign | static_cast<uint32_t>(b.significand);
  int singleBiased = b.exponent + 23 + 127;
  if (singleBiased >= 255) return std::nullopt;
  return sign | (uint32_t(singleBiased) << 23) |
         (static_cast<uint32_t>(b.significand) & ((uint32_t{1} << 23) - 1));
}

// The double nearest a decimal written as [-]digits[.digits][e[-]digits].
inline std::optional<uint64_t> CorrectlyRoundedDouble(std::string_view decimal) {
  std::size_t pos = 0;
  bool negative = !decimal.empty() && decimal[0] == '-';
  if (negative) ++pos;
  Natural digits;
  int exponent = 0;
  bool afterPoint = false;
  for (; pos < decimal.size() && decimal[pos] != 'e'; ++pos) {
    if (decimal[pos] == '.') {
      afterPoint = true;
      continue;
    }
    digits.MultiplyAdd(10, static_cast<uint32_t>(decimal[pos] - '0'));
    if (afterPoint) --exponent;
  }
  if (pos < decimal.size()) {
    bool negativeExponent = decimal[++pos] == '-';
    if (negativeExponent) ++pos;
    int written = 0;
    for (; pos < decimal.size(); ++pos) written = written * 10 + (decimal[pos] - '0');
    exponent += negativeExponent ? -written : written;
  }
  if (exponent >= 0) {
    Natural numerator = digits;
    for (int i = 0; i < exponent; ++i) numerator.MultiplyAdd(10, 0);
    return DoubleBits(negative, numerator, Natural(1), 0);
  }
  return DoubleBits(negative, digits, Natural::PowerOfTen(-exponent), 0);
}

// significand * 10^scale as the reply reader forms it: multiplied by the
// extended factors one octal digit of |scale| at a time, lowest first, each
// product rounded to 64 bits, the last result rounded to a double.
inline std::optional<uint64_t> ExtendedProductDouble(uint64_t significand, int scale) {
  Binary value{significand, 0};
  int magnitude = scale < 0 ? -scale : scale;
  for (int weight = 1; magnitude != 0; weight *= 8, magnitude /= 8) {
    int digit = magnitude % 8;
    if (digit == 0) continue;
    Binary factor = ExtendedPowerOfTen((scale < 0 ? -1 : 1) * digit * weight);
    Wide product = Wide{value.significand} * factor.significand;
    value = Nearest(Natural(product), Natural(1), value.exponent + factor.exponent, 64, kNoLowestExponent);
  }
  return DoubleBits(false, Natural(value.significand), Natural(1), value.exponent);
}

}  // namespace varlok::exact
