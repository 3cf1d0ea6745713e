// Laying out a decimal form in a numeric field: rounding at the field's last
// place, measuring the result against the field, and writing the plain form,
// with "%" when it is too wide, or the exponent form.
#include "numbers/decimal_layout.h"

namespace varlok {
namespace {

// Beyond this many significant digits a value is written in exponent form.
constexpr int kMaxPlainDigits = 64;

// Digits past either end of D read as "0".
int DigitAt(const DecimalForm& form, int index) {
  return index >= 0 && index < form.count ? form.digits[index] : 0;
}

char DigitCharAt(const DecimalForm& form, int index) { return static_cast<char>('0' + DigitAt(form, index)); }

void DropTrailingZeros(DecimalForm& form) {
  while (form.count > 0 && form.digits[form.count - 1] == 0) --form.count;
  if (form.count == 0) form.e = 0;  // the sign stays: -0.000001 still shows its minus
}

// Keeps `kept` significant digits; a first dropped digit of 5 to 9 adds one to
// the last kept digit (halves away from zero). A negative count changes nothing.
void RoundToDigits(DecimalForm& form, int kept) {
  if (kept < 0 || kept >= form.count) return;
  const bool roundUp = form.digits[kept] >= 5;
  form.count = kept;
  if (roundUp) {
    int last = kept - 1;
    while (last >= 0 && form.digits[last] == 9) --last;
    if (last < 0) {  // 999.. became 1000..
      form.digits[0] = 1;
      form.count = 1;
      ++form.e;
    } else {
      ++form.digits[last];
      form.count = last + 1;
    }
  }
  DropTrailingZeros(form);
}

// 1 when the field writes a sign before the digits.
int SignPlace(const DecimalForm& form, const PictureField& field) {
  return field.trailingSign == TrailingSign::None && (form.negative || field.leadingSign) ? 1 : 0;
}

char* Repeat(char* out, char c, int count) {
  for (; count > 0; --count) *out++ = c;
  return out;
}

char* WriteTrailingSign(char* out, const DecimalForm& form, const PictureField& field) {
  switch (field.trailingSign) {
    case TrailingSign::None: break;
    case TrailingSign::Minus: *out++ = form.negative ? '-' : ' '; break;
    case TrailingSign::Plus: *out++ = form.negative ? '-' : '+'; break;
  }
  return out;
}

//   12345678 in "###.#####" -> "% 12.34568E+06";  -12345678 in "##.###" -> "%-1.235E+07"
char* WriteExponentForm(DecimalForm form, const PictureField& field, bool overflow, char* out) {
  const int currency = field.currency ? 1 : 0;
  // Without a trailing sign one place is held for the sign, also when there is none.
  int lead = field.integerPlaces - currency - (field.trailingSign == TrailingSign::None ? 1 : 0);
  if (lead < 0) lead = 0;
  if (lead == 0 && field.decimals == 0) lead = 1;
  RoundToDigits(form, lead + field.decimals);
  const int sign = SignPlace(form, field);
  const int exponent = form.e - lead;

  if (overflow) *out++ = '%';
  out = Repeat(out, field.starFill ? '*' : ' ', field.integerPlaces - lead - currency - sign);
  if (sign != 0) *out++ = form.negative ? '-' : '+';
  if (field.currency) *out++ = '$';
  for (int i = 0; i < lead; ++i) *out++ = DigitCharAt(form, i);
  if (field.hasPoint) {
    *out++ = '.';
    for (int i = 0; i < field.decimals; ++i) *out++ = DigitCharAt(form, lead + i);
  }
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (field.exponentDigits == 3 || magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
  *out++ = static_cast<char>('0' + magnitude / 10 % 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return WriteTrailingSign(out, form, field);
}

}  // namespace

// The plain form; "%" and the whole number when it is too wide by 1 to 4
// places, the exponent form when by more.
char* WriteRoundedDecimalField(const DecimalForm& form, const PictureField& field, char* out) {
  const int e = form.e;
  const int sign = SignPlace(form, field);
  const int currency = field.currency ? 1 : 0;
  const int integerChars = e > 0 ? e + (field.thousands ? (e - 1) / 3 : 0) : 0;
  const int excess = integerChars + sign + currency - field.integerPlaces;
  if (excess >= 5) return WriteExponentForm(form, field, true, out);

  int spare = excess > 0 ? 0 : -excess;
  const bool zeroBeforePoint = spare > 0 && e <= 0;
  if (zeroBeforePoint) --spare;

  if (excess > 0) *out++ = '%';
  out = Repeat(out, field.starFill ? '*' : ' ', spare);
  if (sign != 0) *out++ = form.negative ? '-' : '+';
  if (field.currency) *out++ = '$';
  if (e > 0) {
    for (int i = 0; i < e; ++i) {
      if (field.thousands && i > 0 && (e - i) % 3 == 0) *out++ = ',';
      *out++ = DigitCharAt(form, i);
    }
  } else if (zeroBeforePoint) {
    *out++ = '0';
  }
  if (field.hasPoint) {
    *out++ = '.';
    for (int i = 0; i < field.decimals; ++i) *out++ = DigitCharAt(form, e + i);
  }
  return WriteTrailingSign(out, form, field);
}

char* WriteDecimalField(DecimalForm form, const PictureField& field, char* out) {
  if (field.exponentDigits != 0) return WriteExponentForm(form, field, false, out);
  const int kept = form.e + field.decimals;
  if (kept > kMaxPlainDigits) return WriteExponentForm(form, field, true, out);
  RoundToDigits(form, kept);
  return WriteRoundedDecimalField(form, field, out);
}

}  // namespace varlok
