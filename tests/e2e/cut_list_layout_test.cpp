// The cut list's forms byte for byte: a small dome's text, CSV and JSON,
// worked out by hand from its geometry, and the default dome's text list
// as the README prints it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/argument_run.h"
#include "support/file_text.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;

std::string OutputOf(const fs::path& dir, const std::vector<std::string>& arguments) {
  const test::ArgumentRunResult run = test::RunWithArguments(dir, arguments);
  EXPECT_TRUE(run.exited && run.status == 0) << "status " << run.status << ": " << run.err;
  return run.out;
}

// One ring of 4 sectors on radius 5 under the apex at height 5: the base
// nodes (5,0,0), (0,0,5), (-5,0,0), (0,0,-5) and the apex (0,5,0).
//
// Links: the 4 base chords and the 4 links to the apex are all 5 sqrt 2 =
// 7.0710678, one length A; their total 40 sqrt 2 = 56.5685425.
// Panes: 4 equilateral triangles of side 5 sqrt 2, each sqrt 3 / 4 * 50 =
// 21.6506351, all 50 sqrt 3 = 86.6025404; corners 60 degrees. (The stored
// singles, cos 90 degrees off 0 by 4E-8, move them by less than 1E-6.)
// The base node at (5,0,0): chords u1, u2 = (-1,0,+-1)/sqrt 2, the link
// up u3 = (-1,1,0)/sqrt 2; the axis is their reversed sum, (3,-1,0)/sqrt 10.
// fromAxis: acos(-3/sqrt 20) = 132.13 for the chords, acos(-4/sqrt 20) =
// 153.43 for u3. Across the axis the chords are at acos(-9/11) = 144.90 to
// each other, u3 at acos(-1/sqrt 11) = 107.55 to each. The list starts at a
// chord, the lower fromAxis, and of the two at the one whose turn is less:
// the chord after u3. The apex: axis straight up, 4 links each 135 degrees
// from it, a quarter turn apart.
constexpr const char* kOneRingText =
    "Cut list\n"
    "Units: the structure's own: those its radii and height are given in, no conversion; angles in degrees\n"
    "Links: 8 in 1 lengths, total length 56.56854\n"
    "  A  length 7.07107  count 8  total 56.56854\n"
    "Nodes: 5\n"
    "  3 links  count 4\n"
    "  4 links  count 1\n"
    "Connectors: 2 kinds, each link in order around the axis: its label, fromAxis, turn\n"
    "  C1  count 4  3 links\n"
    "      A  fromAxis 132.13  turn 107.55\n"
    "      A  fromAxis 132.13  turn 144.90\n"
    "      A  fromAxis 153.43  turn 107.55\n"
    "  C2  count 1  4 links\n"
    "      A  fromAxis 135.00  turn 90.00\n"
    "      A  fromAxis 135.00  turn 90.00\n"
    "      A  fromAxis 135.00  turn 90.00\n"
    "      A  fromAxis 135.00  turn 90.00\n"
    "Panes: 4 triangles, total area 86.60254\n"
    "  triangle  count 4  area 86.60254\n"
    "Pane kinds: 1, edges shortest first with the link along each, corners opposite them\n"
    "  P1  count 4  area 21.65064  edges 7.07107 A, 7.07107 A, 7.07107 A  corners 60.00, 60.00, 60.00\n";

// Without links every node meets none: one connector kind of all 5, and
// no link along the panes' edges.
constexpr const char* kOneRingTextNoLinks =
    "Cut list\n"
    "Units: the structure's own: those its radii and height are given in, no conversion; angles in degrees\n"
    "Links: 0 in 0 lengths, total length 0.00000\n"
    "Nodes: 5\n"
    "  0 links  count 5\n"
    "Connectors: 1 kinds, each link in order around the axis: its label, fromAxis, turn\n"
    "  C1  count 5  0 links\n"
    "Panes: 4 triangles, total area 86.60254\n"
    "  triangle  count 4  area 86.60254\n"
    "Pane kinds: 1, edges shortest first with the link along each, corners opposite them\n"
    "  P1  count 4  area 21.65064  edges 7.07107 -, 7.07107 -, 7.07107 -  corners 60.00, 60.00, 60.00\n";

