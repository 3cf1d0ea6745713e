// Which points the staggered triangle lattice joins, read back from a grid whose P(r, s) is (r, 0, s).

#include "lattice/staggered_lattice.h"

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
using test::RingCountOf;
using test::RunLattice;
using test::SectionBody;
using Elements = std::vector<Element>;

TEST(StaggeredStep, SectorsOfEachStep) {
  struct Case {
    int32_t h;
    int32_t ring;
    int32_t step;
    StaggeredStep expected;  // A, B, C, D
  };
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

TEST(StaggeredLattice, DomeLinksAreZigZagRowsEachFollowedByAnEmptyLine) {
  const StructureParams params = FixtureParams(Dome, Triangle, 3, 5);
  const auto grid = MakeLabelledGrid(RingCountOf(params), 5);
  const auto run = RunLattice(params, RingCountOf(params), *grid);

  ASSERT_GE(run.lines.size(), 2u);
  EXPECT_EQ(run.lines[0], "#declare VimoLinks=");
  EXPECT_EQ(run.lines[1], "union{");
  const Elements expected = {
      // ring 1 (odd): A = 2, 4, then 1 with B = 2, C = 3
      {"1/2", "2/3"}, {"2/3", "1/4"}, {"1/4", "2/5"}, {"2/5", "1/1"}, {"1/1", "2/2"}, {"2/2", "1/3"},
      {},  // row break
      // ring 2 (even): A = 1, 3, 5, the last with B = 1, C = 2
      {"2/1", "3/2"}, {"3/2", "2/3"}, {"2/3", "3/4"}, {"3/4", "2/5"}, {"2/5", "3/1"}, {"3/1", "2/2"},
      {},  // row break
      {"3/1", "apex"}, {"3/3", "apex"}, {"3/5", "apex"},
  };
  const std::vector<std::string> body = SectionBody(run.lines, "#declare VimoLinks=");
  EXPECT_EQ(ElementsOf(body), expected);
  EXPECT_EQ(body[6], "");
  EXPECT_EQ(body[13], "");
  ASSERT_GE(run.lines.size(), body.size() + 5);
  EXPECT_EQ(run.lines[body.size() + 2], "}");
  EXPECT_EQ(run.lines[body.size() + 3], "");
  EXPECT_EQ(run.lines[body.size() + 4], "#declare VimoNodes=");
}

TEST(StaggeredLattice, NodesAlternateSectorsFromRingToRing) {
  const StructureParams params = FixtureParams(Dome, Triangle, 3, 5);
  const auto grid = MakeLabelledGrid(RingCountOf(params), 5);
  const auto run = RunLattice(params, RingCountOf(params), *grid);

  const Elements expected = {
      {"1/2"}, {"1/4"}, {"1/1"},  // odd ring: sector 6 wraps to 1
      {"2/1"}, {"2/3"}, {"2/5"},
      {"3/2"}, {"3/4"}, {"3/1"},
      {"apex"},
  };
  EXPECT_EQ(ElementsOf(SectionBody(run.lines, "#declare VimoNodes=")), expected);
}

// Dome V = 2, H = 4: one band, ring 1 steps A = 2 (B 3, C 4, D 1) and A = 4 (B 1, C 2, D 3),
// then the cap over every sector of ring 2.
const Elements kCapPanes = {
    {"2/1", "apex", "2/2"}, {"2/2", "apex", "2/3"}, {"2/3", "apex", "2/4"}, {"2/4", "apex", "2/1"}};

TEST(StaggeredLattice, SceneSecondPaneStartsAtTheLeftSectorThenTheTip) {
  const StructureParams params = FixtureParams(Dome, Triangle, 2, 4);
  const auto grid = MakeLabelledGrid(RingCountOf(params), 4);
  const auto run = RunLattice(params, RingCountOf(params), *grid);

  Elements expected = {
      {"1/2", "2/3", "1/4"}, {"2/1", "1/2", "2/3"},
      {"1/4", "2/1", "1/2"}, {"2/3", "1/4", "2/1"},
  };
  expected.insert(expected.end(), kCapPanes.begin(), kCapPanes.end());
  EXPECT_EQ(ElementsOf(SectionBody(run.lines, "#declare VimoPanes="), 3), expected);
}

TEST(StaggeredLattice, RawSecondPaneTakesTheUpperSectorBeforeTheTip) {
  StructureParams params = FixtureParams(Dome, Triangle, 2, 4);
  params.generateLinks = 'N';
  params.generateNodes = 'N';
  params.outputKind = 'R';
  const auto grid = MakeLabelledGrid(RingCountOf(params), 4);
  const auto run = RunLattice(params, RingCountOf(params), *grid);

  Elements expected = {
      {"1/2", "2/3", "1/4"}, {"2/1", "2/3", "1/2"},
      {"1/4", "2/1", "1/2"}, {"2/3", "2/1", "1/4"},
  };
  expected.insert(expected.end(), kCapPanes.begin(), kCapPanes.end());
  EXPECT_EQ(ElementsOf(run.lines), expected);
}

TEST(StaggeredLattice, ColumnTopRingGetsPanesButNoLinksOrNodes) {
  const StructureParams params = FixtureParams(Column, Triangle, 2, 4);  // rings 1 to 3
  const auto grid = MakeLabelledGrid(RingCountOf(params), 4);
  const auto run = RunLattice(params, RingCountOf(params), *grid);

  const Elements links = {{"1/2", "2/3"}, {"2/3", "1/4"}, {"1/4", "2/1"}, {"2/1", "1/2"}, {}};
  const Elements nodes = {{"1/2"}, {"1/4"}, {"2/1"}, {"2/3"}};
  const Elements panes = {
      {"1/2", "2/3", "1/4"}, {"2/1", "1/2", "2/3"}, {"1/4", "2/1", "1/2"}, {"2/3", "1/4", "2/1"},
      // ring 2 (even): A = 1 (B 2, C 3, D 4) and A = 3 (B 4, C 1, D 2), reaching ring 3
      {"2/1", "3/2", "2/3"}, {"3/4", "2/1", "3/2"}, {"2/3", "3/4", "2/1"}, {"3/2", "2/3", "3/4"},
  };
  EXPECT_EQ(ElementsOf(SectionBody(run.lines, "#declare VimoLinks=")), links);
  EXPECT_EQ(ElementsOf(SectionBody(run.lines, "#declare VimoNodes=")), nodes);
  EXPECT_EQ(ElementsOf(SectionBody(run.lines, "#declare VimoPanes="), 3), panes);
}

TEST(StaggeredLattice, SingleSectorOddRingsReferToUntouchedGridEntries) {
  const StructureParams params = FixtureParams(Column, Triangle, 2, 1);  // rings 1 to 3
  const auto grid = MakeLabelledGrid(RingCountOf(params), 1);
  const auto run = RunLattice(params, RingCountOf(params), *grid);

  // "0/0" is the point (0, 0, 0): sectors 2 and 3 are never computed for H = 1.
  const Elements links = {{"1/1", "0/0"}, {"0/0", "0/0"}, {}};
  const Elements nodes = {{"1/1"}, {"2/1"}};
  const Elements panes = {
      {"1/1", "0/0", "0/0"}, {"2/1", "1/1", "0/0"},  // ring 1: A 1, B 2, C 3, D 1
      {"2/1", "3/1", "2/1"}, {"3/1", "2/1", "3/1"},  // ring 2: every sector is 1
  };
  EXPECT_EQ(ElementsOf(SectionBody(run.lines, "#declare VimoLinks=")), links);
  EXPECT_EQ(ElementsOf(SectionBody(run.lines, "#declare VimoNodes=")), nodes);
  EXPECT_EQ(ElementsOf(SectionBody(run.lines, "#declare VimoPanes="), 3), panes);
}

}  // namespace
}  // namespace varlok
