#include "pipeline/lattice_pass.h"

#include "writers/measuring_sinks.h"

namespace varlok {

GridExtent BuildShape(const StructureParams& params, ShapeStorage& shape, float degToRad) {
  const GridExtent extent = BuildRingProfile(params, degToRad, *shape.profile);
  BuildNodeGrid(*shape.profile, extent.ringCount, params.horizontalSections, extent.sectorStep, degToRad,
                *shape.grid);
  return extent;
}

void WriteLatticeTo(const StructureParams& params, const GridExtent& extent, const NodeGrid& grid,
                    const LatticeSinks& sinks, ElementCounts& counts, CutList* cutList) {
  if (cutList == nullptr) {
    WriteLattice(params, extent.ringCount, grid, sinks, counts);
    return;
  }
  MeasuringFrameSink measuredFrame(sinks.frame, *cutList, params.height);
  MeasuringPaneSink measuredPanes(
      sinks.panes, *cutList, params.height,
      params.lattice == LatticeKind::Square ? PaneKind::QuadrilateralHalf : PaneKind::Triangle);
  WriteLattice(params, extent.ringCount, grid, LatticeSinks{measuredFrame, measuredPanes}, counts);
}

}  // namespace varlok
