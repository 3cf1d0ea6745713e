#include "console/power_of_ten.h"

#include <cstdlib>
#include "base/platform_checks.h"

namespace varlok {

namespace {

// Rows: the octal digit's weight 1, 8, 64; columns: the digit j. Each entry
// is the 64-bit significand nearest 10^(weight * j), times a power of two.
// The values come from exact integer arithmetic, and the tests check them
// against it again.
// clang-format off
constexpr long double kPowers[3][8] = {
    {1.0L, 0xA000000000000000p-60L, 0xC800000000000000p-57L, 0xFA00000000000000p-54L,
     0x9C40000000000000p-50L, 0xC350000000000000p-47L, 0xF424000000000000p-44L,
     0x9896800000000000p-40L},
    {1.0L, 0xBEBC200000000000p-37L, 0x8E1BC9BF04000000p-10L, 0xD3C21BCECCEDA100p16L,
     0x9DC5ADA82B70B59Ep43L, 0xEB194F8E1AE525FDp69L, 0xAF298D050E4395D7p96L,
     0x82818F1281ED44A0p123L},
    {1.0L, 0xC2781F49FFCFA6D5p149L, 0x93BA47C980E98CE0p362L, 0xE070F78D3927556Bp574L,
     0xAA7EEBFB9DF9DE8Ep787L, 0x81842F29F2CCE376p1000L, 1.0L, 1.0L},
};
// clang-format on

// The same for the reciprocals: nearest to the exact 10^-(weight * j).
// clang-format off
constexpr long double kReciprocalPowers[3][8] = {
    {1.0L, 0xCCCCCCCCCCCCCCCDp-67L, 0xA3D70A3D70A3D70Ap-70L, 0x83126E978D4FDF3Bp-73L,
     0xD1B71758E219652Cp-77L, 0xA7C5AC471B478423p-80L, 0x8637BD05AF6C69B6p-83L,
     0xD6BF94D5E57A42BCp-87L},
    {1.0L, 0xABCC77118461CEFDp-90L, 0xE69594BEC44DE15Bp-117L, 0x9ABE14CD44753B53p-143L,
     0xCFB11EAD453994BAp-170L, 0x8B61313BBABCE2C6p-196L, 0xBB127C53B17EC159p-223L,
     0xFB158592BE068D2Fp-250L},
    {1.0L, 0xA87FEA27A539E9A5p-276L, 0xDDD0467C64BCE4A1p-489L, 0x91FF83775423CC06p-701L,
     0xC0314325637A193Ap-914L, 0xFD00B897478238D1p-1127L, 1.0L, 1.0L},
};
// clang-format on

constexpr int kLargestSixtyFourDigit = 5;

}  // namespace

long double ScaleByPowerOfTen(long double value, int exponent) {
  const auto& table = exponent < 0 ? kReciprocalPowers : kPowers;
  int magnitude = std::abs(exponent);
  for (int position = 0; position < 3 && magnitude != 0; ++position) {
    int digit = magnitude % 8;
    magnitude /= 8;
    if (digit != 0) value *= table[position][digit];
  }
  return value;
}

long double PowerOfTenFactor(int power) {
  const auto& table = power < 0 ? kReciprocalPowers : kPowers;
  int magnitude = std::abs(power);
  if (magnitude >= 1 && magnitude <= 7) return table[0][magnitude];
  if (magnitude % 8 == 0 && magnitude / 8 >= 1 && magnitude / 8 <= 7) {
    return table[1][magnitude / 8];
  }
  if (magnitude % 64 == 0 && magnitude / 64 >= 1 && magnitude / 64 <= kLargestSixtyFourDigit) {
    return table[2][magnitude / 64];
  }
  return 1.0L;
}

}  // namespace varlok
