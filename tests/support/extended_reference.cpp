/*
 * Translates between the extended type and MPFR, so that results of the two can be compared field
 * by field. FieldsOf brings either kind of number to the same sign, significand and exponent, and
 * SetExact carries operands into MPFR. An operation under test is computed while an ExtendedRange
 * lives and then passed through RoundToExtended.
 */
#include "support/extended_reference.h"

namespace varlok::test {

namespace {
constexpr int32_t kMinExponent = -16382;
constexpr int32_t kMaxExponent = 16383;
constexpr uint64_t kLeadingBit = uint64_t{1} << 63;
}  // namespace

std::ostream& operator<<(std::ostream& out, const ExtendedFields& fields) {
  const auto flags = out.flags();
  out << (fields.negative ? "-" : "+") << "0x" << std::hex << fields.significand << std::dec << " x 2^("
      << fields.exponent << " - 63)";
  out.flags(flags);
  return out;
}

ExtendedFields FieldsOf(const Extended& value) {
  return {value.isNegative(), value.significand(), value.exponent()};
}

ExtendedFields FieldsOf(mpfr_srcptr value) {
  ExtendedFields fields;
  fields.negative = mpfr_signbit(value) != 0;
  // Every NaN becomes the same positive pattern, so two NaNs compare equal here whatever their
  // sign in MPFR.
  if (mpfr_nan_p(value)) return {false, kLeadingBit | kLeadingBit >> 1, kMaxExponent + 1};
  if (mpfr_inf_p(value)) return {fields.negative, kLeadingBit, kMaxExponent + 1};
  if (mpfr_zero_p(value)) return fields;
  // MPFR's exponent is that of a significand in [1/2, 1): the leading bit's is one less.
  const int32_t lead = static_cast<int32_t>(mpfr_get_exp(value)) - 1;
  // Holding the exponent at the minimum lets a subnormal's leading bit sink below bit 63: 2^-16445
  // is scaled by 2^16445 and gives the significand 1.
  fields.exponent = lead < kMinExponent ? kMinExponent : lead;
  Real<64> scaled;
  mpfr_abs(scaled.get(), value, MPFR_RNDN);
  mpfr_mul_2si(scaled.get(), scaled.get(), 63 - fields.exponent, MPFR_RNDN);
  fields.significand = static_cast<uint64_t>(mpfr_get_uj(scaled.get(), MPFR_RNDN));
  return fields;
}

void SetExact(mpfr_ptr out, const Extended& value) {
  if (value.isNaN()) {
    mpfr_set_nan(out);
  } else if (value.isInfinite()) {
    mpfr_set_inf(out, value.isNegative() ? -1 : 1);
  } else if (value.isZero()) {
    mpfr_set_zero(out, value.isNegative() ? -1 : 1);
  } else {
    mpfr_set_uj_2exp(out, value.significand(), value.exponent() - 63, MPFR_RNDN);
    if (value.isNegative()) mpfr_neg(out, out, MPFR_RNDN);
  }
}

// The smallest subnormal is 2^-16445, in MPFR's terms 1/2 x 2^-16444; the
// largest finite value lies below 2^16384.
ExtendedRange::ExtendedRange() : oldMin_(mpfr_get_emin()), oldMax_(mpfr_get_emax()) {
  mpfr_set_emin(kMinExponent - 62);
  mpfr_set_emax(kMaxExponent + 1);
}

// The exponent range is MPFR state outside this object, so overlapping lifetimes must nest for the
// right range to return.
ExtendedRange::~ExtendedRange() {
  mpfr_set_emin(oldMin_);
  mpfr_set_emax(oldMax_);
}

void RoundToExtended(mpfr_ptr result, int ternary) {
  ternary = mpfr_check_range(result, ternary, MPFR_RNDN);
  // The ternary value tells which way the first rounding went, so that rounding again to a
  // subnormal's fewer bits does not misjudge a tie.
  mpfr_subnormalize(result, ternary, MPFR_RNDN);
}

}  // namespace varlok::test
