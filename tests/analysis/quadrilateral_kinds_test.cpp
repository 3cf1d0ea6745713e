// Quadrilateral kinds from cells given by hand: a trapezoid's sides, corners
// and area worked out, the same cell from another corner and turned over, a
// rhombus that has a square's sides, and a cell with a corner lifted.

#include "analysis/quadrilateral_kinds.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace varlok {
namespace {

using Corners = std::array<Vector3, 4>;

// (0,0) (4,0) (3,2) (1,2): sides 4, sqrt 5, 2, sqrt 5; corners atan 2 = 63.43
// at the long side, 116.57 at the short; area (4 + 2) / 2 * 2 = 6.
const Corners kTrapezoid{{{0, 0, 0}, {4, 0, 0}, {3, 2, 0}, {1, 2, 0}}};

TEST(QuadrilateralKinds, ATrapezoidFromItsShortestSideAndTheSameCellTurnedOver) {
  QuadrilateralKinds kinds;
  EXPECT_TRUE(kinds.Add({10, 11, 12, 13}, kTrapezoid));
  // From another corner, the other way round, and moved in space: the same template.
  // (3,2) (4,0) (0,0) (1,2) with x as z, moved by (5, 7, 2).
  const Corners turned{{{5, 9, 5}, {5, 7, 6}, {5, 7, 2}, {5, 9, 3}}};
  EXPECT_TRUE(kinds.Add({20, 21, 22, 23}, turned));
  const std::vector<QuadrilateralKinds::Kind> found = kinds.TakeKinds();
  ASSERT_EQ(found.size(), 1u);
  const QuadrilateralKinds::Kind& kind = found[0];
  EXPECT_EQ(kind.count, 2u);
  EXPECT_DOUBLE_EQ(kind.area, 6);
  EXPECT_DOUBLE_EQ(kind.total, 12);
  // The short side first, from (3,2) to (1,2), then the way its shorter neighbour lies.
  const double root5 = std::sqrt(5.0);
  EXPECT_DOUBLE_EQ(kind.sides[0], 2);
  EXPECT_DOUBLE_EQ(kind.sides[1], root5);
  EXPECT_DOUBLE_EQ(kind.sides[2], 4);
  EXPECT_DOUBLE_EQ(kind.sides[3], root5);
  EXPECT_EQ(kind.slots, (QuadrilateralSlots{12, 13, 10, 11}));
  // 180 - atan 2 at the short side's ends, atan 2 at the long side's.
  const double atan2Degrees = std::atan(2.0) * 180 / std::acos(-1.0);
  const std::array<double, 4> corners{180 - atan2Degrees, 180 - atan2Degrees, atan2Degrees, atan2Degrees};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(kind.angles[i], corners[i], 1e-12) << i;
}

TEST(QuadrilateralKinds, EqualSidesOfAnotherShapeAreAnotherKind) {
  QuadrilateralKinds kinds;
  EXPECT_TRUE(kinds.Add({0, 1, 2, 3}, {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}));
  // A rhombus of side 1 and corners 60 and 120: the square's sides, not its diagonals.
  const double h = std::sqrt(3.0) / 2;
  EXPECT_TRUE(kinds.Add({4, 5, 6, 7}, {{{0, 0, 0}, {1, 0, 0}, {1.5, h, 0}, {0.5, h, 0}}}));
  // Within the tolerance of the square: 1 + 5E-5.
  EXPECT_TRUE(
      kinds.Add({8, 9, 10, 11}, {{{0, 0, 0}, {1.00005, 0, 0}, {1.00005, 1.00005, 0}, {0, 1.00005, 0}}}));
  const std::vector<QuadrilateralKinds::Kind> found = kinds.TakeKinds();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].count, 2u);
  for (const double corner : found[0].angles) EXPECT_NEAR(corner, 90, 1e-12);
  EXPECT_EQ(found[1].count, 1u);
  // Its sides tie: it may start at either corner, but its corners take turns.
  const std::array<double, 4> rhombus = found[1].angles;
  const double first = rhombus[0] < 90 ? 60 : 120;
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(rhombus[i], i % 2 == 0 ? first : 180 - first, 1e-12) << i;
}

TEST(QuadrilateralKinds, ACellWithALiftedCornerIsNotFlat) {
  // A unit square with its diagonals 1.414 long: a corner lifted 1E-5 is
  // within 1E-4 of them, one lifted 1E-3 is not.
  QuadrilateralKinds kinds;
  EXPECT_TRUE(kinds.Add({0, 1, 2, 3}, {{{0, 0, 0}, {1, 0, 0}, {1, 1, 1e-5}, {0, 1, 0}}}));
  EXPECT_FALSE(kinds.Add({4, 5, 6, 7}, {{{0, 0, 0}, {1, 0, 0}, {1, 1, 1e-3}, {0, 1, 0}}}));
  // A side of no length leaves a triangle, not a quadrilateral.
  EXPECT_FALSE(kinds.Add({8, 9, 10, 11}, {{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}}}));
  EXPECT_EQ(kinds.TakeKinds().size(), 1u);
}

}  // namespace
}  // namespace varlok
