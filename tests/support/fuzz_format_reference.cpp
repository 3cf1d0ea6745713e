#include "support/fuzz_format_reference.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace varlok::test {
namespace {

// Reals are refused in fields of more places than this (see the header).
constexpr int kMaxRealFieldPlaces = 11;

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
  if (i == 0) return digits.insert(0, 1, '1');
  ++digits[i - 1];
  return digits;
}

std::string StripLeadingZeros(const std::string& digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? std::string(1, '0') : digits.substr(first);
}

// The first count digits, rounded by the first digit dropped (5 to 9 rounds
// up); digits past the end count as zeros.
std::string KeepDigits(const std::string& digits, std::size_t count) {
  if (count >= digits.size()) return digits;
  std::string kept = digits.substr(0, count);
  if (digits[count] >= '5') kept = count == 0 ? std::string(1, '1') : PlusOne(kept);
  return kept;
}

// Digits with the number of them before the decimal point: the magnitude is
// 0.digits * 10^e.
struct PlacedDigits {
  bool negative = false;
  std::string digits;  // no leading zeros; "0" for zero
  int e = 0;           // 0 for zero
};

// A number rounded to the field's decimals: the magnitude is digits * 10^-decimals.
PlacedDigits RoundAtDecimals(const ExactDecimalValue& exact, int decimals) {
  PlacedDigits result;
  result.negative = exact.negative;  // a negative value that rounds to zero keeps its sign
  const int shift = exact.exponent + decimals;
  if (shift >= 0) {
    result.digits = exact.digits == "0" ? exact.digits : exact.digits + std::string(shift, '0');
  } else {
    const long dropped = -static_cast<long>(shift);
    const long length = static_cast<long>(exact.digits.size());
    if (dropped > length) {
      result.digits.assign(1, '0');  // the first dropped digit is a leading zero
    } else {
      result.digits = StripLeadingZeros(KeepDigits(exact.digits, static_cast<std::size_t>(length - dropped)));
    }
  }
  result.e = result.digits == "0" ? 0 : static_cast<int>(result.digits.size()) - decimals;
  return result;
}

