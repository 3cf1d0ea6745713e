// Pane kinds from hand-made triangles: 3-4-5 as given, turned over and within
// the tolerance, and a 2-2-3 pane lower in the grid.

#include "analysis/pane_kinds.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace varlok {
namespace {

TEST(PaneKinds, EqualEdgesAreOneKindTurnedOverOrNotAndTheLowestComesFirst) {
  PaneKinds kinds;
  // 4-5-3 with corners at slots 7, 8, 9; then a 2-2-3 pane lower in the grid;
  // then 3-4-5 turned over (the edges the other way round) and 3-4-5 within the tolerance.
  kinds.Add({7, 8, 9}, {4, 5, 3}, 6);
  kinds.Add({1, 5, 2}, {2, 2, 3}, std::sqrt(1.75) * 1.5);
  kinds.Add({10, 11, 12}, {3, 5, 4}, 6);
  kinds.Add({13, 14, 15}, {3.0001, 4, 5}, 6);
  const std::vector<PaneKinds::Kind> found = kinds.TakeKinds();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].count, 1);  // its lowest corner, slot 1, is below slot 7
  EXPECT_EQ(found[0].edges, (std::array<double, 3>{2, 2, 3}));
  EXPECT_EQ(found[1].count, 3);
  EXPECT_EQ(found[1].edges, (std::array<double, 3>{3, 4, 5}));
  EXPECT_EQ(found[1].total, 18);
  // The shortest edge, 3, runs from the third corner back to the first.
  EXPECT_EQ(found[1].corners[0], (std::array<std::size_t, 2>{9, 7}));
}

}  // namespace
}  // namespace varlok
