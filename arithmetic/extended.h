#pragma once
// The program's extended real: a 64-bit significand with the exponent range of
// the x87 extended format, each operation rounded to nearest with ties to
// even, tiny results rounded to the subnormal grid, and results too large
// rounded to infinity. It is computed with integers alone, so every compiler
// and machine gives the same bits; nothing depends on the FPU or its modes.

#include <bit>
#include <cstdint>

#include "arithmetic/wide_integer.h"

namespace varlok {

class Extended {
 public:
  static constexpr int32_t kMinExponent = -16382;  // of the leading bit of a normal value
  static constexpr int32_t kMaxExponent = 16383;

  constexpr Extended() = default;  // +0
  // Exact: every integer of up to 64 bits, every single, every double.
  constexpr explicit Extended(int value) : Extended(static_cast<int64_t>(value)) {}
  constexpr explicit Extended(int64_t value)
      : Extended(value < 0, value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value)) {}
  constexpr explicit Extended(uint64_t value) : Extended(false, value) {}
  explicit Extended(float value) {
    // A normal single inline; zeros, subnormals, infinities and NaN apart.
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const uint32_t biased = bits >> 23 & 0xFF;
    if (biased != 0 && biased != 0xFF) {
      significand_ = (uint64_t{bits & 0x7FFFFF} | uint64_t{1} << 23) << 40;
      exponent_ = static_cast<int32_t>(biased) - 127;
      negative_ = (bits >> 31) != 0;
    } else {
      *this = FromSingleInGeneral(value);
    }
  }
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
  // ties to even. A caller that dropped nonzero bits below low ORs a 1 into
  // low's lowest bit, which must then lie at least 65 places below the
  // magnitude's leading bit: below the place that decides a tie.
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
  float ToSingle() const {
    // A normal value within the normal singles inline.
    if ((significand_ & kLeadingBit) != 0 && exponent_ >= -126 && exponent_ <= 127) {
      uint64_t kept = significand_ >> 40;
      const uint64_t rest = significand_ & ((uint64_t{1} << 40) - 1);
      constexpr uint64_t kHalf = uint64_t{1} << 39;
      kept += static_cast<uint64_t>((rest > kHalf) | ((rest == kHalf) & ((kept & 1) != 0)));
      int32_t exponent = exponent_;
      if ((kept >> 24) != 0) {
        kept >>= 1;
        ++exponent;
      }
      const uint32_t sign = static_cast<uint32_t>(negative_) << 31;
      if (exponent > 127) return std::bit_cast<float>(sign | 0x7F800000u);
      return std::bit_cast<float>(sign | static_cast<uint32_t>(exponent + 127) << 23 |
                                  (static_cast<uint32_t>(kept) & 0x7FFFFFu));
    }
    return SingleInGeneral();
  }
  double ToDouble() const;

  Extended operator-() const {
    Extended negated = *this;
    negated.negative_ = !negative_;
    return negated;
  }

  friend Extended operator+(const Extended& a, const Extended& b);
  friend Extended operator-(const Extended& a, const Extended& b) { return a + -b; }
  friend Extended operator*(const Extended& a, const Extended& b) {
    // Two normal values whose product is surely normal inline: the 128-bit
    // product, its top 64 bits rounded by the rest.
    if ((a.significand_ & b.significand_ & kLeadingBit) != 0 && a.exponent_ + b.exponent_ > kMinExponent + 2 &&
        a.exponent_ + b.exponent_ < kMaxExponent - 2) {
      const Wide product = MultiplyWide(a.significand_, b.significand_);
      Extended result;
      result.negative_ = a.negative_ != b.negative_;
      // The product lies in [2^126, 2^128): normalised without a branch.
      const int shift = static_cast<int>(product.high >> 63) ^ 1;
      uint64_t kept = product.high << shift | (product.low >> 63 & static_cast<uint64_t>(shift));
      const uint64_t rest = product.low << shift;
      result.exponent_ = a.exponent_ + b.exponent_ + 1 - shift;
      kept += static_cast<uint64_t>((rest > kLeadingBit) | ((rest == kLeadingBit) & ((kept & 1) != 0)));
      if (kept == 0) {
        kept = kLeadingBit;
        ++result.exponent_;
      }
      result.significand_ = kept;
      return result;
    }
    return MultiplyInGeneral(a, b);
  }
  friend Extended operator/(const Extended& a, const Extended& b);
  // Ordered comparisons of numbers; +0 and -0 are equal, and NaN compares false.
  friend bool operator==(const Extended& a, const Extended& b);
  friend bool operator<(const Extended& a, const Extended& b);
  friend bool operator<=(const Extended& a, const Extended& b) { return a < b || a == b; }

 private:
  static constexpr uint64_t kLeadingBit = uint64_t{1} << 63;

  static Extended FromSingleInGeneral(float value);
  float SingleInGeneral() const;
  static Extended MultiplyInGeneral(const Extended& a, const Extended& b);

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
