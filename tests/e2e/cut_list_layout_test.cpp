// The cut list's forms byte for byte: a small dome's text, CSV and JSON,
// worked out by hand from its geometry, and the default dome's text list
// as the README prints it.

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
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
// singles, cos 90 degrees off 0 by 4E-8, move them by less than 1E-6, and
// the angles by less than 3E-6 degrees: CSV and JSON show it.)
// The nodes lie on the sphere of radius 5 about the origin: each hub's
// axis is its radius. The base node at (5,0,0): axis (1,0,0), chords u1,
// u2 = (-1,0,+-1)/sqrt 2, the link up u3 = (-1,1,0)/sqrt 2, each at
// acos(-1/sqrt 2) = 135 degrees from the axis, 45 to the tangent plane.
// Seen from the axis' tip, counterclockwise: u3 (+y), the chord to +z, the
// chord to -z; turns 90, 90 and 180. The list starts where the turns are
// least: at u3. The apex: axis straight up, 4 links each 135 degrees from
// it, a quarter turn apart. All 16 strut ends at 45 degrees. The links up
// to the apex each part two panes: two faces of a regular octahedron,
// acos(-1/3) = 109.4712206 degrees apart; the base chords border one pane each.
constexpr const char* kOneRingText =
    "Cut list\n"
    "Units: the structure's own: those its radii and height are given in, no conversion; angles in degrees\n"
    "Links: 8 in 1 lengths, total length 56.56854\n"
    "  A  length 7.07107  count 8  total 56.56854\n"
    "Nodes: 5\n"
    "  3 links  count 4\n"
    "  4 links  count 1\n"
    "Joints: 5, 0 of them without a node sphere\n"
    "Connectors: 2 kinds, each link in order around the axis: its label, fromAxis, turn, endAngle\n"
    "  C1  count 4  3 links\n"
    "      A  fromAxis 135.00  turn 90.00  endAngle 45.00\n"
    "      A  fromAxis 135.00  turn 90.00  endAngle 45.00\n"
    "      A  fromAxis 135.00  turn 180.00  endAngle 45.00\n"
    "  C2  count 1  4 links\n"
    "      A  fromAxis 135.00  turn 90.00  endAngle 45.00\n"
    "      A  fromAxis 135.00  turn 90.00  endAngle 45.00\n"
    "      A  fromAxis 135.00  turn 90.00  endAngle 45.00\n"
    "      A  fromAxis 135.00  turn 90.00  endAngle 45.00\n"
    "End angles: 1, by length: each strut end's angle to its hub's tangent plane, and how many ends\n"
    "  A  angle 45.00  count 16\n"
    "Dihedrals: 1, by the link two panes meet along: the angle between the panes, and how many links\n"
    "  A  angle 109.47  count 4\n"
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
    "Joints: 5, 0 of them without a node sphere\n"
    "Connectors: 1 kinds, each link in order around the axis: its label, fromAxis, turn, endAngle\n"
    "  C1  count 5  0 links\n"
    "End angles: 0, by length: each strut end's angle to its hub's tangent plane, and how many ends\n"
    "Dihedrals: 0, by the link two panes meet along: the angle between the panes, and how many links\n"
    "Panes: 4 triangles, total area 86.60254\n"
    "  triangle  count 4  area 86.60254\n"
    "Pane kinds: 1, edges shortest first with the link along each, corners opposite them\n"
    "  P1  count 4  area 21.65064  edges 7.07107 -, 7.07107 -, 7.07107 -  corners 60.00, 60.00, 60.00\n";

constexpr const char* kOneRingCsv =
    "element,kind,measure,count,total,label,of,link,fromAxis,turn,angle\n"
    "link,length,~7.0710678~,8,~56.5685425~,A,,,,,\n"
    "node,links meeting,3,4,,,,,,,\n"
    "node,links meeting,4,1,,,,,,,\n"
    "connector,links meeting,3,4,,C1,,,,,\n"
    "connector link,,,,,,C1,A,~135~,~90~,~45~\n"
    "connector link,,,,,,C1,A,~135~,~90~,~45~\n"
    "connector link,,,,,,C1,A,~135~,~180~,~45~\n"
    "connector,links meeting,4,1,,C2,,,,,\n"
    "connector link,,,,,,C2,A,~135~,~90~,~45~\n"
    "connector link,,,,,,C2,A,~135~,~90~,~45~\n"
    "connector link,,,,,,C2,A,~135~,~90~,~45~\n"
    "connector link,,,,,,C2,A,~135~,~90~,~45~\n"
    "joint,all,,5,,,,,,,\n"
    "joint,without node,,0,,,,,,,\n"
    "end angle,,,16,,,,A,,,~45~\n"
    "dihedral,,,4,,,,A,,,~109.4712206~\n"
    "pane,triangle,,4,~86.6025404~,,,,,,\n"
    "pane kind,area,~21.6506351~,4,~86.6025404~,P1,,,,,\n"
    "pane edge,length,~7.0710678~,,,,P1,A,,,~60~\n"
    "pane edge,length,~7.0710678~,,,,P1,A,,,~60~\n"
    "pane edge,length,~7.0710678~,,,,P1,A,,,~60~\n";

