#pragma once
// The extended arithmetic's outside reference: MPFR at 64 bits with the x87
// exponent range and its subnormals, and the fields of an extended value to
// compare with.

#include <cstdint>
#include <ostream>

#include "arithmetic/extended.h"
#include "support/mpfr_real.h"

namespace varlok::test {

// value = significand x 2^(exponent - 63); a subnormal or zero has the
// exponent -16382, an infinity or NaN 16384 (an infinity the significand 2^63).
struct ExtendedFields {
  bool negative = false;
  uint64_t significand = 0;
  int32_t exponent = -16382;
  bool operator==(const ExtendedFields&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ExtendedFields& fields);

ExtendedFields FieldsOf(const Extended& value);
// The fields of an MPFR number that the extended format holds exactly.
ExtendedFields FieldsOf(mpfr_srcptr value);
// Sets out (of at least 64 bits) exactly to the extended value.
void SetExact(mpfr_ptr out, const Extended& value);

// While it lives, MPFR's exponent range is the extended's, down to its
// smallest subnormal; RoundToExtended then gives an operation's result
// (precision 64, its ternary value) the rounding of the extended format.
class ExtendedRange {
 public:
  ExtendedRange();
  ~ExtendedRange();
  ExtendedRange(const ExtendedRange&) = delete;
  ExtendedRange& operator=(const ExtendedRange&) = delete;

 private:
  mpfr_exp_t oldMin_;
  mpfr_exp_t oldMax_;
};
void RoundToExtended(mpfr_ptr result, int ternary);

}  // namespace varlok::test
