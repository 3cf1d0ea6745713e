// The exact reference that the format fuzz target and the formatter's tests
// trust, checked against texts worked out by hand: if the reference is wrong,
// they are blind.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <string>

#include "support/fuzz_format_reference.h"

namespace varlok {
namespace {

using test::ExactDecimalValue;
using test::ExactValueOf;
using test::ReferenceIntegerText;
using test::ReferenceRealText;

// A point comes only with decimals here, so a field such as "##." can't be built this way; rows
// that need one set hasPoint themselves. The members for signs, currency, star fill and exponents
// keep their defaults. integerPlaces counts every character place left of the point, a comma
// included.
PictureField Plain(int integerPlaces, int decimals, bool thousands = false) {
  PictureField field;
  field.integerPlaces = integerPlaces;
  field.hasPoint = decimals > 0;
  field.decimals = decimals;
  field.thousands = thousands;
  return field;
}

// Nine characters wide: three places, the point and five decimals. A minus sign uses up one of the
// three places, so -123.45 overflows while 123.456789 fits.
const PictureField kCoordinate = Plain(3, 5);   // "###.#####"
const PictureField kRadius = Plain(2, 3);       // "##.###"
// The comma is itself the sixth place: "12,345" fills the field exactly, while "123,456" needs
// seven characters and gets a "%".
const PictureField kCount = Plain(6, 0, true);  // "#####,"
const PictureField kPanes = Plain(6, 0);        // "######"

// A value is digits * 10^exponent, with the sign held apart. Trailing zeros belong in the
// exponent, so 0.75 is "75" with -2 and 1e10 is "1" with 10. Zero is "0" with exponent 0, and
// negative zero counts as not negative, in line with the texts below that show no minus for it.
TEST(FormatReference, ExactValuesOfFloats) {
  struct Row {
    float value;
    const char* digits;
    int exponent;
    bool negative;
  };
  // clang-format off
  const Row rows[] = {
      {0.0f, "0", 0, false},
      {-0.0f, "0", 0, false},
      {0.75f, "75", -2, false},
      {-1024.0f, "1024", 0, true},
      {1e10f, "1", 10, false},  // 10^10 = 2^10 * 5^10 is a float exactly
      {123.456789f, "123456787109375", -12, false},
      {0.05f, "500000007450580596923828125", -28, false},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.digits);
    const ExactDecimalValue exact = ExactValueOf(row.value);
    EXPECT_EQ(exact.digits, row.digits);
    EXPECT_EQ(exact.exponent, row.exponent);
    EXPECT_EQ(exact.negative, row.negative);
  }
  // The smallest denormal, 2^-149 = 5^149 * 10^-149: 105 digits.
  const ExactDecimalValue smallest = ExactValueOf(std::bit_cast<float>(1u));
  // The exponent stays at -149 because a power of 5 is odd and so never ends in a 0 that could
  // move into it.
  EXPECT_EQ(smallest.exponent, -149);
  EXPECT_EQ(smallest.digits.size(), 105u);
  EXPECT_EQ(smallest.digits.substr(0, 16), "1401298464324817");
  // Index 99 of 105 leaves the last six digits. Together with the first 16 and the length, this
  // pins both ends of the number without spelling out the middle.
  EXPECT_EQ(smallest.digits.substr(99), "203125");
  // The largest float has 39 integer digits and no fraction.
  const ExactDecimalValue largest = ExactValueOf(FLT_MAX);
  // Size plus exponent is the number of digits before the point, however many trailing zeros have
  // moved into the exponent. Here the integer ends in one 0, so 38 digits and an exponent of 1
  // make 39.
  EXPECT_EQ(largest.digits.size() + largest.exponent, 39u);
  EXPECT_EQ(largest.digits.substr(0, 10), "3402823466");
}

TEST(FormatReference, RealsInTheSystemsFields) {
  // A text wider than its field starts with "%". In these rows it stays in fixed form while it is
  // at most four characters too wide: 1234567.00000 has 13 against 9. 12345678.00000 has 14 and
  // turns to exponent form, where one integer place is kept for the sign, leaving two digits in
  // "###.#####" and one in "##.###".
  struct Row {
    float value;
    const char* coordinate;  // "###.#####"
    const char* radius;      // "##.###"
  };
  // clang-format off
  const Row rows[] = {
      {0.0f, "  0.00000", " 0.000"},
      {0.5f, "  0.50000", " 0.500"},
      {-0.5f, " -0.50000", "-0.500"},
      {5.0f, "  5.00000", " 5.000"},
      {-4.99999f, " -4.99999", "-5.000"},
      {123.456789f, "123.45679", "%123.457"},
      {1234.5f, "%1234.50000", "%1234.500"},
      {-0.000001f, " -0.00000", "-0.000"},
      {0.05f, "  0.05000", " 0.050"},
      {0.06f, "  0.06000", " 0.060"},
      {-123.45f, "%-123.45000", "%-123.450"},
      {0.015625f, "  0.01563", " 0.016"},
      {1.0005f, "  1.00050", " 1.000"},
      {0.000005f, "  0.00000", " 0.000"},
      {99.9996f, " 99.99960", "%100.000"},
      {999.999f, "999.99902", "%999.999"},
      {1234567.0f, "%1234567.00000", "% 1.235E+06"},
      {12345678.0f, "% 12.34568E+06", "% 1.235E+07"},
      {-12345678.0f, "%-12.34568E+06", "%-1.235E+07"},
      {-0.0f, "  0.00000", " 0.000"},
      {9999999.0f, "%9999999.00000", "% 1.000E+07"},  // the cut carries out of the first digit
      {FLT_MAX, "% 34.02823E+37", "% 3.403E+38"},
      {std::bit_cast<float>(1u), "  0.00000", " 0.000"},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.coordinate);
    EXPECT_EQ(ReferenceRealText(row.value, kCoordinate), row.coordinate);
    EXPECT_EQ(ReferenceRealText(row.value, kRadius), row.radius);
  }
}

