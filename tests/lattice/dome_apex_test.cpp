// The apex elements that close a dome, read back from a grid whose P(r, s) is (r, 0, s).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/lattice_fixture.h"

namespace varlok {
namespace {

using test::Element;
using test::ElementsOf;
using test::FixtureParams;
using test::MakeLabelledGrid;
using test::PointsOf;
using test::RingCountOf;
using test::RunLattice;
using test::SectionBody;
using Elements = std::vector<Element>;

// With one sector the next sector wraps round to sector 1 itself, so the ring link starts and ends
// at P(1, 1) = (1, 0, 1), and the only pane repeats that point as its first and third corner.
// Comparing all lines also pins the headings, the blank lines between sections and the number
// padding.
TEST(DomeApex, SmallestDomeWritesEverySectionWholeWithItsApexElements) {
  // V = 1, H = 1: one ring, one sector; ring 1 joins the apex (0, 9, 0) directly.
  const StructureParams params = FixtureParams(Dome, Squarish, 1, 1);
  const auto grid = MakeLabelledGrid(1, 1);
  const auto run = RunLattice(params, 1, *grid);

  const std::vector<std::string> expected = {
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
  };
  EXPECT_EQ(run.lines, expected);
}

TEST(DomeApex, SquareLatticeJoinsEveryTopRingSectorToTheApex) {
  const StructureParams params = FixtureParams(Dome, Squarish, 2, 3);
  const auto grid = MakeLabelledGrid(2, 3);
  const auto run = RunLattice(params, 2, *grid);

  // Elements come back in the order they were written and the apex ones are written last, so with
  // H = 3 the final three entries are the apex links.
  const Elements links = ElementsOf(SectionBody(run.lines, "#declare VimoLinks="));
  const Elements apexLinks(links.end() - 3, links.end());
  EXPECT_EQ(apexLinks, (Elements{{"2/1", "apex"}, {"2/2", "apex"}, {"2/3", "apex"}}));

  // The 3 matches the three lines that each triangle takes in this output, one per corner.
  const Elements panes = ElementsOf(SectionBody(run.lines, "#declare VimoPanes="), 3);
  const Elements capPanes(panes.end() - 3, panes.end());
  // Each cap pane runs from sector s over the apex to sector s + 1, and the last one wraps from
  // sector 3 to sector 1, which closes the cap.
  EXPECT_EQ(capPanes, (Elements{{"2/1", "apex", "2/2"}, {"2/2", "apex", "2/3"}, {"2/3", "apex", "2/1"}}));

  const Elements nodes = ElementsOf(SectionBody(run.lines, "#declare VimoNodes="));
  EXPECT_EQ(nodes.back(), Element{"apex"});
}

// V is odd here, so the links rising from ring 4 arrive at even sectors of ring 5, yet the apex
// links must still leave from the odd ones.
TEST(DomeApex, StaggeredApexLinksStartAtOddSectorsWhateverTheParityOfV) {
  const StructureParams params = FixtureParams(Dome, Triangle, 5, 20);
  const auto grid = MakeLabelledGrid(5, 20);
  const auto run = RunLattice(params, 5, *grid);

  const Elements links = ElementsOf(SectionBody(run.lines, "#declare VimoLinks="));
  // The break between rows takes an entry of its own, so each row fills 21 entries and ring 4's
  // row starts at index 3 * 21 = 63.
  ASSERT_EQ(links.size(), 4u * 21 + 10);  // four rows of 20 links and a break, then the apex
  // Ring 4 is even: its links reach ring 5 at the even sectors.
  for (std::size_t i = 3 * 21; i < 4 * 21 - 1; i += 2) {
    const std::string upper = links[i][1];
    // Dropping the two characters of "5/" leaves the sector number, so "5/12" gives 12.
    const int sector = std::stoi(upper.substr(2));
    EXPECT_TRUE(upper.starts_with("5/") && sector % 2 == 0) << upper;
  }
  Elements expectedApex;
  // Sectors 1, 3, ... 19 make ten links, half of H.
  for (int s = 1; s <= 19; s += 2) expectedApex.push_back({"5/" + std::to_string(s), "apex"});
  EXPECT_EQ(Elements(links.end() - 10, links.end()), expectedApex);
}

TEST(DomeApex, SingleSectorCapRunsFromTheRingPointBackToItself) {
  for (int16_t paneType : {Triangle, Squarish}) {
    const StructureParams params = FixtureParams(Dome, paneType, 3, 1);
    const auto grid = MakeLabelledGrid(3, 1);
    const auto run = RunLattice(params, 3, *grid);

    const Elements panes = ElementsOf(SectionBody(run.lines, "#declare VimoPanes="), 3);
    ASSERT_FALSE(panes.empty());
    EXPECT_EQ(panes.back(), (Element{"3/1", "apex", "3/1"})) << "pane type " << paneType;
    // This reads the pane before the last, so V has to be above 1: a square dome with V = 1 and H
    // = 1 has a single pane.
    EXPECT_NE(panes[panes.size() - 2], panes.back());  // only one cap pane
  }
}

// With links and nodes switched off and one ring, the whole output is the three cap panes, without
// headings or braces. The apex keeps a bare 0 for x and z while its height is padded like the
// other numbers.
TEST(DomeApex, RawCapPanesAreOneLineWithLiteralZeros) {
  StructureParams params = FixtureParams(Dome, Squarish, 1, 3);
  params.generateLinks = 'N';
  params.generateNodes = 'N';
  params.outputKind = 'R';
  const auto grid = MakeLabelledGrid(1, 3);
  const auto run = RunLattice(params, 1, *grid);

  const std::vector<std::string> expected = {
      "  1.00000   0.00000   1.00000 0   9.00000 0   1.00000   0.00000   2.00000",
      "  1.00000   0.00000   2.00000 0   9.00000 0   1.00000   0.00000   3.00000",
      "  1.00000   0.00000   3.00000 0   9.00000 0   1.00000   0.00000   1.00000",
  };
  EXPECT_EQ(run.lines, expected);
}

TEST(DomeApex, ColumnGetsNoApexElements) {
  for (int16_t paneType : {Triangle, Squarish}) {
    const StructureParams params = FixtureParams(Column, paneType, 2, 4);
    // A column of V = 2 is run with three rings, one more than V, where the domes above pass V
    // itself.
    const auto grid = MakeLabelledGrid(3, 4);
    const auto run = RunLattice(params, 3, *grid);

    for (const std::string& line : run.lines) {
      for (const std::string& point : PointsOf(line)) EXPECT_NE(point, "apex") << line;
    }
  }
}

}  // namespace
}  // namespace varlok
