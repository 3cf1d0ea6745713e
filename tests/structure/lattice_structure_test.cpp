// The lattice's structure, index by index, against lists worked out by hand
// from the lattice's rules. Points are numbered ring after ring from ring 1,
// sector 1 first, the dome's apex after them; every list is in the order the
// include file writes it.

#include "structure/lattice_structure.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "structure/structure_storage.h"
#include "support/lattice_fixture.h"

namespace varlok {
namespace {

using test::FixtureParams;

struct Expected {
  std::size_t pointCount;
  std::vector<std::pair<int, int>> links;
  std::vector<int> nodes;
  std::vector<std::vector<int>> panes;  // include order
  std::vector<bool> inward;             // by pane; empty: none
  std::vector<uint32_t> rowBreaks;
  int apex;  // -1 for none
  std::size_t capLinksFrom, capNodesFrom, capPanesFrom;
  PaneKind bodyPaneKind;
};

struct Case {
  std::string name;
  StructureParams params;
  Expected expected;
};

// clang-format off
const Case kCases[] = {
    // Rings 1 (points 0-2) and 2 (3-5), the apex 6.
    {"SquareDome", FixtureParams(StructureKind::Dome, LatticeKind::Square, 2, 3),
     {7,
      {{0, 3}, {1, 4}, {2, 5},           // up from ring 1
       {0, 1}, {1, 2}, {3, 4}, {4, 5},   // along rings 1 and 2
       {2, 0}, {5, 3},                   // closing each ring
       {3, 6}, {4, 6}, {5, 6}},          // to the apex
      {0, 1, 2, 3, 4, 5, 6},
      {{0, 3, 4}, {0, 4, 1}, {1, 4, 5}, {1, 5, 2}, {2, 5, 3}, {2, 3, 0},
       {3, 6, 4}, {4, 6, 5}, {5, 6, 3}},
      {}, {}, 6, 9, 6, 6, PaneKind::QuadrilateralHalf}},
    // One band: the top ring (2, 3) has links and panes but no nodes.
    {"SquareColumnOfOneBand", FixtureParams(StructureKind::Column, LatticeKind::Square, 1, 2),
     {4,
      {{0, 2}, {1, 3}, {0, 1}, {2, 3}, {1, 0}, {3, 2}},
      {0, 1},
      {{0, 2, 3}, {0, 3, 1}, {1, 3, 2}, {1, 2, 0}},
      {}, {}, -1, 6, 2, 4, PaneKind::QuadrilateralHalf}},
    // Rings 1 (0-3), 2 (4-7), 3 (8-11). Ring 1 steps from sectors 2 and 4,
    // ring 2 from 1 and 3; links only below ring V = 2, each ring's row broken.
    {"StaggeredColumn", FixtureParams(StructureKind::Column, LatticeKind::Staggered, 2, 4),
     {12,
      {{1, 6}, {6, 3}, {3, 4}, {4, 1}},
      {1, 3, 4, 6},
      {{1, 6, 3}, {4, 1, 6}, {3, 4, 1}, {6, 3, 4},
       {4, 9, 6}, {11, 4, 9}, {6, 11, 4}, {9, 6, 11}},
      {false, true, false, true, false, true, false, true},
      {4}, -1, 4, 4, 8, PaneKind::Triangle}},
    // Odd H: ring 1's last step wraps round to sector 1. Ring 1 is 0-2, ring 2
    // 3-5, the apex 6; the apex links come from the odd sectors 1 and 3.
    {"StaggeredDomeOfOddSectors", FixtureParams(StructureKind::Dome, LatticeKind::Staggered, 2, 3),
     {7,
      {{1, 5}, {5, 0}, {0, 4}, {4, 2}, {3, 6}, {5, 6}},
      {1, 0, 3, 5, 6},
      {{1, 5, 0}, {3, 1, 5}, {0, 4, 2}, {5, 0, 4},
       {3, 6, 4}, {4, 6, 5}, {5, 6, 3}},
      {false, true, false, true, false, false, false},
      {4}, 6, 4, 4, 4, PaneKind::Triangle}},
    // A staggered ring of one sector reaches sectors 2 and 3: points (0, 0, 0)
    // of their own, held after the ring's one point (ring 1: 0-2, ring 2: 3-5).
    {"StaggeredDomeOfOneSector", FixtureParams(StructureKind::Dome, LatticeKind::Staggered, 2, 1),
     {7,
      {{0, 4}, {4, 2}, {3, 6}},
      {0, 3, 6},
      {{0, 4, 2}, {3, 0, 4}, {3, 6, 3}},
      {false, true, false},
      {2}, 6, 2, 2, 2, PaneKind::Triangle}},
    // V = 1: a dome of one ring is its cap alone.
    {"StaggeredDomeOfOneRing", FixtureParams(StructureKind::Dome, LatticeKind::Staggered, 1, 2),
     {3,
      {{0, 2}},
      {1, 2},
      {{0, 2, 1}, {1, 2, 0}},
      {false, false},
      {}, 2, 0, 1, 0, PaneKind::Triangle}},
};
// clang-format on

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class LatticeStructure : public ::testing::TestWithParam<Case> {};

TEST_P(LatticeStructure, ListsAreTheHandWrittenOnes) {
  const Case& c = GetParam();
  const Expected& e = c.expected;
  const int32_t rings = test::RingCountOf(c.params);
  const auto grid = test::MakeLabelledGrid(rings, c.params.horizontalSections);
  const StructureStorage storage(LargestStructure());
  const Structure s = BuildLatticeStructure(c.params, GridExtent{rings, 0.0f}, *grid, storage);

  ASSERT_EQ(s.points.size(), e.pointCount);
  std::vector<std::pair<int, int>> links;
  for (const StructureLink& link : s.links) links.emplace_back(link.p, link.q);
  EXPECT_EQ(links, e.links);
  EXPECT_EQ(std::vector<int>(s.nodes.begin(), s.nodes.end()), e.nodes);
  std::vector<std::vector<int>> panes;
  std::vector<bool> inward;
  for (std::size_t i = 0; i < s.panes.size(); ++i) {
    panes.push_back({s.panes[i][0], s.panes[i][1], s.panes[i][2]});
    inward.push_back(s.IsInward(i));
  }
  EXPECT_EQ(panes, e.panes);
  EXPECT_EQ(inward, e.inward.empty() ? std::vector<bool>(panes.size(), false) : e.inward);
  EXPECT_EQ(std::vector<uint32_t>(s.rowBreaks.begin(), s.rowBreaks.end()), e.rowBreaks);
  EXPECT_EQ(s.apex.has_value() ? int{*s.apex} : -1, e.apex);
  EXPECT_EQ(s.capLinksFrom, e.capLinksFrom);
  EXPECT_EQ(s.capNodesFrom, e.capNodesFrom);
  EXPECT_EQ(s.capPanesFrom, e.capPanesFrom);
  EXPECT_EQ(s.bodyPaneKind, e.bodyPaneKind);
}

// The points are the grid's, (r, 0, s) in the labelled grid, and the apex
// (0, height, 0); past a one-sector ring, (0, 0, 0).
TEST_P(LatticeStructure, PointsAreTheGridsRingAfterRing) {
  const Case& c = GetParam();
  const int32_t rings = test::RingCountOf(c.params);
  const int32_t h = c.params.horizontalSections;
  const auto grid = test::MakeLabelledGrid(rings, h);
  const StructureStorage storage(LargestStructure());
  const Structure s = BuildLatticeStructure(c.params, GridExtent{rings, 0.0f}, *grid, storage);
  const std::size_t perRing = (s.points.size() - (s.apex ? 1 : 0)) / static_cast<std::size_t>(rings);
  for (std::size_t i = 0; i + (s.apex ? 1 : 0) < s.points.size(); ++i) {
    const NodePoint& p = s.points[i];
    const int ring = static_cast<int>(i / perRing) + 1;
    const int sector = static_cast<int>(i % perRing) + 1;
    const bool onGrid = sector <= h;
    EXPECT_EQ(p.x, onGrid ? static_cast<float>(ring) : 0.0f) << i;
    EXPECT_EQ(p.y, 0.0f) << i;
    EXPECT_EQ(p.z, onGrid ? static_cast<float>(sector) : 0.0f) << i;
  }
  if (s.apex) {
    const NodePoint& apex = s.points[*s.apex];
    EXPECT_EQ(apex.x, 0.0f);
    EXPECT_EQ(apex.y, test::kFixtureHeight);
    EXPECT_EQ(apex.z, 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Lattices, LatticeStructure, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return row.param.name; });

// The three corner orders of a pane that the include file turns inwards: the
// staggered step's second pane (up d, low a, up b) of the column above.
TEST(PaneCornerOrders, AnInwardPaneIsTurnedOutwardsByEachFileItsOwnWay) {
  const StructureParams params = FixtureParams(StructureKind::Column, LatticeKind::Staggered, 2, 4);
  const auto grid = test::MakeLabelledGrid(3, 4);
  const StructureStorage storage(LargestStructure());
  const Structure s = BuildLatticeStructure(params, GridExtent{3, 0.0f}, *grid, storage);
  ASSERT_TRUE(s.IsInward(1));
  EXPECT_EQ(s.panes[1], (PaneCorners{4, 1, 6}));            // include: d, a, b
  EXPECT_EQ(s.RawCorners(1), (PaneCorners{4, 6, 1}));       // raw: d, b, a
  EXPECT_EQ(s.OutwardCorners(1), (PaneCorners{1, 4, 6}));   // mesh: a, d, b
  EXPECT_EQ(s.MeasuredCorners(1), (PaneCorners{1, 6, 4}));  // cut list: a, b, d
  // A pane that turns outwards is the same in every order.
  ASSERT_FALSE(s.IsInward(0));
  for (const PaneCorners& corners : {s.RawCorners(0), s.OutwardCorners(0), s.MeasuredCorners(0)}) {
    EXPECT_EQ(corners, (PaneCorners{1, 6, 3}));
  }
}

// A section switched off holds nothing, and its cap starts at 0.
TEST(LatticeStructureSections, ASectionSwitchedOffIsEmpty) {
  for (const LatticeKind lattice : {LatticeKind::Staggered, LatticeKind::Square}) {
    StructureParams params = FixtureParams(StructureKind::Dome, lattice, 3, 4);
    params.withLinks = false;
    params.withPanes = false;
    const auto grid = test::MakeLabelledGrid(3, 4);
    const StructureStorage storage(LargestStructure());
    const Structure s = BuildLatticeStructure(params, GridExtent{3, 0.0f}, *grid, storage);
    EXPECT_FALSE(s.sections.links);
    EXPECT_TRUE(s.sections.nodes);
    EXPECT_FALSE(s.sections.panes);
    EXPECT_TRUE(s.links.empty());
    EXPECT_TRUE(s.panes.empty());
    EXPECT_TRUE(s.rowBreaks.empty());
    EXPECT_EQ(s.capLinksFrom, 0u);
    EXPECT_EQ(s.capPanesFrom, 0u);
    EXPECT_EQ(s.capNodesFrom, s.nodes.size() - 1);
  }
}

// The largest lattices fit their storage, and the inward bits of a storage
// used before start clean.
TEST(LatticeStructureStorage, TheLargestLatticesFitAndReuseLeavesNoBits) {
  const StructureStorage storage(LargestStructure());
  const auto grid = test::MakeLabelledGrid(200, 200);
  // A staggered column of 199 bands first: every other pane inward.
  StructureParams staggered = FixtureParams(StructureKind::Column, LatticeKind::Staggered, 199, 200);
  const Structure first = BuildLatticeStructure(staggered, GridExtent{200, 0.0f}, *grid, storage);
  EXPECT_EQ(first.panes.size(), 2u * 100 * 199);
  EXPECT_TRUE(first.IsInward(first.panes.size() - 1));
  // Square lattices: (2R - 1) H links, 2 (R - 1) H panes, and a dome's cap.
  const Structure column =
      BuildLatticeStructure(FixtureParams(StructureKind::Column, LatticeKind::Square, 199, 200),
                            GridExtent{200, 0.0f}, *grid, storage);
  EXPECT_EQ(column.links.size(), 399u * 200);
  EXPECT_EQ(column.panes.size(), 2u * 199 * 200);
  for (std::size_t i = 0; i < column.panes.size(); ++i) ASSERT_FALSE(column.IsInward(i)) << i;
  const Structure dome =
      BuildLatticeStructure(FixtureParams(StructureKind::Dome, LatticeKind::Square, 200, 200),
                            GridExtent{200, 0.0f}, *grid, storage);
  EXPECT_EQ(dome.points.size(), 40001u);
  EXPECT_EQ(dome.links.size(), 399u * 200 + 200);
  EXPECT_EQ(dome.nodes.size(), 40001u);
  EXPECT_EQ(dome.panes.size(), 2u * 199 * 200 + 200);
}

}  // namespace
}  // namespace varlok
