// The labels the cut list's forms print, by hand.

#include "writers/cut_list_forms.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/capture_channel.h"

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

// A sliver pane of edges 1, 100 and sqrt(10001) = 100.004999875, no link
// along any: its corners, by hand, atan(1/100) = 0.5729, 89.4271 and the
// right angle, every form to the hundredth, the first below one degree.
TEST(CutListForms, AnglesToTheHundredthBelowOneDegreeToo) {
  const std::array<NodePoint, 3> points{{{0, 0, 0}, {100, 0, 0}, {0, 1, 0}}};
  const std::array<PaneCorners, 1> panes{{{0, 1, 2}}};
  const std::array<uint64_t, 1> inward{0};
  Structure structure;
  structure.points = points;
  structure.panes = panes;
  structure.inwardPanes = inward;
  structure.capPanesFrom = 1;
  CutList list;
  list.Measure(structure);
  const struct {
    void (*write)(LineChannel&, const CutList&);
    const char* line;
  } cases[] = {
      {WriteCutListText,
       "  P1  count 1  area 50.00000  edges 1.00000 -, 100.00000 -, 100.00500 -  corners 0.57, "
       "89.43, 90.00"},
      {WriteCutListCsv, "pane edge,length,1,,,,P1,,,,0.57"},
      {WriteCutListJson, "\"angles\": [0.57, 89.43, 90.00]"},
  };
  for (const auto& c : cases) {
    test::CaptureChannel channel;
    c.write(channel, list);
    EXPECT_NE(channel.text().find(c.line), std::string::npos) << channel.text();
  }
}

}  // namespace
}  // namespace varlok