// Integers follow the same overflow pattern, with the commas counted: 999999999 is three
// characters too wide for "######" and stays fixed, but grouped it is five too wide for "#####,"
// and turns to exponent form. There five digits remain beside the sign place, and rounding
// 99999.9999 carries, so the result is 10000E+05 and not 100000E+04.
TEST(FormatReference, WholeNumbersInTheSummaryFields) {
  struct Row {
    int32_t value;
    const char* count;  // "#####,"
    const char* panes;  // "######"
  };
  // clang-format off
  const Row rows[] = {
      {0, "     0", "     0"},
      {620, "   620", "   620"},
      {12345, "12,345", " 12345"},
      {123456, "%123,456", "123456"},
      {1234567, "%1,234,567", "%1234567"},
      {-5, "    -5", "    -5"},
      {79800, "79,800", " 79800"},
      {-99999, "%-99,999", "-99999"},
      {999999999, "% 10000E+05", "%999999999"},
      {INT32_MIN, "%-21475E+05", "%-21475E+05"},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(ReferenceIntegerText(row.value, kCount), row.count);
    EXPECT_EQ(ReferenceIntegerText(row.value, kPanes), row.panes);
  }
  // An integer in a field with decimals gets the point and zeros, just as a real would.
  EXPECT_EQ(ReferenceIntegerText(12, kCoordinate), " 12.00000");
}

