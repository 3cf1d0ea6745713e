#include "console/power_of_ten.h"

#include <cstdint>
#include <cstdlib>

namespace varlok {

namespace {

// significand x 2^binaryExponent.
constexpr Extended Parts(uint64_t significand, int binaryExponent) {
  return Extended::FromParts(significand, binaryExponent);
}
constexpr Extended kOne = Parts(uint64_t{1} << 63, -63);

// Rows: the octal digit's weight 1, 8, 64; columns: the digit j. Each entry
// is the 64-bit significand nearest 10^(weight * j), times a power of two.
// The values come from exact integer arithmetic, and the tests check them
// against it again.
// clang-format off
constexpr Extended kPowers[3][8] = {
    {kOne, Parts(0xA000000000000000, -60), Parts(0xC800000000000000, -57),
     Parts(0xFA00000000000000, -54), Parts(0x9C40000000000000, -50), Parts(0xC350000000000000, -47),
     Parts(0xF424000000000000, -44), Parts(0x9896800000000000, -40)},
    {kOne, Parts(0xBEBC200000000000, -37), Parts(0x8E1BC9BF04000000, -10),
     Parts(0xD3C21BCECCEDA100, 16), Parts(0x9DC5ADA82B70B59E, 43), Parts(0xEB194F8E1AE525FD, 69),
     Parts(0xAF298D050E4395D7, 96), Parts(0x82818F1281ED44A0, 123)},
    {kOne, Parts(0xC2781F49FFCFA6D5, 149), Parts(0x93BA47C980E98CE0, 362),
     Parts(0xE070F78D3927556B, 574), Parts(0xAA7EEBFB9DF9DE8E, 787), Parts(0x81842F29F2CCE376, 1000),
     kOne, kOne},
};
// clang-format on

// The same for the reciprocals: nearest to the exact 10^-(weight * j).
// clang-format off
constexpr Extended kReciprocalPowers[3][8] = {
    {kOne, Parts(0xCCCCCCCCCCCCCCCD, -67), Parts(0xA3D70A3D70A3D70A, -70),
     Parts(0x83126E978D4FDF3B, -73), Parts(0xD1B71758E219652C, -77), Parts(0xA7C5AC471B478423, -80),
     Parts(0x8637BD05AF6C69B6, -83), Parts(0xD6BF94D5E57A42BC, -87)},
    {kOne, Parts(0xABCC77118461CEFD, -90), Parts(0xE69594BEC44DE15B, -117),
     Parts(0x9ABE14CD44753B53, -143), Parts(0xCFB11EAD453994BA, -170), Parts(0x8B61313BBABCE2C6, -196),
     Parts(0xBB127C53B17EC159, -223), Parts(0xFB158592BE068D2F, -250)},
    {kOne, Parts(0xA87FEA27A539E9A5, -276), Parts(0xDDD0467C64BCE4A1, -489),
     Parts(0x91FF83775423CC06, -701), Parts(0xC0314325637A193A, -914), Parts(0xFD00B897478238D1, -1127),
     kOne, kOne},
};
// clang-format on

constexpr int kLargestSixtyFourDigit = 5;

}  // namespace

Extended ScaleByPowerOfTen(Extended value, int exponent) {
  const auto& table = exponent < 0 ? kReciprocalPowers : kPowers;
  int magnitude = std::abs(exponent);
  for (int position = 0; position < 3 && magnitude != 0; ++position) {
    int digit = magnitude % 8;
    magnitude /= 8;
    if (digit != 0) value = value * table[position][digit];
  }
  return value;
}

Extended PowerOfTenFactor(int power) {
  const auto& table = power < 0 ? kReciprocalPowers : kPowers;
  int magnitude = std::abs(power);
  if (magnitude >= 1 && magnitude <= 7) return table[0][magnitude];
  if (magnitude % 8 == 0 && magnitude / 8 >= 1 && magnitude / 8 <= 7) {
    return table[1][magnitude / 8];
  }
  if (magnitude % 64 == 0 && magnitude / 64 >= 1 && magnitude / 64 <= kLargestSixtyFourDigit) {
    return table[2][magnitude / 64];
  }
  return kOne;
}

}  // namespace varlok
