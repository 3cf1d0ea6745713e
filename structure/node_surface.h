#pragma once
// The surface a structure's nodes lie on, which gives each hub its axis: the
// surface's outward normal at the node. A lattice dome's nodes lie on the
// ellipsoid (x/Rx)^2 + (y/H)^2 + (z/Rz)^2 = 1 about the origin, a geodesic
// dome's on the ellipsoid of the same semi-axes about (0, centreY, 0), where
// it was raised to stand on the ground; a column's on the elliptic frustum
// whose radii run straight from the base radii at y = 0 to the top radii at
// y = H.

#include "base/node_point.h"
#include "base/vector_ops.h"

namespace varlok {

struct NodeSurface {
  enum class Shape { Ellipsoid, Frustum };
  Shape shape = Shape::Ellipsoid;
  double radiusX = 1;  // the ellipsoid's semi-axes across; the frustum's base radii
  double radiusZ = 1;
  double height = 1;      // the ellipsoid's semi-axis along y; the frustum's height
  double centreY = 0;     // the ellipsoid's centre
  double topRadiusX = 1;  // the frustum's radii at y = height
  double topRadiusZ = 1;
};

// The unit outward normal at point: the gradient of the surface's implicit
// form, outward; +y where it vanishes (a point on the axis of a frustum, a
// surface of no size).
Vector3 OutwardNormal(const NodeSurface& surface, const NodePoint& point);

}  // namespace varlok
