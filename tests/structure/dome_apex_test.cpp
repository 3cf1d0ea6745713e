// The apex elements that close a dome, read back from a grid whose P(r, s) is (r, 0, s).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/lattice_fixture.h"

namespace varlok {
namespace {

using test::Element;
using test::FixtureParams;
using test::PointsOf;
using test::RawFixtureParams;
using test::RunOnLabelledGrid;
using test::Section;
using test::SectionCase;
using Elements = std::vector<Element>;

// Dome V = 5, H = 20, the end of its links: ring 4 is even, so its links reach
// ring 5 at the even sectors; the apex links leave ring 5 from the odd ones.
Elements StaggeredDomeTopLinks() {
  Elements links;
  for (int a = 1; a <= 19; a += 2) {
    const std::string low = "4/" + std::to_string(a);
    const std::string up = "5/" + std::to_string(a + 1);
    links.push_back({low, up});
    links.push_back({up, "4/" + std::to_string(a == 19 ? 1 : a + 2)});
  }
  links.push_back({});  // row break
  for (int s = 1; s <= 19; s += 2) links.push_back({"5/" + std::to_string(s), "apex"});
  return links;
}

// Each section ends with its apex elements; the counts are those of the whole section.
const SectionCase kApexSections[] = {
    {.name = "SquareLatticeJoinsEveryTopRingSectorToTheApex",
     .params = FixtureParams(StructureKind::Dome, LatticeKind::Square, 2, 3),
     .section = Section::Links,
     .expected = {{"2/1", "apex"}, {"2/2", "apex"}, {"2/3", "apex"}},
     .sectionSize = 3 * 3 + 3},
    {.name = "SquareLatticeCapPanesFanOverTheTopRing",
     .params = FixtureParams(StructureKind::Dome, LatticeKind::Square, 2, 3),
     .section = Section::Panes,
     .expected = {{"2/1", "apex", "2/2"}, {"2/2", "apex", "2/3"}, {"2/3", "apex", "2/1"}},
     .sectionSize = 2 * 3 + 3},
    {.name = "SquareLatticeNodesEndAtTheApex",
     .params = FixtureParams(StructureKind::Dome, LatticeKind::Square, 2, 3),
     .section = Section::Nodes,
     .expected = {{"apex"}},
     .sectionSize = 2 * 3 + 1},
    {.name = "StaggeredApexLinksStartAtOddSectorsWhateverTheParityOfV",
     .params = FixtureParams(StructureKind::Dome, LatticeKind::Staggered, 5, 20),
     .section = Section::Links,
     .expected = StaggeredDomeTopLinks(),
     .sectionSize = 4 * 21 + 10},  // four rows of 20 links and a break, then the apex
    // H = 1: the one cap pane runs from the ring point back to itself.
    {.name = "SquareLatticeSingleSectorCap",
     .params = FixtureParams(StructureKind::Dome, LatticeKind::Square, 3, 1),
     .section = Section::Panes,
     .expected = {{"2/1", "3/1", "2/1"}, {"3/1", "apex", "3/1"}},
     .sectionSize = 5},
    {.name = "StaggeredSingleSectorCap",
     .params = FixtureParams(StructureKind::Dome, LatticeKind::Staggered, 3, 1),
     .section = Section::Panes,
     .expected = {{"3/1", "2/1", "3/1"}, {"3/1", "apex", "3/1"}},
     .sectionSize = 5},
};

class DomeApex : public ::testing::TestWithParam<SectionCase> {};

TEST_P(DomeApex, SectionEndsWithItsApexElements) { test::ExpectSection(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sections, DomeApex, ::testing::ValuesIn(kApexSections), test::SectionCaseName());

// Whole runs, line by line: the apex is written with literal zeros, (0, 9, 0) as "<0,  9.00000,0>".
TEST(DomeApexLines, SmallestDomesWriteTheApexWithLiteralZeros) {
  struct Case {
    const char* name;
    StructureParams params;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // V = 1, H = 1: one ring, one sector; ring 1 joins the apex directly.
      {"every section whole",
       FixtureParams(StructureKind::Dome, LatticeKind::Square, 1, 1),
       {
           "#declare VimoLinks=",
           "union{",
           "   cylinder{<  1.00000,  0.00000,  1.00000>,<  1.00000,  0.00000,  1.00000>, 0.050}",
           "   cylinder{<  1.00000,  0.00000,  1.00000>,<0,  9.00000,0>, 0.050}",
           "}",
           "",
           "#declare VimoNodes=",
           "union {",
           "   sphere{<  1.00000,  0.00000,  1.00000>,  0.06000}",
           "   sphere{<0,  9.00000,0>,  0.06000}",
           "}",
           "",
           "#declare VimoPanes=",
           "union {",
           "  triangle{<  1.00000,  0.00000,  1.00000>,",
           "           <0,  9.00000,0>,",
           "           <  1.00000,  0.00000,  1.00000>}",
           "}",
       }},
      // Raw cap panes are one line each.
      {"raw cap panes",
       RawFixtureParams(StructureKind::Dome, LatticeKind::Square, 1, 3),
       {
           "  1.00000   0.00000   1.00000 0   9.00000 0   1.00000   0.00000   2.00000",
           "  1.00000   0.00000   2.00000 0   9.00000 0   1.00000   0.00000   3.00000",
           "  1.00000   0.00000   3.00000 0   9.00000 0   1.00000   0.00000   1.00000",
       }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunOnLabelledGrid(c.params).lines, c.lines) << c.name;
  }
}

TEST(DomeApexLines, ColumnGetsNoApexElements) {
  for (LatticeKind lattice : {LatticeKind::Staggered, LatticeKind::Square}) {
    const std::vector<std::string> lines = RunOnLabelledGrid(FixtureParams(StructureKind::Column, lattice, 2, 4)).lines;
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) {
      for (const std::string& point : PointsOf(line)) EXPECT_NE(point, "apex") << line;
    }
  }
}

}  // namespace
}  // namespace varlok