constexpr const char* kOneRingCsv =
    "element,kind,measure,count,total,label,of,link,fromAxis,turn,angle\n"
    "link,length,7.071068,8,56.568542,A,,,,,\n"
    "node,links meeting,3,4,,,,,,,\n"
    "node,links meeting,4,1,,,,,,,\n"
    "connector,links meeting,3,4,,C1,,,,,\n"
    "connector link,,,,,,C1,A,132.13,107.55,\n"
    "connector link,,,,,,C1,A,132.13,144.90,\n"
    "connector link,,,,,,C1,A,153.43,107.55,\n"
    "connector,links meeting,4,1,,C2,,,,,\n"
    "connector link,,,,,,C2,A,135.00,90.00,\n"
    "connector link,,,,,,C2,A,135.00,90.00,\n"
    "connector link,,,,,,C2,A,135.00,90.00,\n"
    "connector link,,,,,,C2,A,135.00,90.00,\n"
    "pane,triangle,,4,86.602540,,,,,,\n"
    "pane kind,area,21.650635,4,86.602540,P1,,,,,\n"
    "pane edge,length,7.071068,,,,P1,A,,,60.00\n"
    "pane edge,length,7.071068,,,,P1,A,,,60.00\n"
    "pane edge,length,7.071068,,,,P1,A,,,60.00\n";

constexpr const char* kOneRingJson =
    "{\n"
    "  \"unit\": \"the structure's own: those its radii and height are given in, no conversion\",\n"
    "  \"angleUnit\": \"degree\",\n"
    "  \"totals\": {\"links\": 8, \"length\": 56.568542, \"nodes\": 5, \"panes\": 4, \"area\": 86.602540},\n"
    "  \"links\": [\n"
    "    {\"label\": \"A\", \"length\": 7.071068, \"count\": 8, \"total\": 56.568542}\n"
    "  ],\n"
    "  \"connectors\": [\n"
    "    {\"label\": \"C1\", \"count\": 4, \"links\": [{\"label\": \"A\", \"fromAxis\": 132.13, \"turn\": "
    "107.55}, "
    "{\"label\": \"A\", \"fromAxis\": 132.13, \"turn\": 144.90}, {\"label\": \"A\", \"fromAxis\": 153.43, "
    "\"turn\": "
    "107.55}]},\n"
    "    {\"label\": \"C2\", \"count\": 1, \"links\": [{\"label\": \"A\", \"fromAxis\": 135.00, \"turn\": "
    "90.00}, "
    "{\"label\": \"A\", \"fromAxis\": 135.00, \"turn\": 90.00}, {\"label\": \"A\", \"fromAxis\": 135.00, "
    "\"turn\": "
    "90.00}, {\"label\": \"A\", \"fromAxis\": 135.00, \"turn\": 90.00}]}\n"
    "  ],\n"
    "  \"panes\": [\n"
    "    {\"label\": \"P1\", \"count\": 4, \"edges\": [{\"length\": 7.071068, \"link\": \"A\"}, {\"length\": "
    "7.071068, "
    "\"link\": \"A\"}, {\"length\": 7.071068, \"link\": \"A\"}], \"angles\": [60.00, 60.00, 60.00], "
    "\"area\": "
    "21.650635, \"total\": 86.602540}\n"
    "  ],\n"
    "  \"cellsNotFlat\": 0,\n"
    "  \"quadrilaterals\": []\n"
    "}\n";

constexpr const char* kOneRingJsonNoLinks =
    "{\n"
    "  \"unit\": \"the structure's own: those its radii and height are given in, no conversion\",\n"
    "  \"angleUnit\": \"degree\",\n"
    "  \"totals\": {\"links\": 0, \"length\": 0.000000, \"nodes\": 5, \"panes\": 4, \"area\": 86.602540},\n"
    "  \"links\": [],\n"
    "  \"connectors\": [\n"
    "    {\"label\": \"C1\", \"count\": 5, \"links\": []}\n"
    "  ],\n"
    "  \"panes\": [\n"
    "    {\"label\": \"P1\", \"count\": 4, \"edges\": [{\"length\": 7.071068, \"link\": null}, {\"length\": "
    "7.071068, "
    "\"link\": null}, {\"length\": 7.071068, \"link\": null}], \"angles\": [60.00, 60.00, 60.00], \"area\": "
    "21.650635, \"total\": 86.602540}\n"
    "  ],\n"
    "  \"cellsNotFlat\": 0,\n"
    "  \"quadrilaterals\": []\n"
    "}\n";

