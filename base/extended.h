#pragma once
// The program's extended real: a 64-bit significand with the exponent range of
// the x87 extended format, each operation rounded to nearest with ties to
// even, tiny results rounded to the subnormal grid, and results too large
// rounded to infinity. It is computed with integers alone, so every compiler
// and machine gives the same bits; nothing depends on the FPU or its modes.

#include <bit>
#include <cstdint>

#include "base/wide_integer.h"

namespace varlok {

class Extended {
 public:
  static constexpr int32_t kMinExponent = -16382;  // of the leading bit of a normal value
  static constexpr int32_t kMaxExponent = 16383;

  constexpr Extended() = default;  // +0
  // Exact: every integer of up to 64 bits, every single, every double.
  constexpr Extended(int value) : Extended(static_cast<int64_t>(value)) {}  // NOLINT: an integer is an extended
  constexpr explicit Extended(int64_t value)
      : Extended(value < 0, value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value)) {}
  constexpr explicit Extended(uint64_t value) : Extended(false, value) {}
  explicit Extended(float value);
  explicit Extended(double value);

  // significand x 2^binaryExponent, for a significand with its top bit set.
  static constexpr Extended FromParts(uint64_t significand, int32_t binaryExponent) {
    Extended value;
    value.significand_ = significand;
    value.exponent_ = binaryExponent + 63;
    return value;
  }
  static Extended Infinity(bool negative);
  static Extended NotANumber();

  // (high x 2^64 + low) x 2^binaryExponent rounded to the nearest extended,
  // ties to even. A caller that dropped bits below low ORs a 1 into the lowest
  // bit of low, which must then lie at least two places below the 64th bit.
  static Extended Round(bool negative, Wide magnitude, int32_t binaryExponent);

  bool isNegative() const { return negative_; }
  bool isZero() const { return significand_ == 0; }
  bool isInfinite() const { return exponent_ > kMaxExponent && significand_ == kLeadingBit; }
  bool isNaN() const { return exponent_ > kMaxExponent && significand_ != kLeadingBit; }
  bool isFinite() const { return exponent_ <= kMaxExponent; }
  // The value is significand() x 2^(exponent() - 63); a subnormal has the
  // exponent kMinExponent and a significand below 2^63.
  uint64_t significand() const { return significand_; }
  int32_t exponent() const { return exponent_; }

  // Rounded to the nearest single or double, ties to even, with the target's
  // subnormals; a magnitude past the target's range becomes infinite.
  float ToSingle() const;
  double ToDouble() const;

  Extended operator-() const {
    Extended negated = *this;
    negated.negative_ = !negative_;
    return negated;
  }

  friend Extended operator+(const Extended& a, const Extended& b);
  friend Extended operator-(const Extended& a, const Extended& b) { return a + -b; }
  friend Extended operator*(const Extended& a, const Extended& b);
  friend Extended operator/(const Extended& a, const Extended& b);
  // Ordered comparisons of numbers; +0 and -0 are equal, and NaN compares false.
  friend bool operator==(const Extended& a, const Extended& b);
  friend bool operator<(const Extended& a, const Extended& b);
  friend bool operator<=(const Extended& a, const Extended& b) { return a < b || a == b; }

 private:
  static constexpr uint64_t kLeadingBit = uint64_t{1} << 63;

  constexpr Extended(bool negative, uint64_t magnitude) : negative_(negative) {
    if (magnitude == 0) return;
    const int shift = std::countl_zero(magnitude);
    significand_ = magnitude << shift;
    exponent_ = 63 - shift;
  }

  uint64_t significand_ = 0;
  int32_t exponent_ = kMinExponent;
  bool negative_ = false;
};

}  // namespace varlok
