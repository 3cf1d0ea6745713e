// The exact reference that the format fuzz target trusts, checked against
// texts worked out by hand: if the reference is wrong, the fuzzer is blind.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <string>

#include "support/fuzz_format_reference.h"

namespace varlok::fuzz {
namespace {

PictureField Plain(int integerPlaces, int decimals, bool thousands = false) {
  PictureField field;
  field.integerPlaces = integerPlaces;
  field.hasPoint = decimals > 0;
  field.decimals = decimals;
  field.thousands = thousands;
  return field;
}

const PictureField kCoordinate = Plain(3, 5);   // "###.#####"
const PictureField kRadius = Plain(2, 3);       // "##.###"
const PictureField kCount = Plain(6, 0, true);  // "#####,"
const PictureField kPanes = Plain(6, 0);        // "######"

TEST(FormatReference, ExactValuesOfFloats) {
  struct Row {
    float value;
    const char* digits;
    int exponent;
    bool negative;
  };
  const Row rows[] = {
      {0.0f, "0", 0, false},
      {-0.0f, "0", 0, false},
      {0.75f, "75", -2, false},
      {-1024.0f, "1024", 0, true},
      {1e10f, "1", 10, false},  // 10^10 = 2^10 * 5^10 is a float exactly
      {123.456789f, "123456787109375", -12, false},
      {0.05f, "500000007450580596923828125", -28, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.digits);
    const ExactDecimalValue exact = ExactValueOf(row.value);
    EXPECT_EQ(exact.digits, row.digits);
    EXPECT_EQ(exact.exponent, row.exponent);
    EXPECT_EQ(exact.negative, row.negative);
  }
  // The smallest denormal, 2^-149 = 5^149 * 10^-149: 105 digits.
  const ExactDecimalValue smallest = ExactValueOf(std::bit_cast<float>(1u));
  EXPECT_EQ(smallest.exponent, -149);
  EXPECT_EQ(smallest.digits.size(), 105u);
  EXPECT_EQ(smallest.digits.substr(0, 16), "1401298464324817");
  EXPECT_EQ(smallest.digits.substr(99), "203125");
  // The largest float has 39 integer digits and no fraction.
  const ExactDecimalValue largest = ExactValueOf(FLT_MAX);
  EXPECT_EQ(largest.digits.size() + largest.exponent, 39u);
  EXPECT_EQ(largest.digits.substr(0, 10), "3402823466");
}

TEST(FormatReference, RealsInTheSystemsFields) {
  struct Row {
    float value;
    const char* coordinate;  // "###.#####"
    const char* radius;      // "##.###"
  };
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
  for (const Row& row : rows) {
    SCOPED_TRACE(row.coordinate);
    EXPECT_EQ(ReferenceRealText(row.value, kCoordinate), row.coordinate);
    EXPECT_EQ(ReferenceRealText(row.value, kRadius), row.radius);
  }
}

TEST(FormatReference, WholeNumbersInTheSummaryFields) {
  struct Row {
    int32_t value;
    const char* count;  // "#####,"
    const char* panes;  // "######"
  };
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
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(ReferenceIntegerText(row.value, kCount), row.count);
    EXPECT_EQ(ReferenceIntegerText(row.value, kPanes), row.panes);
  }
  EXPECT_EQ(ReferenceIntegerText(12, kCoordinate), " 12.00000");
}

TEST(FormatReference, RefusesWhatItDoesNotKnow) {
  PictureField signed_ = kCoordinate;
  signed_.leadingSign = true;
  EXPECT_THROW(ReferenceRealText(1.0f, signed_), std::invalid_argument);
  EXPECT_THROW(ReferenceRealText(INFINITY, kCoordinate), std::invalid_argument);
  EXPECT_THROW(ReferenceRealText(NAN, kCoordinate), std::invalid_argument);
}

}  // namespace
}  // namespace varlok::fuzz
