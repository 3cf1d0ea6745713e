// Which points the square(ish) lattice joins, read back from a grid whose P(r, s) is (r, 0, s).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/lattice_fixture.h"

namespace varlok {
namespace {

using test::Element;
using test::FixtureParams;
using test::RawFixtureParams;
using test::Section;
using test::SectionCase;
using Elements = std::vector<Element>;

// One band of cells between rings 1 and 2 of a column: two panes per cell, the last
// cell closing the ring; the raw file holds the same corners in the same order.
// clang-format off
const Elements kOneBandPanes = {
    {"1/1", "2/1", "2/2"}, {"1/1", "2/2", "1/2"},
    {"1/2", "2/2", "2/3"}, {"1/2", "2/3", "1/3"},
    {"1/3", "2/3", "2/1"}, {"1/3", "2/1", "1/1"},
};
// clang-format on

// clang-format off
const SectionCase kSquareSections[] = {
    {.name = "LinksRunUpThenAlongEachRingThenCloseEachRing",
     .params = FixtureParams(StructureKind::Column, LatticeKind::Square, 2, 3),  // rings 1 to 3
     .section = Section::Links,
     .expected = {
         {"1/1", "2/1"}, {"1/2", "2/2"}, {"1/3", "2/3"},  // between rings 1 and 2
         {"2/1", "3/1"}, {"2/2", "3/2"}, {"2/3", "3/3"},  // between rings 2 and 3, the top ring
         {"1/1", "1/2"}, {"1/2", "1/3"},                  // along ring 1
         {"2/1", "2/2"}, {"2/2", "2/3"},                  // along ring 2
         {"3/1", "3/2"}, {"3/2", "3/3"},                  // along ring 3
         {"1/3", "1/1"}, {"2/3", "2/1"}, {"3/3", "3/1"},  // closing links; a column has no apex
     }},
    {.name = "ColumnTopRingGetsNoNodes",
     .params = FixtureParams(StructureKind::Column, LatticeKind::Square, 2, 3),
     .section = Section::Nodes,
     .expected = {{"1/1"}, {"1/2"}, {"1/3"}, {"2/1"}, {"2/2"}, {"2/3"}}},
    {.name = "ScenePanesCoverEachCellWithTwoTriangles",
     .params = FixtureParams(StructureKind::Column, LatticeKind::Square, 1, 3),
     .section = Section::Panes,
     .expected = kOneBandPanes},
    {.name = "RawPanesKeepTheSceneOrderWithoutFraming",
     .params = RawFixtureParams(StructureKind::Column, LatticeKind::Square, 1, 3),
     .section = Section::RawPanes,
     .expected = kOneBandPanes},
    // A single sector repeats corners and still writes every element.
    {.name = "SingleSectorLinks",
     .params = FixtureParams(StructureKind::Column, LatticeKind::Square, 1, 1),
     .section = Section::Links,
     .expected = {{"1/1", "2/1"}, {"1/1", "1/1"}, {"2/1", "2/1"}}},
    {.name = "SingleSectorPanes",
     .params = FixtureParams(StructureKind::Column, LatticeKind::Square, 1, 1),
     .section = Section::Panes,
     .expected = {{"1/1", "2/1", "2/1"}, {"1/1", "2/1", "1/1"}}},
};
// clang-format on

class SquareLattice : public ::testing::TestWithParam<SectionCase> {};

TEST_P(SquareLattice, SectionHoldsItsElementsInOrder) { test::ExpectSection(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sections, SquareLattice, ::testing::ValuesIn(kSquareSections),
                         test::SectionCaseName());

TEST(LatticeSections, EachSectionIsWrittenOnlyWhenItsSwitchIsOn) {
  for (LatticeKind lattice : {LatticeKind::Staggered, LatticeKind::Square}) {
    for (int mask = 0; mask < 8; ++mask) {
      StructureParams params = FixtureParams(StructureKind::Dome, lattice, 2, 4);
      params.withLinks = (mask & 1) != 0;
      params.withNodes = (mask & 2) != 0;
      params.withPanes = (mask & 4) != 0;
      const test::LatticeRun run = test::RunOnLabelledGrid(params);

      std::vector<std::string> expectedDeclares;
      if (mask & 1) expectedDeclares.push_back("#declare VimoLinks=");
      if (mask & 2) expectedDeclares.push_back("#declare VimoNodes=");
      if (mask & 4) expectedDeclares.push_back("#declare VimoPanes=");
      std::vector<std::string> declares;
      for (const std::string& line : run.lines) {
        if (line.starts_with("#declare")) declares.push_back(line);
      }
      SCOPED_TRACE(::testing::Message() << "pane type " << static_cast<int>(lattice) << ", switches " << mask);
      EXPECT_EQ(declares, expectedDeclares);
      EXPECT_EQ(run.counts.linkCount > 0, (mask & 1) != 0);
      EXPECT_EQ(run.counts.nodeCount > 0, (mask & 2) != 0);
      EXPECT_EQ(run.counts.paneCount > 0, (mask & 4) != 0);
      if (mask == 0) {
        EXPECT_TRUE(run.lines.empty());
      }
    }
  }
}

}  // namespace
}  // namespace varlok
