// The hubs' axes: the outward normals of the surfaces the nodes lie on, at
// points where the normal is known by hand.

#include "structure/node_surface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varlok {
namespace {

struct Case {
  const char* name;
  NodeSurface surface;
  NodePoint point;
  Vector3 normal;  // by hand
};

class NodeSurfaceTest : public ::testing::TestWithParam<Case> {};

TEST_P(NodeSurfaceTest, IsTheOutwardNormalWorkedOutByHand) {
  const Case& c = GetParam();
  const Vector3 n = OutwardNormal(c.surface, c.point);
  EXPECT_NEAR(n.x, c.normal.x, 1e-7);
  EXPECT_NEAR(n.y, c.normal.y, 1e-7);
  EXPECT_NEAR(n.z, c.normal.z, 1e-7);
}

using Shape = NodeSurface::Shape;
const double kHalfRoot2 = std::sqrt(0.5);
const double kRoot5 = std::sqrt(5.0);

// The sphere of radius 5: the radius, (3, 4, 0) / 5. The ellipsoid of
// semi-axes 2, 1, 1 at (sqrt 2, sqrt 1/2, 0): the gradient (x/4, y, 0) =
// (sqrt 2 / 4, sqrt 2 / 2, 0), along (1, 2, 0). A geodesic dome's sphere
// about (0, -0.5, 0): at its top, straight up; at (0, -0.5, 1), out along z,
// not tipped by the point's height. A straight column: horizontal. A cone
// from radius 2 at the base to 1 at height 1, at (1.5, 0.5, 0) on its side
// line x = 2 - y: square to that line, (1, 1) / sqrt 2, up and out; the
// same cone upside down (widening upwards), down and out. An elliptic
// column (radii 5 along x, 3 along z) at (0, 1, 3): along z. A cone's tip
// on the axis: straight up.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Surfaces, NodeSurfaceTest, ::testing::Values(
    Case{"SphereRadius", {Shape::Ellipsoid, 5, 5, 5, 0, 5, 5}, {3, 4, 0}, {0.6, 0.8, 0}},
    Case{"Ellipsoid", {Shape::Ellipsoid, 2, 1, 1, 0, 2, 1}, {static_cast<float>(std::sqrt(2.0)), static_cast<float>(kHalfRoot2), 0}, {1 / kRoot5, 2 / kRoot5, 0}},
    Case{"RaisedSphereTop", {Shape::Ellipsoid, 1, 1, 1, -0.5, 1, 1}, {0, 0.5f, 0}, {0, 1, 0}},
    Case{"RaisedSphereEquator", {Shape::Ellipsoid, 1, 1, 1, -0.5, 1, 1}, {0, -0.5f, 1}, {0, 0, 1}},
    Case{"StraightColumn", {Shape::Frustum, 5, 5, 5, 0, 5, 5}, {0, 2, -5}, {0, 0, -1}},
    Case{"NarrowingCone", {Shape::Frustum, 2, 2, 1, 0, 1, 1}, {1.5f, 0.5f, 0}, {kHalfRoot2, kHalfRoot2, 0}},
    Case{"WideningCone", {Shape::Frustum, 1, 1, 1, 0, 2, 2}, {-1.5f, 0.5f, 0}, {-kHalfRoot2, -kHalfRoot2, 0}},
    Case{"EllipticColumn", {Shape::Frustum, 5, 3, 2, 0, 5, 3}, {0, 1, 3}, {0, 0, 1}},
    Case{"ConeTip", {Shape::Frustum, 2, 2, 1, 0, 0, 0}, {0, 1, 0}, {0, 1, 0}}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });
// clang-format on

}  // namespace
}  // namespace varlok
