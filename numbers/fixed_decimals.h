#pragma once
// A number with a fixed count of decimals, as the cut list, its sheet and
// the page coordinates of the sheet write it: value times 10^decimals,
// rounded in double, then to the nearest whole number, a half away from zero.
// No sign for what rounds to zero, a point only with decimals.
//   Fixed(0.244717, 5) -> "0.24472", Fixed(89.995, 2) -> "90.00" (the
//   product is 8999.5), Fixed(-0.25, 1) -> "-0.3", Fixed(-0.001, 2) -> "0.00",
//   Fixed(7, 0) -> "7".
// From 1e17 units on, and for decimals outside 0 to 6, it is printf's "%.*f".

#include <cstddef>
#include <string>

namespace varlok {

std::string Fixed(double value, int decimals);

// The same into text, which has room for the longest (a double's 309 digits
// and six decimals), taking no memory: gives its length.
inline constexpr std::size_t kFixedRoom = 400;
std::size_t FixedInto(char (&text)[kFixedRoom], double value, int decimals);

}  // namespace varlok
