// Numbers to a fixed count of decimals, each expectation worked out by hand
// from the double's exact value: the scaled value's halves go away from
// zero, nothing that rounds to zero has a sign, and past 1e17 units the
// exact decimal of the double is written (the scaled product would have
// lost its last digits).

#include "numbers/fixed_decimals.h"

#include <gtest/gtest.h>

namespace varlok {
namespace {

TEST(FixedDecimals, RoundsTheLastDecimalHalfAwayFromZero) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {{0, 5, "0.00000"},
               {0.244717, 5, "0.24472"},
               {0.2447165, 6, "0.244717"},
               {1414.2135623, 6, "1414.213562"},
               {360, 2, "360.00"},
               {-1.005, 1, "-1.0"},
               {-0.25, 1, "-0.3"},
               {89.995, 2, "90.00"},  // 89.99499999999999744...: times 100 the double 8999.5
               {0.125, 2, "0.13"},    // a true half: up, where printf's %.2f would give 0.12
               {0.5, 0, "1"},
               {-2.5, 0, "-3"},
               {7, 0, "7"},
               {0.125, 7, "0.1250000"}};  // past six decimals: printf's
  for (const auto& c : cases) EXPECT_EQ(Fixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

TEST(FixedDecimals, WhatRoundsToZeroHasNoSign) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {{-0.0, 2, "0.00"},
               {-0.004, 2, "0.00"},
               {-0.4, 0, "0"},
               {-0.0000004, 6, "0.000000"},
               {-0.005, 2, "-0.01"}};  // -0.005000000000000000104...: times 100 the double -0.5
  for (const auto& c : cases) EXPECT_EQ(Fixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

// The widest numbers: whole numbers of 2^56 and 2^57 and the double nearest
// 100000000000.3, which is 100000000000.3000030517578125 (its step is 2^-16).
// At 1e17 units and more the product's rounding would cut digits off: the
// six decimals of the last are 300003, not the product's 300000.
TEST(FixedDecimals, WideNumbersKeepEveryDigit) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {72057594037927936.0, 0, "72057594037927936"},     {144115188075855872.0, 0, "144115188075855872"},
      {-144115188075855872.0, 0, "-144115188075855872"}, {1125899906842624.0, 1, "1125899906842624.0"},
      {1125899906842624.0, 2, "1125899906842624.00"},    {100000000000.3, 5, "100000000000.30000"},
      {100000000000.3, 6, "100000000000.300003"}};
  for (const auto& c : cases) EXPECT_EQ(Fixed(c.value, c.decimals), c.text) << c.decimals;
}

}  // namespace
}  // namespace varlok
