/*
 * Splits the number at the start of a reply into sign, digits, scale and end position, leaving any
 * floating-point work to the caller. ScanNumber chooses by the first character: "&" leads to
 * ScanPrefixed, which stops at a blank, and the rest to ScanDecimal, which skips blanks and hands
 * an exponent to ScanExponent. They all advance one Cursor by reference, so its last position
 * becomes the result's end.
 */
#include "console/reply_conversion_scan.h"

#include <cstdint>

#include "console/blank_characters.h"

namespace varlok {

namespace {

constexpr int kExponentLimit = 32767;  // the exponent saturates here
constexpr int kNoCharacter = -1;

// Gives -1 for kNoCharacter too, so the digit loop also ends at the window's end. The base check
// comes last: in base 8, "9" first gives 9 and is then refused.
int DigitValue(int c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}

class Cursor {
 public:
  Cursor(std::string_view text, std::size_t pos) : text_(text), pos_(pos) {}
  // Without the cast, a byte 0xFF would be -1 where char is signed, and would pass for
  // kNoCharacter.
  int Peek() const { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : kNoCharacter; }
  void Advance() { ++pos_; }
  // Inside a decimal number blanks mean nothing.
  int PeekPastBlanks() {
    while (Peek() != kNoCharacter && IsBlankInNumber(static_cast<char>(Peek()))) Advance();
    return Peek();
  }
  std::size_t Position() const { return pos_; }

 private:
  std::string_view text_;
  std::size_t pos_;
};

// After "&": blanks end the number here, and the digits build a 32-bit word
// (longer numbers keep its low 32 bits).
ScannedNumber ScanPrefixed(Cursor& cursor) {
  int base = 8;
  int letter = cursor.Peek();
  if (letter == 'H' || letter == 'h') {
    base = 16;
    cursor.Advance();
  } else if (letter == 'O' || letter == 'o') {
    cursor.Advance();
  }
  bool negative = false;
  if (cursor.Peek() == '+' || cursor.Peek() == '-') {
    negative = cursor.Peek() == '-';
    cursor.Advance();
  }
  uint32_t word = 0;
  for (int digit; (digit = DigitValue(cursor.Peek(), base)) >= 0; cursor.Advance()) {
    word = word * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
  }
  // A word that fits 16 bits is a 16-bit integer: "&HFFFF" is -1.
  int64_t value = word <= 0xFFFF ? int64_t{static_cast<int16_t>(word)} : int64_t{static_cast<int32_t>(word)};
  ScannedNumber number;
  number.prefixed = true;
  // Negating in 64 bits has room for the lowest word: "&H-80000000" gives 2147483648.
  number.prefixedValue = negative ? -value : value;
  number.end = cursor.Position();
  return number;
}

// Reads the exponent digits after "E" or "D"; returns the signed exponent.
int ScanExponent(Cursor& cursor) {
  bool negative = false;
  int sign = cursor.PeekPastBlanks();
  if (sign == '+' || sign == '-') {
    negative = sign == '-';
    cursor.Advance();
  }
  int exponent = 0;
  for (int c; (c = cursor.PeekPastBlanks()) >= '0' && c <= '9'; cursor.Advance()) {
    exponent = exponent * 10 + (c - '0');
    // Capping after every digit keeps the next step at or below 32767 * 10 + 9 = 327679, so a long
    // exponent cannot overflow int.
    if (exponent > kExponentLimit) exponent = kExponentLimit;
  }
  return negative ? -exponent : exponent;
}

ScannedNumber ScanDecimal(Cursor& cursor) {
  ScannedNumber number;
  int sign = cursor.PeekPastBlanks();
  if (sign == '+' || sign == '-') {
    number.negative = sign == '-';
    cursor.Advance();
  }
  int significantBeforePoint = 0;  // dropped digits included
  int zerosAfterPoint = 0;         // between the point and the first significant digit
  for (;;) {
    int c = cursor.PeekPastBlanks();
    if (c == '.' && !number.pointSeen) {
      number.pointSeen = true;
    } else if (c >= '0' && c <= '9') {
      int digit = c - '0';
      if (number.pointSeen) ++number.digitsAfterPoint;
      if (digit == 0 && number.significantDigits == 0) {
        if (number.pointSeen) ++zerosAfterPoint;
      } else {
        // Nineteen digits stay below 10^19, which fits in 64 bits. Later digits are dropped from
        // the significand, but those before the point still count towards the scale.
        if (number.significantDigits < kSignificandDigits) {
          number.significand = number.significand * 10 + static_cast<uint64_t>(digit);
          ++number.significantDigits;
        }
        if (!number.pointSeen) ++significantBeforePoint;
      }
    } else {
      break;  // also a second point
    }
    cursor.Advance();
  }
  int exponent = 0;
  int letter = cursor.PeekPastBlanks();
  if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
    number.exponentSeen = true;
    cursor.Advance();
    exponent = ScanExponent(cursor);
  }
  // "12.5" gives significand 125 and scale 2 - 19 = -17: padded to 19 digits, 125 * 10^16 * 10^-17
  // is 12.5. "0.05" has one zero after the point, so its scale is -20.
  number.decimalScale = exponent + significantBeforePoint - kSignificandDigits - zerosAfterPoint;
  number.end = cursor.Position();
  return number;
}

}  // namespace

ScannedNumber ScanNumber(std::string_view window, std::size_t start) {
  Cursor cursor(window, start);
  if (cursor.Peek() == '&') {
    cursor.Advance();
    return ScanPrefixed(cursor);
  }
  return ScanDecimal(cursor);
}

}  // namespace varlok
