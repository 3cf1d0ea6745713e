#pragma once
// The inverse tangent, sine and cosine in double arithmetic alone: additions,
// products, quotients and square roots, each rounded as IEEE 754 requires,
// in a fixed order. The system's own functions differ in their last bits
// from one C library to another; these give the same bits on every machine,
// so that a cut list's angles, printed in full, are the same everywhere.
// Accurate to a few units in the last place.

#include <cmath>

namespace varlok {

namespace portable_angles {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kHalfPi = kPi / 2;
inline constexpr double kSixthPi = kPi / 6;
inline constexpr double kRootThree = 1.73205080756887729353;
// tan(pi / 12) = 2 - sqrt 3: above it the argument is turned back by pi / 6.
inline constexpr double kTwelfthTangent = 0.26794919243112270647;

// atan y for |y| <= tan(pi / 12): its series y - y^3/3 + y^5/5 - ..., whose
// terms shrink by y^2 <= 0.0718 each, to 17 terms: the first one left out
// is below 1e-20 of y.
inline double SmallAtan(double y) {
  const double y2 = y * y;
  double sum = 0;
  for (int k = 16; k >= 1; --k) {
    const double term = (k % 2 == 0 ? 1.0 : -1.0) / (2 * k + 1);
    sum = (sum + term) * y2;
  }
  return y + y * sum;
}

}  // namespace portable_angles

// atan x, in radians.
inline double PortableAtan(double x) {
  using namespace portable_angles;
  if (std::isnan(x)) return x;
  if (x < 0) return -PortableAtan(-x);
  if (x > 1) return kHalfPi - PortableAtan(1 / x);
  if (x > kTwelfthTangent) return kSixthPi + SmallAtan((x * kRootThree - 1) / (x + kRootThree));
  return SmallAtan(x);
}

// The angle of (x, y) from the x axis, in (-pi, pi], as std::atan2 gives it.
inline double PortableAtan2(double y, double x) {
  using namespace portable_angles;
  if (std::isnan(x) || std::isnan(y)) return x + y;
  if (x == 0)
    return y == 0 ? (std::signbit(x) ? (std::signbit(y) ? -kPi : kPi) : y) : (y > 0 ? kHalfPi : -kHalfPi);
  if (std::isinf(x) || std::isinf(y)) {
    if (std::isinf(x) && std::isinf(y)) return std::copysign(x > 0 ? kPi / 4 : 3 * kPi / 4, y);
    if (std::isinf(y)) return y > 0 ? kHalfPi : -kHalfPi;
    return x > 0 ? std::copysign(0.0, y) : std::copysign(kPi, y);
  }
  // The smaller over the larger keeps the quotient within 1.
  if (std::fabs(y) <= std::fabs(x)) {
    const double angle = PortableAtan(y / x);
    if (x > 0) return angle;
    return std::signbit(y) ? angle - kPi : angle + kPi;
  }
  const double angle = PortableAtan(x / y);
  return (y > 0 ? kHalfPi : -kHalfPi) - angle;
}

// acos x and asin x for x in [-1, 1], in radians.
inline double PortableAcos(double x) { return PortableAtan2(std::sqrt((1 - x) * (1 + x)), x); }
inline double PortableAsin(double x) { return PortableAtan2(x, std::sqrt((1 - x) * (1 + x))); }

}  // namespace varlok
