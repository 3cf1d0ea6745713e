/*
 * Fills the profile first, because the grid is computed from it and from the extent that step
 * returns.
 */
#include "pipeline/lattice_pass.h"

namespace varlok {

GridExtent BuildShape(const StructureParams& params, ShapeStorage& shape, float degToRad) {
  const GridExtent extent = BuildRingProfile(params, degToRad, *shape.profile);
  BuildNodeGrid(*shape.profile, extent.ringCount, params.horizontalSections, extent.sectorStep, degToRad,
                *shape.grid);
  return extent;
}

}  // namespace varlok
