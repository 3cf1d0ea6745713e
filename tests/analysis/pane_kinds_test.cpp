// Pane kinds from hand-made triangles: 3-4-5 as given, turned over and within
// the tolerance, and a 2-2-3 pane lower in the grid.

#include "analysis/pane_kinds.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace varlok {
namespace {

// Panes as the test gives them: the edges of each by its corners' slots.
class GivenPanes final : public PaneEdges {
 public:
  std::array<double, 3> EdgesOf(const PaneSlots& slots) const override { return edges_.at(slots); }
  void Add(PaneKinds& kinds, const PaneSlots& slots, const std::array<double, 3>& edges, double area) {
    edges_[slots] = edges;
    kinds.Add(slots, edges, area);
  }

 private:
  std::map<PaneSlots, std::array<double, 3>> edges_;
};

TEST(PaneKinds, EqualEdgesAreOneKindTurnedOverOrNotAndTheLowestComesFirst) {
  GivenPanes panes;
  PaneKinds kinds(panes);
  // 4-5-3 with corners at slots 7, 8, 9; then a 2-2-3 pane lower in the grid;
  // then 3-4-5 turned over (the edges the other way round) and 3-4-5 within the tolerance.
  panes.Add(kinds, {7, 8, 9}, {4, 5, 3}, 6);
  panes.Add(kinds, {1, 5, 2}, {2, 2, 3}, std::sqrt(1.75) * 1.5);
  panes.Add(kinds, {10, 11, 12}, {3, 5, 4}, 6);
  panes.Add(kinds, {13, 14, 15}, {3.0001, 4, 5}, 6);
  const std::vector<PaneKinds::Kind> found = kinds.TakeKinds();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].count, 1u);  // its lowest corner, slot 1, is below slot 7
  EXPECT_EQ(found[0].slots, (PaneSlots{1, 5, 2}));
  EXPECT_EQ(found[1].count, 3u);
  EXPECT_EQ(found[1].slots, (PaneSlots{7, 8, 9}));  // its first pane
  EXPECT_EQ(found[1].total, 18);
  // Their first panes' corners opposite the edges, shortest first, in
  // degrees: 2-2-3 has acos(3/4) = 41.4096221 twice and acos(-1/8) =
  // 97.1807558; 3-4-5 atan(3/4) = 36.8698976, atan(4/3) = 53.1301024 and
  // the right angle.
  const double degrees = 180 / std::acos(-1.0);
  const std::array<std::array<double, 3>, 2> corners{{
      {std::acos(0.75) * degrees, std::acos(0.75) * degrees, std::acos(-0.125) * degrees},
      {std::atan(0.75) * degrees, std::atan(4.0 / 3) * degrees, 90},
  }};
  for (std::size_t k = 0; k < 2; ++k) {
    const std::array<double, 3> measured =
        PaneKinds::CornersOf(PaneKinds::SortEdges(found[k].slots, panes.EdgesOf(found[k].slots)).edges);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(measured[i], corners[k][i], 1e-12) << k << " " << i;
  }
  // The shortest edge, 3, runs from the third corner back to the first.
  const PaneKinds::Sorted sorted = PaneKinds::SortEdges(found[1].slots, {4, 5, 3});
  EXPECT_EQ(sorted.edges, (std::array<double, 3>{3, 4, 5}));
  EXPECT_EQ(sorted.corners[0], (std::array<uint16_t, 2>{9, 7}));
}

// A pane within the tolerance of two kinds of one bucket is of the older,
// once neither is among the last panes' kinds: 3-4-5 and 3.0004-4-5 differ
// by more than the tolerance, 3.0002-4-5 is within it of both, and all three
// perimeters (12, 12.0004, 12.0002) fall into one bucket.
TEST(PaneKinds, APaneOfTwoKindsIsOfTheOlder) {
  GivenPanes panes;
  PaneKinds kinds(panes);
  panes.Add(kinds, {0, 1, 2}, {3, 4, 5}, 6);
  panes.Add(kinds, {3, 4, 5}, {3.0004, 4, 5}, 6);
  // Three other kinds, so that the last panes' kinds are none of the two.
  panes.Add(kinds, {6, 7, 8}, {1, 1, 1}, 0.4);
  panes.Add(kinds, {9, 10, 11}, {2, 2, 2}, 1.7);
  panes.Add(kinds, {12, 13, 14}, {4, 4, 4}, 6.9);
  panes.Add(kinds, {15, 16, 17}, {3.0002, 4, 5}, 6);
  const std::vector<PaneKinds::Kind> found = kinds.TakeKinds();
  ASSERT_EQ(found.size(), 5u);
  EXPECT_EQ(found[0].slots, (PaneSlots{0, 1, 2}));
  EXPECT_EQ(found[0].count, 2u);
  EXPECT_EQ(found[1].slots, (PaneSlots{3, 4, 5}));
  EXPECT_EQ(found[1].count, 1u);
}

}  // namespace
}  // namespace varlok
