// Lengths and areas in a unit, worked out by hand: the step of each unit,
// a half rounded away from zero, the fractions of an inch in lowest terms,
// and what would round to 0 written with three significant digits.

#include "numbers/length_unit.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "numbers/shortest_double.h"

namespace varlok {
namespace {

TEST(LengthUnit, LengthsToTheStepOfTheirUnit) {
  const struct {
    double value;
    LengthUnit unit;
    const char* text;
  } cases[] = {
      {1.5643362, LengthUnit::Own, "1.56434"},
      {7.7e-5, LengthUnit::Own, "0.00008"},
      {3.1e-9, LengthUnit::Own, "3.1e-09"},  // would be 0.00000
      {1500.00005, LengthUnit::Millimetre, "1500.0 mm"},
      {0.05, LengthUnit::Millimetre, "0.1 mm"},  // the half away from zero
      {0.0432, LengthUnit::Millimetre, "0.0432 mm"},
      {-12.34, LengthUnit::Millimetre, "-12.3 mm"},
      {150, LengthUnit::Centimetre, "150.00 cm"},
      {1.5, LengthUnit::Metre, "1.5000 m"},
      {0.00004, LengthUnit::Metre, "4e-05 m"},
      // Inches to the 32nd, in lowest terms: 5/32 = .15625, 1/2, 7.
      {12.15625, LengthUnit::Inch, "12 5/32 in"},
      {12.5, LengthUnit::Inch, "12 1/2 in"},
      {0.15625, LengthUnit::Inch, "5/32 in"},
      {7, LengthUnit::Inch, "7 in"},
      {6.99, LengthUnit::Inch, "7 in"},            // 223.68 32nds
      {0.015625, LengthUnit::Inch, "1/32 in"},     // half a 32nd
      {7.0710678, LengthUnit::Inch, "7 1/16 in"},  // 226.27 32nds
      {-1.5, LengthUnit::Inch, "-1 1/2 in"},
      {0.01, LengthUnit::Inch, "0.01 in"},  // 0.32 of a 32nd
      {0, LengthUnit::Inch, "0 in"},
      // Feet, inches and 32nds: 4 ft + 11 5/32 in = 4.9296875 ft.
      {4.9296875, LengthUnit::Foot, "4 ft 11 5/32 in"},
      {3, LengthUnit::Foot, "3 ft"},
      {0.625 / 12, LengthUnit::Foot, "5/8 in"},
      {7.0710678, LengthUnit::Foot, "7 ft 27/32 in"},  // .0710678 ft = 0.8528 in = 27.29 32nds
      {0.5, LengthUnit::Foot, "6 in"},
      {0, LengthUnit::Foot, "0 ft"},
  };
  for (const auto& c : cases) EXPECT_EQ(LengthText(c.value, c.unit), c.text) << c.value;
}

TEST(LengthUnit, AreasInTheSquareOfTheUnit) {
  const struct {
    double value;
    LengthUnit unit;
    const char* text;
  } cases[] = {
      {0.613639, LengthUnit::Own, "0.61364"},
      {3.1e-9, LengthUnit::Own, "3.1e-09"},
      {520041.8831, LengthUnit::Millimetre, "520042 sq mm"},
      {0.3, LengthUnit::Millimetre, "0.3 sq mm"},
      {5200.418831, LengthUnit::Centimetre, "5200.42 sq cm"},
      {0.5200418831, LengthUnit::Metre, "0.5200 sq m"},
      {806.0578, LengthUnit::Inch, "806.06 sq in"},
      {5.5977, LengthUnit::Foot, "5.60 sq ft"},
  };
  for (const auto& c : cases) EXPECT_EQ(AreaText(c.value, c.unit), c.text) << c.value;
}

TEST(LengthUnit, KnowsItsFiveNamesAlone) {
  EXPECT_EQ(LengthUnitNamed("mm"), LengthUnit::Millimetre);
  EXPECT_EQ(LengthUnitNamed("cm"), LengthUnit::Centimetre);
  EXPECT_EQ(LengthUnitNamed("m"), LengthUnit::Metre);
  EXPECT_EQ(LengthUnitNamed("in"), LengthUnit::Inch);
  EXPECT_EQ(LengthUnitNamed("ft"), LengthUnit::Foot);
  for (const char* name : {"", "MM", "yd", "inch", "m "}) EXPECT_FALSE(LengthUnitNamed(name)) << name;
}

// The shortest text that reads back as the double, each by hand.
TEST(ShortestDouble, TheFewestDigitsThatReadBack) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1500, "1500"},
      {3.1e-9, "3.1e-09"},
      {7.653668314394827e-05, "7.653668314394827e-05"},
      {-0.0, "-0"},
      {1e22, "1e+22"},
  };
  for (const auto& c : cases) {
    char text[kShortestDoubleRoom];
    const std::string written(text, ShortestDoubleInto(text, c.value));
    EXPECT_EQ(written, c.text);
    EXPECT_EQ(std::strtod(written.c_str(), nullptr), c.value) << written;
  }
  char text[kShortestDoubleRoom];
  EXPECT_EQ(std::string(text, SignificantInto(text, 3.14159e-9, 3)), "3.14e-09");
  EXPECT_EQ(std::string(text, SignificantInto(text, 0.000123456, 3)), "0.000123");
}

}  // namespace
}  // namespace varlok
