// Which points the staggered triangle lattice joins, read back from a grid whose P(r, s) is (r, 0, s).

#include "structure/staggered_step.h"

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

TEST(StaggeredStep, SectorsOfEachStep) {
  struct Case {
    int32_t h;
    int32_t ring;
    int32_t step;
    StaggeredStep expected;  // A, B, C, D
  };
  // clang-format off
  const std::vector<Case> cases = {
      {20, 1, 1, {2, 3, 4, 1}},
      {20, 1, 10, {20, 1, 2, 19}},  // even H: A = H takes B = 1, C = 2
      {20, 2, 1, {1, 2, 3, 20}},
      {20, 2, 10, {19, 20, 1, 18}},
      {5, 1, 1, {2, 3, 4, 1}},
      {5, 1, 2, {4, 5, 1, 3}},
      {5, 1, 3, {1, 2, 3, 5}},  // odd H: A = 6 becomes 1
      {5, 2, 1, {1, 2, 3, 5}},
      {5, 2, 2, {3, 4, 5, 2}},
      {5, 2, 3, {5, 1, 2, 4}},
      {1, 1, 1, {1, 2, 3, 1}},  // sectors 2 and 3 lie beyond H
      {1, 2, 1, {1, 1, 1, 1}},
      {2, 1, 1, {2, 1, 2, 1}},
      {2, 2, 1, {1, 2, 1, 2}},
  };
  // clang-format on
  for (const Case& c : cases) {
    const StaggeredStep step = StaggeredStepOf(c.ring, c.step, c.h);
    SCOPED_TRACE(::testing::Message() << "H " << c.h << " ring " << c.ring << " step " << c.step);
    EXPECT_EQ(step.a, c.expected.a);
    EXPECT_EQ(step.b, c.expected.b);
    EXPECT_EQ(step.c, c.expected.c);
    EXPECT_EQ(step.d, c.expected.d);
  }
  EXPECT_EQ(StaggeredStepCount(20), 10);
  EXPECT_EQ(StaggeredStepCount(5), 3);
  EXPECT_EQ(StaggeredStepCount(1), 1);
}

// Dome V = 2, H = 4: one band, ring 1 steps A = 2 (B 3, C 4, D 1) and A = 4 (B 1, C 2, D 3),
// then the cap over every sector of ring 2.
// clang-format off
const Element kCapPanes[] = {
    {"2/1", "apex", "2/2"}, {"2/2", "apex", "2/3"}, {"2/3", "apex", "2/4"}, {"2/4", "apex", "2/1"}};