// Fields the system's templates do not hold: grouping with decimals, signs,
// currency, star fill and carets, and fields with no place for a leading "0".
TEST(FormatReference, RealsInFieldsOfEveryKind) {
  // fieldText serves only the failure trace; nothing compares it with field, so the two must be
  // kept in step by hand. integerPlaces also counts the places of "+", "$" and "*" at the front:
  // "**$##.##" has five. Four carets stand for two exponentDigits, since "E" and its sign take the
  // other two.
  struct Row {
    const char* fieldText;  // what the field stands for
    PictureField field;
    float value;
    const char* text;
  };
  // clang-format off
  const Row rows[] = {
      {".##", {.integerPlaces = 0, .hasPoint = true, .decimals = 2}, 0.5f, ".50"},
      {".##", {.integerPlaces = 0, .hasPoint = true, .decimals = 2}, -0.5f, "%-.50"},
      {".##", {.integerPlaces = 0, .hasPoint = true, .decimals = 2}, 5.f, "%5.00"},
      {"#", {.integerPlaces = 1}, 0.4f, "0"},
      {"#", {.integerPlaces = 1}, 0.5f, "1"},
      {"#", {.integerPlaces = 1}, -0.4f, "-"},
      {"##.", {.integerPlaces = 2, .hasPoint = true}, 2.5f, " 3."},
      {"#,###.##", {.integerPlaces = 5, .hasPoint = true, .decimals = 2, .thousands = true}, 1234.5f, "1,234.50"},
      {"#,###.##", {.integerPlaces = 5, .hasPoint = true, .decimals = 2, .thousands = true}, 123.f, "  123.00"},
      {"#,###.##", {.integerPlaces = 5, .hasPoint = true, .decimals = 2, .thousands = true}, 12345.f, "%12,345.00"},
      {"#,###.##", {.integerPlaces = 5, .hasPoint = true, .decimals = 2, .thousands = true}, 123456789.f,
       "% 1234.57E+05"},  // 123456792, never grouped in exponent form
      {"+##.##", {.integerPlaces = 3, .hasPoint = true, .decimals = 2, .leadingSign = true}, 5.f, " +5.00"},
      {"+##.##", {.integerPlaces = 3, .hasPoint = true, .decimals = 2, .leadingSign = true}, -5.f, " -5.00"},
      {"##.##-", {.integerPlaces = 2, .hasPoint = true, .decimals = 2, .trailingSign = TrailingSign::Minus}, -5.f,
       " 5.00-"},
      {"##.##-", {.integerPlaces = 2, .hasPoint = true, .decimals = 2, .trailingSign = TrailingSign::Minus}, 5.f,
       " 5.00 "},
      {"##.##-", {.integerPlaces = 2, .hasPoint = true, .decimals = 2, .trailingSign = TrailingSign::Minus},
       1234567.f, "%12.35E+05 "},
      {"##.##+", {.integerPlaces = 2, .hasPoint = true, .decimals = 2, .trailingSign = TrailingSign::Plus}, 5.f,
       " 5.00+"},
      {"##.##+", {.integerPlaces = 2, .hasPoint = true, .decimals = 2, .trailingSign = TrailingSign::Plus},
       -0.001f, " 0.00-"},
      {"$$##.##", {.integerPlaces = 4, .hasPoint = true, .decimals = 2, .currency = true}, 12.5f, " $12.50"},
      {"$$##.##", {.integerPlaces = 4, .hasPoint = true, .decimals = 2, .currency = true}, -12.5f, "-$12.50"},
      {"**##.##", {.integerPlaces = 4, .hasPoint = true, .decimals = 2, .starFill = true}, 1.5f, "***1.50"},
      {"**##.##", {.integerPlaces = 4, .hasPoint = true, .decimals = 2, .starFill = true}, 0.5f, "***0.50"},
      {"**##.##", {.integerPlaces = 4, .hasPoint = true, .decimals = 2, .starFill = true}, -1.5f, "**-1.50"},
      {"**$##.##", {.integerPlaces = 5, .hasPoint = true, .decimals = 2, .currency = true, .starFill = true}, 1.5f,
       "***$1.50"},
      {"##.##^^^^", {.integerPlaces = 2, .hasPoint = true, .decimals = 2, .exponentDigits = 2}, 123.456f,
       " 1.23E+02"},
      {"##.##^^^^^", {.integerPlaces = 2, .hasPoint = true, .decimals = 2, .exponentDigits = 3}, 123.456f,
       " 1.23E+002"},
      {"##.##^^^^", {.integerPlaces = 2, .hasPoint = true, .decimals = 2, .exponentDigits = 2}, -0.0123456f,
       "-1.23E-02"},
      {"##.##^^^^", {.integerPlaces = 2, .hasPoint = true, .decimals = 2, .exponentDigits = 2}, 9.996f,
       " 1.00E+01"},  // the cut carries out of the first digit
      {"##.##^^^^", {.integerPlaces = 2, .hasPoint = true, .decimals = 2, .exponentDigits = 2}, 0.f,
       " 0.00E-01"},  // zero has e = 0
      {"##.##^^^^-",
       {.integerPlaces = 2, .hasPoint = true, .decimals = 2, .trailingSign = TrailingSign::Minus, .exponentDigits = 2},
       -123.456f, "12.35E+01-"},
      {"$$#.#^^^^", {.integerPlaces = 3, .hasPoint = true, .decimals = 1, .currency = true, .exponentDigits = 2},
       123.456f, " $1.2E+02"},
      {"**.##^^^^", {.integerPlaces = 2, .hasPoint = true, .decimals = 2, .starFill = true, .exponentDigits = 2},
       0.5f, "*5.00E-01"},
      {".##^^^^", {.integerPlaces = 0, .hasPoint = true, .decimals = 2, .exponentDigits = 2}, 0.5f, ".50E+00"},
  };
  // clang-format on
  for (const Row& row : rows) {
    // Many rows share one field, so the trace needs the value as well to tell them apart.
    SCOPED_TRACE(std::string(row.fieldText) + " " + std::to_string(row.value));
    // In exponent form the printed exponent is e less the integer digits shown, where the value is
    // 0.ddd * 10^e. For 123.456, e is 3: one digit beside the sign place gives 1.23E+02, and with
    // a trailing sign both places hold digits, giving 12.35E+01. Zero has e = 0 and shows one
    // digit, hence E-01, while ".##^^^^" shows none and gives .50E+00 for 0.5.
    EXPECT_EQ(ReferenceRealText(row.value, row.field), row.text);
  }
}

