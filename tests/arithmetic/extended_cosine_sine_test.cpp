// The cosine and sine against MPFR's correctly rounded values at 64 bits: at
// every argument the program can reach, and at random and hard arguments
// beyond them.

#include "arithmetic/extended_cosine_sine.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "support/extended_reference.h"

namespace varlok {
namespace {

using test::ExtendedFields;
using test::FieldsOf;
using Real = test::Real<64>;

// pi as the program holds it, 0x40490FDA, and degToRad = pi * 2 / 360 stored, 0x3C8EFA35.
const float kDegToRad = std::bit_cast<float>(0x3C8EFA35u);

// The exact extended value of a 64-bit MPFR number.
Extended ExtendedOf(const Real& value) {
  const ExtendedFields fields = FieldsOf(value.get());
  if (fields.significand == 0) return fields.negative ? -Extended() : Extended();
  const Extended magnitude = Extended::FromParts(fields.significand, fields.exponent - 63);
  return fields.negative ? -magnitude : magnitude;
}

// Every argument of a cosine and sine in a run: for each H of 1 to 200 the
// sector angles t x degToRad, stored as singles, t growing by the stored
// 360 / H from 0; for each V of 1 to 200 the dome's ring angles a x degToRad,
// not stored, a growing by the stored 90 / V from 0. Worked out with MPFR.
std::vector<Real> ReachableArguments() {
  std::vector<Real> arguments;
  for (int count = 1; count <= 200; ++count) {
    const float sectorStep = (Real{360} / Real{count}).Stored();
    float t = 0.0f;
    for (int sector = 1; sector <= count; ++sector) {
      arguments.push_back(Real{(Real{t} * Real{kDegToRad}).Stored()});
      t = (Real{t} + Real{sectorStep}).Stored();
    }
    const float ringStep = (Real{90} / Real{count}).Stored();
    float a = 0.0f;
    for (int ring = 1; ring <= count; ++ring) {
      arguments.push_back(Real{a} * Real{kDegToRad});
      a = (Real{a} + Real{ringStep}).Stored();
    }
  }
  return arguments;
}

void ExpectCorrectlyRounded(const Real& argument, int& checked) {
  const CosineSine result = CosineAndSine(ExtendedOf(argument));
  ASSERT_EQ(FieldsOf(result.cosine), FieldsOf(Cos(argument).get())) << "cos of " << FieldsOf(argument.get());
  ASSERT_EQ(FieldsOf(result.sine), FieldsOf(Sin(argument).get())) << "sin of " << FieldsOf(argument.get());
  ++checked;
}

TEST(ExtendedCosineSine, IsCorrectlyRoundedAtEveryReachableArgument) {
  const std::vector<Real> arguments = ReachableArguments();
  ASSERT_EQ(arguments.size(), 40'200u);  // twice 1 + 2 + ... + 200
  int checked = 0;
  for (const Real& argument : arguments) ExpectCorrectlyRounded(argument, checked);
  EXPECT_EQ(checked, 40'200);
}

// Beyond the program's arguments: random ones of every size the routine
// takes, both signs; the extended values nearest multiples of pi/2, where the
// reduced argument nearly vanishes; and tiny ones.
TEST(ExtendedCosineSine, IsCorrectlyRoundedAtRandomAndHardArguments) {
  std::mt19937_64 random(1225);
  Real quarterTurn;
  mpfr_const_pi(quarterTurn.get(), MPFR_RNDN);
  test::Real<256> exactQuarter;
  mpfr_const_pi(exactQuarter.get(), MPFR_RNDN);
  mpfr_div_2ui(exactQuarter.get(), exactQuarter.get(), 1, MPFR_RNDN);
  int checked = 0;
  for (int i = 0; i < 20'000; ++i) {
    Real argument;
    const uint64_t significand = random() | uint64_t{1} << 63;
    const long exponent = static_cast<long>(random() % 60) - 40;  // |x| from 2^-40 to 2^20
    mpfr_set_uj_2exp(argument.get(), significand, exponent - 63, MPFR_RNDN);
    if ((random() & 1) != 0) mpfr_neg(argument.get(), argument.get(), MPFR_RNDN);
    ExpectCorrectlyRounded(argument, checked);
  }
  for (long k = 1; k <= 4000; ++k) {
    test::Real<256> multiple;
    mpfr_mul_si(multiple.get(), exactQuarter.get(), k, MPFR_RNDN);
    Real nearest;
    mpfr_set(nearest.get(), multiple.get(), MPFR_RNDN);
    ExpectCorrectlyRounded(nearest, checked);
    mpfr_nextabove(nearest.get());
    ExpectCorrectlyRounded(nearest, checked);
  }
  for (int exponent = -80; exponent <= -20; ++exponent) {
    Real tiny;
    mpfr_set_uj_2exp(tiny.get(), random() | uint64_t{1} << 63, exponent - 63, MPFR_RNDN);
    ExpectCorrectlyRounded(tiny, checked);
  }
  EXPECT_EQ(checked, 20'000 + 8'000 + 61);
}

TEST(ExtendedCosineSine, GivesExactValuesAtZeroAndNaNOutsideItsRange) {
  EXPECT_EQ(FieldsOf(CosineAndSine(Extended()).cosine), (ExtendedFields{false, uint64_t{1} << 63, 0}));
  EXPECT_EQ(FieldsOf(CosineAndSine(Extended()).sine), (ExtendedFields{false, 0, -16382}));
  EXPECT_EQ(FieldsOf(CosineAndSine(-Extended()).sine), (ExtendedFields{true, 0, -16382}));
  EXPECT_TRUE(CosineAndSine(Extended(int64_t{1} << 20)).cosine.isNaN());
  EXPECT_TRUE(CosineAndSine(Extended::Infinity(false)).sine.isNaN());
  EXPECT_FALSE(CosineAndSine(Extended((int64_t{1} << 20) - 1)).sine.isNaN());
}

}  // namespace
}  // namespace varlok
