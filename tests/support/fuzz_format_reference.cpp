#include "support/fuzz_format_reference.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace varlok::fuzz {
namespace {

// Decimal digits, most significant first, multiplied by a factor below 2^31.
std::string Times(const std::string& digits, int64_t factor) {
  std::string product(digits.size(), '0');
  int64_t carry = 0;
  for (std::size_t i = digits.size(); i-- > 0;) {
    const int64_t place = (digits[i] - '0') * factor + carry;
    product[i] = static_cast<char>('0' + place % 10);
    carry = place / 10;
  }
  while (carry > 0) {
    product.insert(product.begin(), static_cast<char>('0' + carry % 10));
    carry /= 10;
  }
  return product;
}

// digits * base^count, a few powers at a time.
std::string TimesPower(std::string digits, int64_t base, int count) {
  for (; count > 0; --count) {
    int64_t factor = base;
    while (count > 1 && factor * base < (int64_t{1} << 31)) {
      factor *= base;
      --count;
    }
    digits = Times(digits, factor);
  }
  return digits;
}

// Adds one at the last digit; "999" becomes "1000".
std::string PlusOne(std::string digits) {
  std::size_t i = digits.size();
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i == 0) return "1" + digits;
  ++digits[i - 1];
  return digits;
}

std::string StripLeadingZeros(std::string digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

// The first count digits, rounded by the first digit dropped (5 to 9 rounds
// up); digits past the end count as zeros.
std::string KeepDigits(const std::string& digits, std::size_t count) {
  if (count >= digits.size()) return digits;
  std::string kept = digits.substr(0, count);
  if (digits[count] >= '5') kept = count == 0 ? "1" : PlusOne(kept);
  return kept;
}

// A number rounded to the field's decimals: the magnitude is rounded * 10^-decimals.
struct RoundedValue {
  bool negative = false;
  std::string rounded;  // no leading zeros; "0" for zero
  int e = 0;            // integer digits of the rounded magnitude; 0 for zero
};

RoundedValue RoundAtDecimals(const ExactDecimalValue& exact, int decimals) {
  RoundedValue result;
  result.negative = exact.negative;  // a negative value that rounds to zero keeps its sign
  const int shift = exact.exponent + decimals;
  if (shift >= 0) {
    result.rounded = exact.digits == "0" ? "0" : exact.digits + std::string(shift, '0');
  } else {
    const long dropped = -static_cast<long>(shift);
    const long length = static_cast<long>(exact.digits.size());
    if (dropped > length) {
      result.rounded = "0";  // the first dropped digit is a leading zero
    } else {
      result.rounded =
          StripLeadingZeros(KeepDigits(exact.digits, static_cast<std::size_t>(length - dropped)));
      if (result.rounded.empty()) result.rounded = "0";
    }
  }
  result.e = result.rounded == "0" ? 0 : static_cast<int>(result.rounded.size()) - decimals;
  return result;
}

std::string Grouped(const std::string& digits) {
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

void CheckSupported(const PictureField& field) {
  if (field.leadingSign || field.trailingSign != TrailingSign::None || field.currency || field.starFill ||
      field.exponentDigits != 0) {
    throw std::invalid_argument("the reference knows plain fields only");
  }
}

// The overflow form with an exponent: b digits before the point, the field's
// decimals after it.
std::string ExponentText(const RoundedValue& value, const PictureField& field) {
  const int sign = value.negative ? 1 : 0;
  int before = std::max(field.integerPlaces - 1, 0);  // one place is held for the sign
  if (before == 0 && field.decimals == 0) before = 1;
  const std::string significant = value.rounded.substr(0, value.rounded.find_last_not_of('0') + 1);
  std::string digits = KeepDigits(significant, static_cast<std::size_t>(before + field.decimals));
  int e = value.e;
  if (digits.size() > static_cast<std::size_t>(before + field.decimals)) {
    // A carry out of the first digit: "1" and one more integer digit.
    digits = "1";
    ++e;
  }
  digits.resize(static_cast<std::size_t>(before + field.decimals), '0');
  const int exponent = e - before;
  std::string text = "%" + std::string(std::max(field.integerPlaces - before - sign, 0), ' ');
  if (sign) text += '-';
  text += digits.substr(0, static_cast<std::size_t>(before));
  if (field.hasPoint) text += "." + digits.substr(static_cast<std::size_t>(before));
  const int magnitude = std::abs(exponent);
  text += exponent < 0 ? "E-" : "E+";
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

std::string FieldText(const ExactDecimalValue& exact, const PictureField& field) {
  CheckSupported(field);
  const RoundedValue value = RoundAtDecimals(exact, field.decimals);
  if (value.e + field.decimals > 64) return ExponentText(value, field);

  const int sign = value.negative ? 1 : 0;
  const int integerChars = value.e <= 0 ? 0 : value.e + (field.thousands ? (value.e - 1) / 3 : 0);
  const int need = integerChars + sign;
  const int excess = need - field.integerPlaces;
  if (excess >= 5) return ExponentText(value, field);

  std::string text;
  bool zeroBeforePoint = false;
  if (excess <= 0) {
    int spare = -excess;
    if (spare > 0 && value.e <= 0) {
      zeroBeforePoint = true;
      --spare;
    }
    text.append(static_cast<std::size_t>(spare), ' ');
  } else {
    text += '%';
  }
  if (sign) text += '-';
  if (value.e > 0) {
    const std::string integer = value.rounded.substr(0, static_cast<std::size_t>(value.e));
    text += field.thousands ? Grouped(integer) : integer;
  } else if (zeroBeforePoint) {
    text += '0';
  }
  if (field.hasPoint) {
    text += '.';
    if (value.rounded == "0") {
      text.append(static_cast<std::size_t>(field.decimals), '0');
    } else if (value.e > 0) {
      text += value.rounded.substr(static_cast<std::size_t>(value.e));
    } else {
      text += std::string(field.decimals - value.rounded.size(), '0') + value.rounded;
    }
  }
  return text;
}

}  // namespace

ExactDecimalValue ExactValueOf(float value) {
  if (!std::isfinite(value)) throw std::invalid_argument("no exact value for an infinity or a NaN");
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const uint32_t biased = (bits >> 23) & 0xFF;
  uint32_t significand = bits & 0x7FFFFF;
  int binaryExponent = -149;  // a denormal: significand * 2^-149
  if (biased != 0) {
    significand |= 0x800000;
    binaryExponent = static_cast<int>(biased) - 150;
  }
  ExactDecimalValue exact;
  if (significand == 0) {
    exact.digits = "0";
    return exact;
  }
  exact.negative = (bits >> 31) != 0;
  std::string digits = std::to_string(significand);
  if (binaryExponent >= 0) {
    digits = TimesPower(digits, 2, binaryExponent);
  } else {
    // m * 2^-n = m * 5^n * 10^-n
    digits = TimesPower(digits, 5, -binaryExponent);
    exact.exponent = binaryExponent;
  }
  // Trailing zeros move into the exponent.
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++exact.exponent;
  }
  exact.digits = digits;
  return exact;
}

std::string ReferenceRealText(float value, const PictureField& field) {
  return FieldText(ExactValueOf(value), field);
}

std::string ReferenceIntegerText(int32_t value, const PictureField& field) {
  ExactDecimalValue exact;
  exact.negative = value < 0;
  const int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
  exact.digits = std::to_string(magnitude);
  while (exact.digits.size() > 1 && exact.digits.back() == '0') {
    exact.digits.pop_back();
    ++exact.exponent;
  }
  return FieldText(exact, field);
}

}  // namespace varlok::fuzz