// The exact value as it stands, for the exponent form of carets.
PlacedDigits Unrounded(const ExactDecimalValue& exact) {
  PlacedDigits result;
  result.negative = exact.negative;
  result.digits = exact.digits;
  result.e = exact.digits == "0" ? 0 : static_cast<int>(exact.digits.size()) + exact.exponent;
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

// The places and characters around the digits that every form shares.
struct FieldMarks {
  int sign = 0;      // 1 when a sign is written before the digits
  int currency = 0;  // 1 when "$" is
  char fill = ' ';
};

FieldMarks MarksOf(bool negative, const PictureField& field) {
  FieldMarks marks;
  marks.sign = field.trailingSign == TrailingSign::None && (negative || field.leadingSign) ? 1 : 0;
  marks.currency = field.currency ? 1 : 0;
  marks.fill = field.starFill ? '*' : ' ';
  return marks;
}

// The sign and "$" before the digits.
void AppendLead(std::string& text, bool negative, const FieldMarks& marks) {
  if (marks.sign != 0) text += negative ? '-' : '+';
  if (marks.currency != 0) text += '$';
}

void AppendTrailingSign(std::string& text, bool negative, const PictureField& field) {
  switch (field.trailingSign) {
    case TrailingSign::None: break;
    case TrailingSign::Minus: text += negative ? '-' : ' '; break;
    case TrailingSign::Plus: text += negative ? '-' : '+'; break;
  }
}

// The exponent form: b digits before the point, the field's decimals after it.
std::string ExponentText(const PlacedDigits& value, const PictureField& field, bool overflow) {
  const FieldMarks marks = MarksOf(value.negative, field);
  // Without a trailing sign one place is held for a sign, also when there is none.
  int before = field.integerPlaces - marks.currency - (field.trailingSign == TrailingSign::None ? 1 : 0);
  before = std::max(before, 0);
  if (before == 0 && field.decimals == 0) before = 1;
  const std::size_t kept = static_cast<std::size_t>(before + field.decimals);
  const std::string significant = value.digits.substr(0, value.digits.find_last_not_of('0') + 1);
  std::string digits = KeepDigits(significant, kept);
  int e = value.e;
  if (digits.size() > kept) {
    // A carry out of the first digit: "1" and one more integer digit.
    digits.assign(1, '1');
    ++e;
  }
  digits.resize(kept, '0');
  const int exponent = e - before;

  std::string text;
  if (overflow) text += '%';
  text.append(
      static_cast<std::size_t>(std::max(field.integerPlaces - before - marks.currency - marks.sign, 0)),
      marks.fill);
  AppendLead(text, value.negative, marks);
  text.append(digits, 0, static_cast<std::size_t>(before));
  if (field.hasPoint) text.append(1, '.').append(digits, static_cast<std::size_t>(before));
  const int magnitude = std::abs(exponent);
  text.append(exponent < 0 ? "E-" : "E+");
  if (field.exponentDigits == 3 || magnitude >= 100) text += static_cast<char>('0' + magnitude / 100);
  text += static_cast<char>('0' + magnitude / 10 % 10);
  text += static_cast<char>('0' + magnitude % 10);
  AppendTrailingSign(text, value.negative, field);
  return text;
}

std::string FieldText(const ExactDecimalValue& exact, const PictureField& field) {
  if (field.exponentDigits != 0) return ExponentText(Unrounded(exact), field, false);
  const PlacedDigits value = RoundAtDecimals(exact, field.decimals);
  if (value.e + field.decimals > 64) return ExponentText(value, field, true);

  const FieldMarks marks = MarksOf(value.negative, field);
  const int integerChars = value.e <= 0 ? 0 : value.e + (field.thousands ? (value.e - 1) / 3 : 0);
  const int excess = integerChars + marks.sign + marks.currency - field.integerPlaces;
  if (excess >= 5) return ExponentText(value, field, true);

  std::string text;
  bool zeroBeforePoint = false;
  if (excess <= 0) {
    int spare = -excess;
    if (spare > 0 && value.e <= 0) {
      zeroBeforePoint = true;
      --spare;
    }
    text.append(static_cast<std::size_t>(spare), marks.fill);
  } else {
    text += '%';
  }
  AppendLead(text, value.negative, marks);
  if (value.e > 0) {
    const std::string integer = value.digits.substr(0, static_cast<std::size_t>(value.e));
    text += field.thousands ? Grouped(integer) : integer;
  } else if (zeroBeforePoint) {
    text += '0';
  }
  if (field.hasPoint) {
    text += '.';
    if (value.digits == "0") {
      text.append(static_cast<std::size_t>(field.decimals), '0');
    } else if (value.e > 0) {
      text += value.digits.substr(static_cast<std::size_t>(value.e));
    } else {
      text.append(static_cast<std::size_t>(field.decimals) - value.digits.size(), '0').append(value.digits);
    }
  }
  AppendTrailingSign(text, value.negative, field);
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
    exact.digits.assign(1, '0');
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

std::string ExactFloatText(float value) {
  const ExactDecimalValue exact = ExactValueOf(value);
  std::string text = exact.digits;
  if (exact.exponent >= 0) {
    if (text != "0") text.append(static_cast<std::size_t>(exact.exponent), '0');
  } else {
    const std::size_t places = static_cast<std::size_t>(-exact.exponent);
    if (text.size() <= places) text.insert(0, places + 1 - text.size(), '0');
    text.insert(text.size() - places, 1, '.');
  }
  if (exact.negative) text.insert(0, 1, '-');
  return text;
}

std::string ReferenceRealText(float value, const PictureField& field) {
  if (field.integerPlaces + field.decimals > kMaxRealFieldPlaces) {
    throw std::invalid_argument("a real in a field this wide could show digits past the 16th");
  }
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

}  // namespace varlok::test
