/*
 * Computes the points into the run's storage first and then builds the structure on them, by one
 * of two routes: a geodesic breakdown, or a ring profile and node grid.
 */
#include "pipeline/structure_pass.h"

#include "shape/geodesic_breakdown.h"
#include "shape/geodesic_sphere.h"
#include "structure/geodesic_structure.h"
#include "structure/lattice_structure.h"

namespace varlok {

GridExtent BuildShape(const StructureParams& params, ShapeStorage& shape, float degToRad) {
  const GridExtent extent = BuildRingProfile(params, degToRad, *shape.profile);
  // Reads the profile filled just above, with the ring count and sector step that came from it, so
  // the two calls cannot change places.
  BuildNodeGrid(*shape.profile, extent.ringCount, params.horizontalSections, extent.sectorStep, degToRad,
                *shape.grid);
  return extent;
}

Structure BuildRunStructure(const StructureParams& params, ShapeStorage& shape,
                            const StructureStorage& storage, float degToRad) {
  // On this route the ring profile and the grid are not filled.
  if (params.geodesic) {
    const GeodesicBreakdown breakdown(params.geodesic->polyhedron, params.geodesic->frequency);
    // The points and the structure must come from the same breakdown.
    const GeodesicDomePoints points =
        BuildGeodesicPoints(breakdown, params.geodesic->keptRows, params, *shape.geodesic);
    return BuildGeodesicStructure(params, breakdown, points, storage);
  }
  const GridExtent extent = BuildShape(params, shape, degToRad);
  return BuildLatticeStructure(params, extent, *shape.grid, storage);
}

}  // namespace varlok
