// The labels the cut list's forms print, and its numbers to a fixed count of
// decimals, by hand.

#include "writers/cut_list_forms.h"

#include <gtest/gtest.h>

namespace varlok {
namespace {

TEST(CutListLabels, LengthsFromATheKindsFromOne) {
  const struct {
    int index;
    const char* label;
  } cases[] = {{0, "A"}, {1, "B"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {51, "AZ"}, {52, "BA"}, {701, "ZZ"},
               {702, "AAA"}};
  for (const auto& c : cases) EXPECT_EQ(LengthLabel(c.index), c.label) << c.index;
  EXPECT_EQ(ConnectorLabel(0), "C1");
  EXPECT_EQ(ConnectorLabel(10), "C11");
  EXPECT_EQ(PaneLabel(1), "P2");
}

TEST(CutListLabels, FixedRoundsTheLastDecimalHalfAwayFromZero) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {{0, 5, "0.00000"},         {0.244717, 5, "0.24472"}, {0.2447165, 6, "0.244717"},
               {1414.2135623, 6, "1414.213562"}, {360, 2, "360.00"},   {-1.005, 1, "-1.0"},
               {-0.25, 1, "-0.3"},        {89.995, 2, "90.00"},    {7, 0, "7"}};
  for (const auto& c : cases) EXPECT_EQ(Fixed(c.value, c.decimals), c.text) << c.value;
}

}  // namespace
}  // namespace varlok
