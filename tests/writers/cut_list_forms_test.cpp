// The labels the cut list's forms print, by hand.

#include "writers/cut_list_forms.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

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
// along any: its corners, by hand, atan(1/100) = 0.572938698, atan(100) =
// 89.427061302 and the right angle. Text prints them to the hundredth, the
// first below one degree; CSV and JSON in full, within 1e-9 of those (the
// law of cosines near 0 degrees moves the first by 4e-13).
TEST(CutListForms, AnglesBelowOneDegreeToTheHundredthInTextInFullInCsvAndJson) {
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
  const double degrees = 180 / std::acos(-1.0);
  const std::array<double, 3> corners{std::atan(0.01) * degrees, std::atan(100.0) * degrees, 90};

  test::CaptureChannel text;
  WriteCutListText(text, list);
  EXPECT_NE(
      text.text().find("  P1  count 1  area 50.00000  edges 1.00000 -, 100.00000 -, 100.00500 -  corners "
                       "0.57, 89.43, 90.00\r\n"),
      std::string::npos)
      << text.text();

  // The CSV's pane edges, each with the corner opposite it last.
  test::CaptureChannel csv;
  WriteCutListCsv(csv, list);
  std::vector<double> csvCorners;
  for (const std::string& row : csv.Lines()) {
    if (row.starts_with("pane edge,")) csvCorners.push_back(std::stod(row.substr(row.rfind(',') + 1)));
  }
  ASSERT_EQ(csvCorners.size(), 3u) << csv.text();

  test::CaptureChannel json;
  WriteCutListJson(json, list);
  const std::string& written = json.text();
  const std::size_t from = written.find("\"angles\": [");
  ASSERT_NE(from, std::string::npos) << written;
  std::istringstream numbers(written.substr(from + 11));
  std::array<double, 3> jsonCorners{};
  char separator = 0;
  numbers >> jsonCorners[0] >> separator >> jsonCorners[1] >> separator >> jsonCorners[2] >> separator;
  EXPECT_EQ(separator, ']') << written;
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(csvCorners[i], corners[i], 1e-9) << i;
    EXPECT_NEAR(jsonCorners[i], corners[i], 1e-9) << i;
  }
  // Full precision: more than the hundredths, which are 1.4e-3 off the first.
  EXPECT_NE(written.find("0.57293869768"), std::string::npos) << written;
}

}  // namespace
}  // namespace varlok
