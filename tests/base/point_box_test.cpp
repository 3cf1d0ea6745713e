// The box of a set of points: made of the points' own coordinates, the first
// point's whatever the signs, each sphere widened by its radius on every
// axis, and nothing for no point.

#include "base/point_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace varlok {
namespace {

void ExpectBox(const std::optional<PointBox>& box, const PointBox& expected) {
  ASSERT_TRUE(box.has_value());
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_EQ(box->low[axis], expected.low[axis]) << axis;
    EXPECT_EQ(box->high[axis], expected.high[axis]) << axis;
  }
}

TEST(PointBox, HoldsEveryPointAndNothingMore) {
  PointBoxMeasure none;
  EXPECT_FALSE(none.Box().has_value());

  // All of one sign on each axis: the box does not reach back to 0.
  PointBoxMeasure points;
  points.Add({2, -3, 0.5f});
  points.Add({4, -7, 0.25f});
  points.Add({3, -5, 0.75f});
  ExpectBox(points.Box(), {{2, -7, 0.25}, {4, -3, 0.75}});

  // Spheres: 0.5 and 0.25 are exact, so are the sums.
  PointBoxMeasure spheres;
  spheres.Add({1, 2, 3}, 0.5);
  spheres.Add({-1, 2, 8}, 0.25);
  ExpectBox(spheres.Box(), {{-1.25, 1.5, 2.5}, {1.5, 2.5, 8.25}});

  // A single's coordinate, widened to double exactly: 0.1f is not 0.1.
  PointBoxMeasure single;
  single.Add({0.1f, 0.1f, 0.1f});
  ExpectBox(single.Box(),
            {{0.100000001490116119384765625, 0.100000001490116119384765625, 0.100000001490116119384765625},
             {0.100000001490116119384765625, 0.100000001490116119384765625, 0.100000001490116119384765625}});
}

// The glTF bounds are written from the box: a point at -0 keeps its sign
// at both ends, and the first of two zeros stays.
TEST(PointBox, KeepsTheSignOfZero) {
  PointBoxMeasure box;
  box.Add({-0.0f, -0.0f, 0.0f});
  box.Add({0.0f, -0.0f, -0.0f});
  const std::optional<PointBox> found = box.Box();
  ASSERT_TRUE(found.has_value());
  EXPECT_TRUE(std::signbit(found->low[0]));
  EXPECT_TRUE(std::signbit(found->high[0]));
  EXPECT_TRUE(std::signbit(found->low[1]));
  EXPECT_TRUE(std::signbit(found->high[1]));
  EXPECT_FALSE(std::signbit(found->low[2]));
  EXPECT_FALSE(std::signbit(found->high[2]));
}

}  // namespace
}  // namespace varlok
