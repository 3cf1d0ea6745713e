// The portable inverse tangent, sine and cosine against GNU MPFR at 200
// bits, rounded to the nearest double: within four units in the last place
// across the whole range (the turns by pi / 2 and pi round once more, and
// acos and asin's square root near 1 once more again), and exact where the
// angle is known.

#include "base/portable_angles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#define MPFR_USE_INTMAX_T 1
#include <mpfr.h>

namespace varlok {
namespace {

enum class Function { Atan2, Acos, Asin };

double Reference(Function function, double y, double x) {
  mpfr_t a, b, r;
  mpfr_inits2(200, a, b, r, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(a, y, MPFR_RNDN);
  mpfr_set_d(b, x, MPFR_RNDN);
  switch (function) {
    case Function::Atan2: mpfr_atan2(r, a, b, MPFR_RNDN); break;
    case Function::Acos: mpfr_acos(r, a, MPFR_RNDN); break;
    case Function::Asin: mpfr_asin(r, a, MPFR_RNDN); break;
  }
  const double result = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr));
  return result;
}

// How many doubles lie between a and b.
int64_t UlpsApart(double a, double b) {
  const auto ordered = [](double v) {
    const int64_t bits = std::bit_cast<int64_t>(v);
    return bits < 0 ? INT64_MIN - bits : bits;
  };
  const int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

TEST(PortableAngles, WithinFourUnitsInTheLastPlaceOfTheExactAngle) {
  std::mt19937_64 random(20270104);
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_real_distribution<double> exponent(-30, 30);
  int64_t worst = 0;
  for (int i = 0; i < 20000; ++i) {
    const double y = unit(random) * std::exp2(exponent(random));
    const double x = unit(random) * std::exp2(exponent(random));
    worst = std::max(worst, UlpsApart(PortableAtan2(y, x), Reference(Function::Atan2, y, x)));
    const double c = unit(random);
    worst = std::max(worst, UlpsApart(PortableAcos(c), Reference(Function::Acos, c, 0)));
    worst = std::max(worst, UlpsApart(PortableAsin(c), Reference(Function::Asin, c, 0)));
  }
  EXPECT_LE(worst, 4);
}

TEST(PortableAngles, KnownAnglesAndTheAxes) {
  const double pi = 3.14159265358979323846;
  EXPECT_EQ(PortableAtan2(0, 1), 0);
  EXPECT_EQ(PortableAtan2(1, 0), pi / 2);
  EXPECT_EQ(PortableAtan2(-1, 0), -pi / 2);
  EXPECT_EQ(PortableAtan2(0, -1), pi);
  EXPECT_EQ(PortableAtan2(-0.0, -1), -pi);
  EXPECT_LE(UlpsApart(PortableAtan2(1, 1), pi / 4), 1);
  EXPECT_LE(UlpsApart(PortableAtan2(-1, -1), -3 * pi / 4), 1);
  EXPECT_EQ(PortableAcos(1), 0);
  EXPECT_EQ(PortableAcos(-1), pi);
  EXPECT_LE(UlpsApart(PortableAcos(0.5), pi / 3), 2);
  EXPECT_LE(UlpsApart(PortableAsin(0.5), pi / 6), 2);
  EXPECT_EQ(PortableAsin(1), pi / 2);
  EXPECT_TRUE(std::isnan(PortableAtan2(NAN, 1)));
}

}  // namespace
}  // namespace varlok
