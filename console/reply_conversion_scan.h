#pragma once
// Finding the extent and the parts of the number at the start of a reply,
// before its value is worked out.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varlok {

// Decimal significands keep this many significant digits; the rest are dropped.
inline constexpr int kSignificandDigits = 19;

struct ScannedNumber {
  bool prefixed = false;  // an "&" number: its value is prefixedValue
  int64_t prefixedValue = 0;

  // A decimal number is +-significand * 10^(kSignificandDigits -
  // significantDigits) * 10^decimalScale.
  bool negative = false;
  uint64_t significand = 0;  // the significant digits taken, as an integer
  int significantDigits = 0;
  int decimalScale = 0;  // not yet limited to any range

  // What the type marks look at.
  bool pointSeen = false;
  bool exponentSeen = false;  // the letter "E" or "D", with or without digits
  int digitsAfterPoint = 0;

  std::size_t end = 0;  // index just after the number
};

// Scans the number that starts at window[start] (leading blanks already
// skipped); a text with no number gives a decimal zero.
ScannedNumber ScanNumber(std::string_view window, std::size_t start);

}  // namespace varlok