// The extremes of int32_t check that no digit is lost: INT32_MAX must end in 647, though the
// nearest float is 2147483648, and the magnitude of INT32_MIN does not itself fit in an int32_t.
// In "#^^^^" the only place goes to the digit, not to a sign.
TEST(FormatReference, WholeNumbersInFieldsOfEveryKind) {
  struct Row {
    const char* fieldText;
    PictureField field;
    int32_t value;
    const char* text;
  };
  // clang-format off
  const Row rows[] = {
      {"##.##", {.integerPlaces = 2, .hasPoint = true, .decimals = 2}, 12, "12.00"},
      {"##,###,###,###", {.integerPlaces = 14, .thousands = true}, INT32_MIN, "-2,147,483,648"},
      {"#########", {.integerPlaces = 9}, INT32_MAX, "%2147483647"},
      {"#^^^^", {.integerPlaces = 1, .exponentDigits = 2}, 1234567890, "1E+09"},
      {"##^^^^", {.integerPlaces = 2, .exponentDigits = 2}, -1234567890, "-1E+09"},
      {"**$###.##", {.integerPlaces = 6, .hasPoint = true, .decimals = 2, .currency = true, .starFill = true}, 5,
       "****$5.00"},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.fieldText) + " " + std::to_string(row.value));
    EXPECT_EQ(ReferenceIntegerText(row.value, row.field), row.text);
  }
}

// The text is the full decimal expansion, never rounded and never in exponent form. A positive
// exponent becomes zeros at the end, as in 1e10f, and a negative one places the point, with zeros
// after it if the digits are too few.
TEST(FormatReference, ExactTextsOfFloats) {
  // The texts of the values the exact-value table above names, and the ends of the range.
  EXPECT_EQ(test::ExactFloatText(0.0f), "0");
  EXPECT_EQ(test::ExactFloatText(-0.0f), "0");
  EXPECT_EQ(test::ExactFloatText(0.75f), "0.75");
  EXPECT_EQ(test::ExactFloatText(-1024.0f), "-1024");
  EXPECT_EQ(test::ExactFloatText(1e10f), "10000000000");
  EXPECT_EQ(test::ExactFloatText(123.456789f), "123.456787109375");
  EXPECT_EQ(test::ExactFloatText(0.05f), "0.0500000007450580596923828125");
  EXPECT_EQ(test::ExactFloatText(FLT_MAX), "340282346638528859811704183484516925440");
  const std::string smallest = test::ExactFloatText(std::bit_cast<float>(1u));
  // The first digit stands 45 places after the point: 149 decimals less 105 digits leave 44 zeros.
  // The 2 is for "0.".
  EXPECT_EQ(smallest.substr(0, 2 + 44 + 16), "0." + std::string(44, '0') + "1401298464324817");
  EXPECT_EQ(smallest.size(), 2u + 149u);
}

TEST(FormatReference, RefusesWhatItDoesNotKnow) {
  // A real in a field of 12 places could show digits past the 16th, which the system does not keep.
  PictureField wide = kCoordinate;
  // Three integer places and nine decimals make 12. The field alone decides: 1.0f is refused
  // although it has a single significant digit.
  wide.decimals = 9;
  EXPECT_THROW(ReferenceRealText(1.0f, wide), std::invalid_argument);
  // Eleven places is the widest field accepted, so the two checks hold the limit from both sides.
  wide.decimals = 8;
  EXPECT_NO_THROW(ReferenceRealText(1.0f, wide));
  // Infinity and NaN have no decimal digits, so the reference must throw and not return some text
  // a comparison could match.
  EXPECT_THROW(ReferenceRealText(INFINITY, kCoordinate), std::invalid_argument);
  EXPECT_THROW(ReferenceRealText(NAN, kCoordinate), std::invalid_argument);
}

}  // namespace
}  // namespace varlok
