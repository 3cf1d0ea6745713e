#include "structure/node_surface.h"

#include <cmath>

namespace varlok {

Vector3 OutwardNormal(const NodeSurface& surface, const NodePoint& point) {
  const double x = point.x;
  const double y = point.y;
  const double z = point.z;
  Vector3 gradient{0, 0, 0};
  if (surface.shape == NodeSurface::Shape::Ellipsoid) {
    const double dy = y - surface.centreY;
    gradient = {x / (surface.radiusX * surface.radiusX), dy / (surface.height * surface.height),
                z / (surface.radiusZ * surface.radiusZ)};
  } else {
    // F = (x / rx(y))^2 + (z / rz(y))^2 - 1, the radii straight in y: its
    // gradient over 2 points outward, the radii growing with y tipping it down.
    const double slopeX = (surface.topRadiusX - surface.radiusX) / surface.height;
    const double slopeZ = (surface.topRadiusZ - surface.radiusZ) / surface.height;
    const double rx = surface.radiusX + slopeX * y;
    const double rz = surface.radiusZ + slopeZ * y;
    gradient = {x / (rx * rx), -(x * x * slopeX / (rx * rx * rx) + z * z * slopeZ / (rz * rz * rz)),
                z / (rz * rz)};
  }
  const double length = Length(gradient);
  // A surface of no size, or a point on a frustum's axis: straight up.
  if (!(length > 0) || !std::isfinite(length)) return {0, 1, 0};
  return Scaled(gradient, 1 / length);
}

}  // namespace varlok