constexpr const char* kOneRingJson =
    "{\n"
    "  \"unit\": \"the structure's own: those its radii and height are given in, no conversion\",\n"
    "  \"angleUnit\": \"degree\",\n"
    "  \"totals\": {\"links\": 8, \"length\": ~56.5685425~, \"nodes\": 5, \"panes\": 4, \"area\": "
    "~86.6025404~},\n"
    "  \"links\": [\n"
    "    {\"label\": \"A\", \"length\": ~7.0710678~, \"count\": 8, \"total\": ~56.5685425~}\n"
    "  ],\n"
    "  \"connectors\": [\n"
    "    {\"label\": \"C1\", \"count\": 4, \"links\": ["
    "{\"label\": \"A\", \"fromAxis\": ~135~, \"turn\": ~90~, \"endAngle\": ~45~}, "
    "{\"label\": \"A\", \"fromAxis\": ~135~, \"turn\": ~90~, \"endAngle\": ~45~}, "
    "{\"label\": \"A\", \"fromAxis\": ~135~, \"turn\": ~180~, \"endAngle\": ~45~}]},\n"
    "    {\"label\": \"C2\", \"count\": 1, \"links\": ["
    "{\"label\": \"A\", \"fromAxis\": ~135~, \"turn\": ~90~, \"endAngle\": ~45~}, "
    "{\"label\": \"A\", \"fromAxis\": ~135~, \"turn\": ~90~, \"endAngle\": ~45~}, "
    "{\"label\": \"A\", \"fromAxis\": ~135~, \"turn\": ~90~, \"endAngle\": ~45~}, "
    "{\"label\": \"A\", \"fromAxis\": ~135~, \"turn\": ~90~, \"endAngle\": ~45~}]}\n"
    "  ],\n"
    "  \"joints\": {\"count\": 5, \"withoutNode\": 0},\n"
    "  \"endAngles\": [\n"
    "    {\"link\": \"A\", \"angle\": ~45~, \"count\": 16}\n"
    "  ],\n"
    "  \"dihedrals\": [\n"
    "    {\"link\": \"A\", \"angle\": ~109.4712206~, \"count\": 4}\n"
    "  ],\n"
    "  \"panes\": [\n"
    "    {\"label\": \"P1\", \"count\": 4, \"edges\": [{\"length\": ~7.0710678~, \"link\": \"A\"}, "
    "{\"length\": "
    "~7.0710678~, "
    "\"link\": \"A\"}, {\"length\": ~7.0710678~, \"link\": \"A\"}], \"angles\": [~60~, ~60~, ~60~], "
    "\"area\": "
    "~21.6506351~, \"total\": ~86.6025404~}\n"
    "  ],\n"
    "  \"cellsNotFlat\": 0,\n"
    "  \"quadrilaterals\": []\n"
    "}\n";

constexpr const char* kOneRingJsonNoLinks =
    "{\n"
    "  \"unit\": \"the structure's own: those its radii and height are given in, no conversion\",\n"
    "  \"angleUnit\": \"degree\",\n"
    "  \"totals\": {\"links\": 0, \"length\": 0, \"nodes\": 5, \"panes\": 4, \"area\": ~86.6025404~},\n"
    "  \"links\": [],\n"
    "  \"connectors\": [\n"
    "    {\"label\": \"C1\", \"count\": 5, \"links\": []}\n"
    "  ],\n"
    "  \"joints\": {\"count\": 5, \"withoutNode\": 0},\n"
    "  \"endAngles\": [],\n"
    "  \"dihedrals\": [],\n"
    "  \"panes\": [\n"
    "    {\"label\": \"P1\", \"count\": 4, \"edges\": [{\"length\": ~7.0710678~, \"link\": null}, "
    "{\"length\": "
    "~7.0710678~, "
    "\"link\": null}, {\"length\": ~7.0710678~, \"link\": null}], \"angles\": [~60~, ~60~, ~60~], "
    "\"area\": "
    "~21.6506351~, \"total\": ~86.6025404~}\n"
    "  ],\n"
    "  \"cellsNotFlat\": 0,\n"
    "  \"quadrilaterals\": []\n"
    "}\n";

