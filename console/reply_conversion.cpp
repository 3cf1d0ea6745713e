#include "console/reply_conversion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "console/blank_characters.h"
#include "console/console_sites.h"
#include "console/power_of_ten.h"
#include "console/reply_conversion_scan.h"

namespace varlok {

namespace {

constexpr std::size_t kWindowLength = 128;  // characters examined for a number

// Beyond these scales the value is infinite or 0 as a double whatever the
// significand (1E18 <= significand < 1E19).
constexpr int kSmallestScale = -346;
constexpr int kLargestScale = 314;

std::size_t SkipLeadingBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return pos;
}

// The part of the text that is examined: a long text is counted from its first
// character that is no leading blank.
std::string_view ExaminedWindow(std::string_view text) {
  std::size_t start = text.size() >= kWindowLength ? SkipLeadingBlanks(text, 0) : 0;
  return text.substr(start, kWindowLength);
}

double DecimalValue(const ScannedNumber& number) {
  if (number.significantDigits == 0) return 0.0;  // and no sign
  uint64_t significand = number.significand;
  for (int digits = number.significantDigits; digits < kSignificandDigits; ++digits) {
    significand *= 10;
  }
  int scale = std::clamp(number.decimalScale, kSmallestScale, kLargestScale);
  // Exact: the significand has at most 64 bits.
  const Extended magnitude = ScaleByPowerOfTen(Extended(significand), scale);
  // The extended result is rounded once more, to double: the double rounding
  // is intended. Infinite from the midpoint between the largest double and 2^1024.
  const double rounded = magnitude.ToDouble();
  if (std::isinf(rounded)) FatalError(ErrorNumber::Overflow, ConsoleSite::NumberOverflow);
  if (rounded == 0.0) return 0.0;
  return number.negative ? -rounded : rounded;
}

double ScannedValue(const ScannedNumber& number) {
  return number.prefixed ? static_cast<double>(number.prefixedValue) : DecimalValue(number);
}

bool IsPlainWholeNumber(const ScannedNumber& number, double value, double lowest, double highest) {
  return !number.pointSeen && !number.exponentSeen && value == std::trunc(value) && value >= lowest &&
         value <= highest;
}

// A currency value holds 10000 times the number, rounded to a whole number
// (ties to even), in a signed 64-bit integer. The extended product rounds to
// at least -2^63 exactly when it is at least -2^63 (no extended lies between
// -2^63 - 1 and -2^63), and below 2^63 exactly when it is below 2^63 - 1/2
// (the tie 2^63 - 1/2 rounds to the even 2^63).
bool FitsCurrency(const ScannedNumber& number, double value) {
  if (number.exponentSeen || number.digitsAfterPoint > 4) return false;
  const Extended scaled = Extended(value) * Extended(10000);
  return -scaled <= Extended::FromParts(uint64_t{1} << 63, 0) && scaled < Extended::FromParts(~uint64_t{0}, -1);
}

// The character after the number may name the number's type, which must fit.
void CheckTypeMark(int mark, const ScannedNumber& number, double value) {
  switch (mark) {
    case '%':
      if (!IsPlainWholeNumber(number, value, -32768.0, 32767.0)) {
        FatalError(ErrorNumber::TypeMismatch, ConsoleSite::IntegerMarkMismatch);
      }
      break;
    case '&':
      if (!IsPlainWholeNumber(number, value, -2147483648.0, 2147483647.0)) {
        FatalError(ErrorNumber::TypeMismatch, ConsoleSite::LongMarkMismatch);
      }
      break;
    case '@':
      if (!FitsCurrency(number, value)) {
        FatalError(ErrorNumber::TypeMismatch, ConsoleSite::CurrencyMarkMismatch);
      }
      break;
    default:  // "#", "!" and anything else: the number simply ends
      break;
  }
}

}  // namespace

double LeadingNumber(std::string_view text) {
  std::string_view window = ExaminedWindow(text);
  ScannedNumber number = ScanNumber(window, SkipLeadingBlanks(window, 0));
  double value = ScannedValue(number);
  std::size_t markPos = number.end;
  while (markPos < window.size() && IsBlankInNumber(window[markPos])) ++markPos;
  if (markPos < window.size()) {
    CheckTypeMark(static_cast<unsigned char>(window[markPos]), number, value);
  }
  return value;
}

}  // namespace varlok
