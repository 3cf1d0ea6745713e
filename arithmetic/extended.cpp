#include "arithmetic/extended.h"

#include <bit>

namespace varlok {
namespace {

// The bits of an IEEE binary format: precision bits of significand (the
// leading one implied), normal exponents minExponent..maxExponent.
struct BinaryFormat {
  int precision;
  int minExponent;
  int maxExponent;
};
constexpr BinaryFormat kSingle{24, -126, 127};
constexpr BinaryFormat kDouble{53, -1022, 1023};

// Rounds the value of the extended x to the format and gives its bits: the
// sign in bit precision - 1 + exponent width, as the format stores it.
uint64_t EncodeIn(const Extended& x, BinaryFormat format) {
  const int fieldBits = format.precision - 1;
  const uint64_t exponentField = static_cast<uint64_t>(2 * format.maxExponent + 1);
  const uint64_t sign = static_cast<uint64_t>(x.isNegative()) << (fieldBits + static_cast<int>(std::bit_width(exponentField)));
  if (x.isNaN()) return sign | exponentField << fieldBits | uint64_t{1} << (fieldBits - 1);
  if (x.isInfinite()) return sign | exponentField << fieldBits;
  if (x.isZero()) return sign;
  const int lead = std::countl_zero(x.significand());
  const uint64_t significand = x.significand() << lead;
  const int exponent = x.exponent() - lead;  // of the leading bit
  // The bits dropped: all but the precision, and below the smallest normal the
  // places past the subnormal grid as well.
  int dropped = 64 - format.precision;
  if (exponent < format.minExponent) dropped += format.minExponent - exponent;
  uint64_t kept = 0;
  bool roundUp = false;
  if (dropped < 64) {
    kept = significand >> dropped;
    const uint64_t rest = significand & ((uint64_t{1} << dropped) - 1);
    const uint64_t half = uint64_t{1} << (dropped - 1);
    roundUp = rest > half || (rest == half && (kept & 1) != 0);
  } else if (dropped == 64) {
    roundUp = significand > (uint64_t{1} << 63);  // a tie rounds to the even 0
  }
  kept += roundUp ? 1 : 0;
  if (exponent < format.minExponent) {
    // A subnormal; rounded up to 2^(precision - 1) it is the smallest normal,
    // whose biased exponent 1 the carry puts in place.
    return sign | kept;
  }
  int resultExponent = exponent;
  if (kept >> format.precision != 0) {
    kept >>= 1;
    ++resultExponent;
  }
  if (resultExponent > format.maxExponent) return sign | exponentField << fieldBits;
  const uint64_t biased = static_cast<uint64_t>(resultExponent + format.maxExponent);
  return sign | biased << fieldBits | (kept & ((uint64_t{1} << fieldBits) - 1));
}

// The extended value of the bits of a single or double.
Extended DecodeFrom(uint64_t bits, BinaryFormat format) {
  const int fieldBits = format.precision - 1;
  const uint64_t exponentField = static_cast<uint64_t>(2 * format.maxExponent + 1);
  const int width = static_cast<int>(std::bit_width(exponentField));
  const bool negative = (bits >> (fieldBits + width) & 1) != 0;
  const uint64_t biased = bits >> fieldBits & exponentField;
  const uint64_t fraction = bits & ((uint64_t{1} << fieldBits) - 1);
  if (biased == exponentField) {
    return fraction == 0 ? Extended::Infinity(negative) : Extended::NotANumber();
  }
  if (biased == 0 && fraction == 0) return negative ? -Extended() : Extended();
  const uint64_t significand = biased == 0 ? fraction : fraction | uint64_t{1} << fieldBits;
  const int32_t exponent = (biased == 0 ? format.minExponent : static_cast<int>(biased) - format.maxExponent) - fieldBits;
  return Extended::Round(negative, Wide{0, significand}, exponent);
}

// Magnitudes, NaN excluded: -1, 0 or 1.
int CompareMagnitudes(const Extended& a, const Extended& b) {
  if (a.exponent() != b.exponent()) return a.exponent() < b.exponent() ? -1 : 1;
  if (a.significand() != b.significand()) return a.significand() < b.significand() ? -1 : 1;
  return 0;
}

}  // namespace

Extended Extended::FromSingleInGeneral(float value) { return DecodeFrom(std::bit_cast<uint32_t>(value), kSingle); }
Extended::Extended(double value) : Extended(DecodeFrom(std::bit_cast<uint64_t>(value), kDouble)) {}

Extended Extended::Infinity(bool negative) {
  Extended value;
  value.significand_ = kLeadingBit;
  value.exponent_ = kMaxExponent + 1;
  value.negative_ = negative;
  return value;
}

Extended Extended::NotANumber() {
  Extended value;
  value.significand_ = kLeadingBit | kLeadingBit >> 1;
  value.exponent_ = kMaxExponent + 1;
  return value;
}

Extended Extended::Round(bool negative, Wide magnitude, int32_t binaryExponent) {
  Extended result;
  result.negative_ = negative;
  if (IsZero(magnitude)) return result;
  const int lead = CountLeadingZeros(magnitude);
  const Wide normal = ShiftLeft(magnitude, lead);
  const int32_t exponent = binaryExponent + 127 - lead;  // of the leading bit
  // Bits dropped from the 128: the lower word, and below the smallest normal
  // the places past the subnormal grid.
  int32_t dropped = 64;
  if (exponent < kMinExponent) dropped += kMinExponent - exponent;
  uint64_t kept = 0;
  bool roundUp = false;
  if (dropped < 128) {
    kept = ShiftRight(normal, dropped).low;
    const Wide rest = Subtract(normal, ShiftLeft(ShiftRight(normal, dropped), dropped));
    const Wide half = ShiftLeft(Wide{0, 1}, dropped - 1);
    roundUp = Less(half, rest) || (!Less(rest, half) && (kept & 1) != 0);
  } else if (dropped == 128) {
    roundUp = Less(Wide{kLeadingBit, 0}, normal);  // a tie rounds to the even 0
  }
  if (roundUp) ++kept;
  if (exponent < kMinExponent) {
    // A subnormal, or rounded up to 2^63 the smallest normal: either way its
    // exponent is the smallest.
    result.significand_ = kept;
    return result;
  }
  int32_t resultExponent = exponent;
  if (kept == 0) {  // carried out of the 64 bits
    kept = kLeadingBit;
    ++resultExponent;
  }
  if (resultExponent > kMaxExponent) return Infinity(negative);
  result.significand_ = kept;
  result.exponent_ = resultExponent;
  return result;
}

float Extended::SingleInGeneral() const {
  return std::bit_cast<float>(static_cast<uint32_t>(EncodeIn(*this, kSingle)));
}

double Extended::ToDouble() const { return std::bit_cast<double>(EncodeIn(*this, kDouble)); }

Extended operator+(const Extended& a, const Extended& b) {
  if (a.isNaN() || b.isNaN()) return Extended::NotANumber();
  if (a.isInfinite() || b.isInfinite()) {
    if (a.isInfinite() && b.isInfinite() && a.isNegative() != b.isNegative()) return Extended::NotANumber();
    return a.isInfinite() ? a : b;
  }
  if (a.isZero() && b.isZero()) return a.isNegative() && b.isNegative() ? a : Extended();
  if (a.isZero()) return b;
  if (b.isZero()) return a;
  const bool aLarger = CompareMagnitudes(a, b) >= 0;
  const Extended& larger = aLarger ? a : b;
  const Extended& smaller = aLarger ? b : a;
  // The larger significand two places below the top of 128 bits, the smaller
  // aligned to it; any bit shifted out of the smaller stays as a sticky 1,
  // at least 60 places below the rounding place.
  const int32_t distance = larger.exponent() - smaller.exponent();
  const Wide top = ShiftLeft(Wide{0, larger.significand()}, 62);
  Wide aligned = ShiftLeft(Wide{0, smaller.significand()}, 62);
  if (distance >= 126) {
    aligned = Wide{0, 1};
  } else if (distance > 0) {
    const Wide shifted = ShiftRight(aligned, distance);
    const bool lost = !IsZero(Subtract(aligned, ShiftLeft(shifted, distance)));
    aligned = shifted;
    aligned.low |= lost ? 1 : 0;
  }
  const bool sameSign = a.isNegative() == b.isNegative();
  const Wide sum = sameSign ? Add(top, aligned) : Subtract(top, aligned);
  if (IsZero(sum)) return Extended();  // x - x is +0
  return Extended::Round(larger.isNegative(), sum, larger.exponent() - 63 - 62);
}

Extended Extended::MultiplyInGeneral(const Extended& a, const Extended& b) {
  const bool negative = a.isNegative() != b.isNegative();
  if (a.isNaN() || b.isNaN()) return Extended::NotANumber();
  if (a.isInfinite() || b.isInfinite()) {
    if (a.isZero() || b.isZero()) return Extended::NotANumber();
    return Extended::Infinity(negative);
  }
  if (a.isZero() || b.isZero()) return negative ? -Extended() : Extended();
  return Extended::Round(negative, MultiplyWide(a.significand(), b.significand()),
                         a.exponent() + b.exponent() - 126);
}

Extended operator/(const Extended& a, const Extended& b) {
  const bool negative = a.isNegative() != b.isNegative();
  if (a.isNaN() || b.isNaN()) return Extended::NotANumber();
  if (a.isInfinite()) return b.isInfinite() ? Extended::NotANumber() : Extended::Infinity(negative);
  if (b.isInfinite()) return negative ? -Extended() : Extended();
  if (b.isZero()) return a.isZero() ? Extended::NotANumber() : Extended::Infinity(negative);
  if (a.isZero()) return negative ? -Extended() : Extended();
  // Both significands with their top bit set; then 67 bits of the quotient,
  // in (2^65, 2^67), by long division, and the remainder as a sticky bit.
  const int aLead = std::countl_zero(a.significand());
  const int bLead = std::countl_zero(b.significand());
  const uint64_t dividend = a.significand() << aLead;
  const uint64_t divisor = b.significand() << bLead;
  uint64_t remainder = dividend;
  Wide quotient;
  if (remainder >= divisor) {
    remainder -= divisor;
    quotient.low = 1;
  }
  for (int bit = 0; bit < 66; ++bit) {
    const bool carry = (remainder >> 63) != 0;
    remainder <<= 1;
    quotient = ShiftLeft(quotient, 1);
    if (carry || remainder >= divisor) {
      remainder -= divisor;
      quotient.low |= 1;
    }
  }
  quotient.low |= remainder != 0 ? 1 : 0;
  return Extended::Round(negative, quotient, (a.exponent() - aLead) - (b.exponent() - bLead) - 66);
}

bool operator==(const Extended& a, const Extended& b) {
  if (a.isNaN() || b.isNaN()) return false;
  if (a.isZero() && b.isZero()) return true;
  return a.isNegative() == b.isNegative() && CompareMagnitudes(a, b) == 0;
}

bool operator<(const Extended& a, const Extended& b) {
  if (a.isNaN() || b.isNaN()) return false;
  if (a.isZero() && b.isZero()) return false;
  if (a.isNegative() != b.isNegative()) return a.isNegative();
  const int order = CompareMagnitudes(a, b);
  return a.isNegative() ? order > 0 : order < 0;
}

}  // namespace varlok
