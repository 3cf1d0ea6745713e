#include <cmath>

#include "console/console_sites.h"
#include "console/reply_conversion.h"

namespace varlok {

namespace {

// The midpoint between the largest single and 2^128: from here a single is infinite.
constexpr double kSingleRoundsToInfinity = 0x1.ffffffp127;

}  // namespace

int16_t StoreAsInteger(double value) {
  // -32768.5 rounds to the even -32768 and fits; 32767.5 rounds to 32768. NaN fails too.
  if (!(value >= -32768.5 && value < 32767.5)) {
    FatalError(ErrorNumber::Overflow, ConsoleSite::IntegerStoreOverflow);
  }
  double whole = std::floor(value);
  double fraction = value - whole;  // exact in this range
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return static_cast<int16_t>(whole);
}

float StoreAsSingle(double value) {
  if (!(std::fabs(value) < kSingleRoundsToInfinity)) {
    FatalError(ErrorNumber::Overflow, ConsoleSite::SingleStoreOverflow);
  }
  return static_cast<float>(value);  // nearest, ties to even, denormals kept
}

}  // namespace varlok
