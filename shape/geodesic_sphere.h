#pragma once
// The points of a geodesic dome: each point of the breakdown projected
// radially onto the unit sphere, scaled by the semi-axes, and stood on the
// ground. Computed in the program's extended arithmetic and rounded to a
// single only where a coordinate is stored.

#include <array>
#include <cstddef>
#include <memory>
#include <span>

#include "base/node_point.h"
#include "base/structure_params.h"
#include "shape/geodesic_breakdown.h"

namespace varlok {

// The most points a dome holds: the 60V icosahedron's whole sphere.
inline constexpr std::size_t kGeodesicPointRoom =
    10 * kGeodesicFrequencyCapacity * kGeodesicFrequencyCapacity + 2;

struct GeodesicPoints {
  // No initializers: the storage comes zeroed (CreateShapeStorage).
  std::array<NodePoint, kGeodesicPointRoom> points;
};

// A dome's points, and the height its centre was raised to: the points lie
// on the ellipsoid of semi-axes baseRadiusX, height and baseRadiusZ about
// (0, centreY, 0), up to their rounding to singles.
struct GeodesicDomePoints {
  std::span<const NodePoint> points;
  double centreY;
};

// The points of rows 0 to keptRows of breakdown, row after row, into points
// (PointsBefore(keptRows + 1) of them): x, y and z the unit sphere's times
// the semi-axes baseRadiusX, height and baseRadiusZ, then raised so that the
// lowest stands at height 0.
GeodesicDomePoints BuildGeodesicPoints(const GeodesicBreakdown& breakdown, int keptRows,
                                       const StructureParams& params, GeodesicPoints& storage);

}  // namespace varlok
