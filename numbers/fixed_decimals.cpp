#include "numbers/fixed_decimals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace varlok {

std::string Fixed(double value, int decimals) {
  char text[kFixedRoom];
  return std::string(text, FixedInto(text, value, decimals));
}

std::size_t FixedInto(char (&text)[kFixedRoom], double value, int decimals) {
  // Digits from the rounded whole number of the last decimal's units: printf
  // takes a microsecond a number, and a large list prints tens of thousands.
  static constexpr std::array<double, 7> kScale{1, 10, 100, 1e3, 1e4, 1e5, 1e6};
  if (decimals < 0 || decimals > 6 ||
      !(std::fabs(value * kScale[static_cast<std::size_t>(std::clamp(decimals, 0, 6))]) < 1e17)) {
    const int size = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return size < 0 ? 0 : std::min(static_cast<std::size_t>(size), sizeof text - 1);
  }
  long long units = std::llround(value * kScale[static_cast<std::size_t>(decimals)]);
  const bool negative = units < 0;
  if (negative) units = -units;
  char digits[40];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + units % 10);
    units /= 10;
  } while (units > 0 || n <= decimals);
  int at = 0;
  if (negative) text[at++] = '-';
  while (n > decimals) text[at++] = digits[--n];
  if (decimals > 0) text[at++] = '.';
  while (n > 0) text[at++] = digits[--n];
  return static_cast<std::size_t>(at);
}

}  // namespace varlok