const SectionCase kStaggeredSections[] = {
    {.name = "DomeLinksAreZigZagRowsEachFollowedByAnEmptyLine",
     .params = FixtureParams(StructureKind::Dome, LatticeKind::Staggered, 3, 5),
     .section = Section::Links,
     .expected = {
         // ring 1 (odd): A = 2, 4, then 1 with B = 2, C = 3
         {"1/2", "2/3"}, {"2/3", "1/4"}, {"1/4", "2/5"}, {"2/5", "1/1"}, {"1/1", "2/2"}, {"2/2", "1/3"},
         {},  // row break
         // ring 2 (even): A = 1, 3, 5, the last with B = 1, C = 2
         {"2/1", "3/2"}, {"3/2", "2/3"}, {"2/3", "3/4"}, {"3/4", "2/5"}, {"2/5", "3/1"}, {"3/1", "2/2"},
         {},  // row break
         {"3/1", "apex"}, {"3/3", "apex"}, {"3/5", "apex"},
     }},
    {.name = "NodesAlternateSectorsFromRingToRing",
     .params = FixtureParams(StructureKind::Dome, LatticeKind::Staggered, 3, 5),
     .section = Section::Nodes,
     .expected = {
         {"1/2"}, {"1/4"}, {"1/1"},  // odd ring: sector 6 wraps to 1
         {"2/1"}, {"2/3"}, {"2/5"},
         {"3/2"}, {"3/4"}, {"3/1"},
         {"apex"},
     }},
    {.name = "SceneSecondPaneStartsAtTheLeftSectorThenTheTip",
     .params = FixtureParams(StructureKind::Dome, LatticeKind::Staggered, 2, 4),
     .section = Section::Panes,
     .expected = {
         {"1/2", "2/3", "1/4"}, {"2/1", "1/2", "2/3"},
         {"1/4", "2/1", "1/2"}, {"2/3", "1/4", "2/1"},
         kCapPanes[0], kCapPanes[1], kCapPanes[2], kCapPanes[3],
     }},
    {.name = "RawSecondPaneTakesTheUpperSectorBeforeTheTip",
     .params = RawFixtureParams(StructureKind::Dome, LatticeKind::Staggered, 2, 4),
     .section = Section::RawPanes,
     .expected = {
         {"1/2", "2/3", "1/4"}, {"2/1", "2/3", "1/2"},
         {"1/4", "2/1", "1/2"}, {"2/3", "2/1", "1/4"},
         kCapPanes[0], kCapPanes[1], kCapPanes[2], kCapPanes[3],
     }},
    // A column's top ring (ring 3 of V = 2) gets panes but no links or nodes.
    {.name = "ColumnLinksStopBelowTheTopRing",
     .params = FixtureParams(StructureKind::Column, LatticeKind::Staggered, 2, 4),
     .section = Section::Links,
     .expected = {{"1/2", "2/3"}, {"2/3", "1/4"}, {"1/4", "2/1"}, {"2/1", "1/2"}, {}}},
    {.name = "ColumnNodesStopBelowTheTopRing",
     .params = FixtureParams(StructureKind::Column, LatticeKind::Staggered, 2, 4),
     .section = Section::Nodes,
     .expected = {{"1/2"}, {"1/4"}, {"2/1"}, {"2/3"}}},
    {.name = "ColumnPanesReachTheTopRing",
     .params = FixtureParams(StructureKind::Column, LatticeKind::Staggered, 2, 4),
     .section = Section::Panes,
     .expected = {
         {"1/2", "2/3", "1/4"}, {"2/1", "1/2", "2/3"}, {"1/4", "2/1", "1/2"}, {"2/3", "1/4", "2/1"},
         // ring 2 (even): A = 1 (B 2, C 3, D 4) and A = 3 (B 4, C 1, D 2), reaching ring 3
         {"2/1", "3/2", "2/3"}, {"3/4", "2/1", "3/2"}, {"2/3", "3/4", "2/1"}, {"3/2", "2/3", "3/4"},
     }},
    // H = 1: "0/0" is the point (0, 0, 0), as sectors 2 and 3 are never computed.
    {.name = "SingleSectorOddRingLinksReferToUntouchedGridEntries",
     .params = FixtureParams(StructureKind::Column, LatticeKind::Staggered, 2, 1),  // rings 1 to 3
     .section = Section::Links,
     .expected = {{"1/1", "0/0"}, {"0/0", "0/0"}, {}}},
    {.name = "SingleSectorNodes",
     .params = FixtureParams(StructureKind::Column, LatticeKind::Staggered, 2, 1),
     .section = Section::Nodes,
     .expected = {{"1/1"}, {"2/1"}}},
    {.name = "SingleSectorOddRingPanesReferToUntouchedGridEntries",
     .params = FixtureParams(StructureKind::Column, LatticeKind::Staggered, 2, 1),
     .section = Section::Panes,
     .expected = {
         {"1/1", "0/0", "0/0"}, {"2/1", "1/1", "0/0"},  // ring 1: A 1, B 2, C 3, D 1
         {"2/1", "3/1", "2/1"}, {"3/1", "2/1", "3/1"},  // ring 2: every sector is 1
     }},
};
// clang-format on

class StaggeredLattice : public ::testing::TestWithParam<SectionCase> {};

TEST_P(StaggeredLattice, SectionHoldsItsElementsInOrder) { test::ExpectSection(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sections, StaggeredLattice, ::testing::ValuesIn(kStaggeredSections),
                         test::SectionCaseName());

}  // namespace
}  // namespace varlok