// Without panes: none listed, and JSON's empty array closes on its line.
constexpr const char* kOneRingJsonNoPanes =
    "{\n"
    "  \"unit\": \"the structure's own: those its radii and height are given in, no conversion\",\n"
    "  \"angleUnit\": \"degree\",\n"
    "  \"totals\": {\"links\": 8, \"length\": ~56.5685425~, \"nodes\": 5, \"panes\": 0, \"area\": 0},\n"
    "  \"links\": [\n"
    "    {\"label\": \"A\", \"length\": ~7.0710678~, \"count\": 8, \"total\": ~56.5685425~}\n"
    "  ],\n"
    "  \"connectors\": [\n"
    "    {\"label\": \"C1\", \"count\": 4, \"links\": ["
    "{\"label\": \"A\", \"fromAxis\": ~135~, \"turn\": ~90~, \"endAngle\": ~45~}, "
    "{\"label\": \"A\", \"fromAxis\": ~135~, \"turn\": ~90~, \"endAngle\": ~45~}, "
    "{\"label\": \"A\", \"fromAxis\": ~135~, \"turn\": ~180~, \"endAngle\": ~45~}]},\n"
    "    {\"label\": \"C2\", \"count\": 1, \"links\": ["
    "{\"label\": \"A\", \"fromAxis\": ~135~, \"turn\": ~90~, \"endAngle\": ~45~}, "
    "{\"label\": \"A\", \"fromAxis\": ~135~, \"turn\": ~90~, \"endAngle\": ~45~}, "
    "{\"label\": \"A\", \"fromAxis\": ~135~, \"turn\": ~90~, \"endAngle\": ~45~}, "
    "{\"label\": \"A\", \"fromAxis\": ~135~, \"turn\": ~90~, \"endAngle\": ~45~}]}\n"
    "  ],\n"
    "  \"joints\": {\"count\": 5, \"withoutNode\": 0},\n"
    "  \"endAngles\": [\n"
    "    {\"link\": \"A\", \"angle\": ~45~, \"count\": 16}\n"
    "  ],\n"
    "  \"dihedrals\": [],\n"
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

// The output against the expected text, where ~V~ stands for a number that
// reads back within 1E-6 of V, worked out by hand, written as the shortest
// text that reads back as itself (as std::to_chars writes it, so that
// "135.00" for 135 is wrong): CSV and JSON give the measured double, which
// the stored singles move from the exact value.
void ExpectLayout(const std::string& actual, const std::string& expected) {
  std::size_t at = 0;    // in actual
  std::size_t from = 0;  // in expected
  std::string shown;     // actual with its numbers as expected writes them, for the message
  while (from < expected.size()) {
    const std::size_t mark = expected.find('~', from);
    const std::string literal =
        expected.substr(from, mark == std::string::npos ? std::string::npos : mark - from);
    if (actual.compare(at, literal.size(), literal) != 0) {
      ADD_FAILURE() << "differs after \"" << shown << "\"\nexpected \"" << literal << "\"\nfound \""
                    << actual.substr(at, literal.size() + 20) << "\"";
      return;
    }
    at += literal.size();
    shown += literal;
    if (mark == std::string::npos) break;
    const std::size_t close = expected.find('~', mark + 1);
    ASSERT_NE(close, std::string::npos) << "an unclosed ~ in the expectation";
    const double value = std::stod(expected.substr(mark + 1, close - mark - 1));
    char* end = nullptr;
    const double read = std::strtod(actual.c_str() + at, &end);
    const std::size_t size = static_cast<std::size_t>(end - (actual.c_str() + at));
    EXPECT_NEAR(read, value, 1e-6 * value) << "after \"" << shown << "\"";
    char shortest[32];
    const std::to_chars_result written = std::to_chars(shortest, shortest + sizeof shortest, read);
    EXPECT_EQ(actual.substr(at, size), std::string(shortest, written.ptr)) << "after \"" << shown << "\"";
    shown += actual.substr(at, size);
    at += size;
    from = close + 1;
  }
  EXPECT_EQ(at, actual.size()) << "more than expected: " << actual.substr(at);
}

TEST_P(CutListLayoutTest, IsTheOneWorkedOutByHand) {
  test::TempDirectory dir;
  std::vector<std::string> arguments{"--rings", "1", "--sectors", "4", "--quiet"};
  arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
  ExpectLayout(OutputOf(dir.path(), arguments), GetParam().expected);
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

  // As a terminal shows it: the summary on standard error, then the list, all of standard output.
  test::TempDirectory dir;
  const test::ArgumentRunResult run = test::RunWithArguments(dir.path(), {"--cut-list"});
  EXPECT_TRUE(run.exited && run.status == 0) << run.err;
  EXPECT_EQ(run.err + run.out, printed);
  EXPECT_TRUE(run.out.starts_with("Cut list\n")) << run.out.substr(0, 100);
}

}  // namespace
}  // namespace varlok
