// The labels the cut list's forms print, by hand.

#include "writers/cut_list_forms.h"

#include <gtest/gtest.h>

namespace varlok {
namespace {

TEST(CutListLabels, LengthsFromATheKindsFromOne) {
  const struct {
    int index;
    const char* label;
  } cases[] = {{0, "A"},   {1, "B"},   {25, "Z"},   {26, "AA"},  {27, "AB"},
               {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
  for (const auto& c : cases) EXPECT_EQ(LengthLabel(c.index), c.label) << c.index;
  EXPECT_EQ(ConnectorLabel(0), "C1");
  EXPECT_EQ(ConnectorLabel(10), "C11");
  EXPECT_EQ(PaneLabel(1), "P2");
}

}  // namespace
}  // namespace varlok