// Without panes: none listed, and JSON's empty array closes on its line.
constexpr const char* kOneRingJsonNoPanes =
    "{\n"
    "  \"unit\": \"the structure's own: those its radii and height are given in, no conversion\",\n"
    "  \"angleUnit\": \"degree\",\n"
    "  \"totals\": {\"links\": 8, \"length\": 56.568542, \"nodes\": 5, \"panes\": 0, \"area\": 0.000000},\n"
    "  \"links\": [\n"
    "    {\"label\": \"A\", \"length\": 7.071068, \"count\": 8, \"total\": 56.568542}\n"
    "  ],\n"
    "  \"connectors\": [\n"
    "    {\"label\": \"C1\", \"count\": 4, \"links\": [{\"label\": \"A\", \"fromAxis\": 132.13, \"turn\": "
    "107.55}, "
    "{\"label\": \"A\", \"fromAxis\": 132.13, \"turn\": 144.90}, {\"label\": \"A\", \"fromAxis\": 153.43, "
    "\"turn\": "
    "107.55}]},\n"
    "    {\"label\": \"C2\", \"count\": 1, \"links\": [{\"label\": \"A\", \"fromAxis\": 135.00, \"turn\": "
    "90.00}, "
    "{\"label\": \"A\", \"fromAxis\": 135.00, \"turn\": 90.00}, {\"label\": \"A\", \"fromAxis\": 135.00, "
    "\"turn\": "
    "90.00}, {\"label\": \"A\", \"fromAxis\": 135.00, \"turn\": 90.00}]}\n"
    "  ],\n"
    "  \"panes\": [],\n"
    "  \"cellsNotFlat\": 0,\n"
    "  \"quadrilaterals\": []\n"
    "}\n";

struct Layout {
  const char* name;
  std::vector<std::string> options;  // after the structure's
  const char* expected;
};

class CutListLayoutTest : public ::testing::TestWithParam<Layout> {};

TEST_P(CutListLayoutTest, IsTheOneWorkedOutByHand) {
  test::TempDirectory dir;
  std::vector<std::string> arguments{"--rings", "1", "--sectors", "4", "--quiet"};
  arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
  EXPECT_EQ(OutputOf(dir.path(), arguments), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(OneRingOfFour, CutListLayoutTest, ::testing::Values(
    Layout{"Text", {"--cut-list"}, kOneRingText},
    Layout{"TextWithoutLinks", {"--cut-list", "--no-links"}, kOneRingTextNoLinks},
    Layout{"Csv", {"--cut-list=csv"}, kOneRingCsv},
    Layout{"Json", {"--cut-list=json"}, kOneRingJson},
    Layout{"JsonWithoutLinks", {"--cut-list=json", "--no-links"}, kOneRingJsonNoLinks},
    Layout{"JsonWithoutPanes", {"--cut-list=json", "--no-panes"}, kOneRingJsonNoPanes}),
    [](const ::testing::TestParamInfo<Layout>& param) { return std::string(param.param.name); });
// clang-format on

// The README's list of the default dome, from its summary line to the end
// of the fenced block after "The default dome (`varlok --cut-list`):".
TEST(CutListLayout, TheDefaultDomesListIsTheOneTheReadmePrints) {
  const std::string readme = test::ReadFile(fs::path(VARLOK_SOURCE_DIR) / "README.md");
  const std::size_t heading = readme.find("The default dome (`varlok --cut-list`):");
  ASSERT_NE(heading, std::string::npos);
  const std::size_t fence = readme.find("```\n", heading);
  ASSERT_NE(fence, std::string::npos);
  const std::size_t from = fence + 4;
  const std::size_t to = readme.find("```\n", from);
  ASSERT_NE(to, std::string::npos);
  const std::string printed = readme.substr(from, to - from);
  ASSERT_TRUE(printed.starts_with("Elements Generated: ")) << printed;

  test::TempDirectory dir;
  EXPECT_EQ(OutputOf(dir.path(), {"--cut-list"}), printed);
}

}  // namespace
}  // namespace varlok
