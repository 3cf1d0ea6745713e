/*
 * Computes a structure's nodes and runs the lattice over them with sinks that fill a mesh, also
 * measuring the elements when a cut list is wanted.
 */
#include "app/mesh_output.h"

#include "app/measuring_sinks.h"
#include "app/mesh_sinks.h"
#include "lattice/lattice.h"

namespace varlok {

void RecordMesh(const StructureParams& params, ShapeStorage& shape, float degToRad, Mesh& mesh,
                ElementCounts& counts, CutList* cutList) {
  const GridExtent extent = BuildRingProfile(params, degToRad, *shape.profile);
  // Needs the profile filled and its extent known, so it cannot move ahead of BuildRingProfile.
  BuildNodeGrid(*shape.profile, extent.ringCount, params.horizontalSections, extent.sectorStep, degToRad,
                *shape.grid);
  MeshFrameSink frame(mesh, params.height);
  MeshPaneSink panes(mesh, params.height);
  if (cutList == nullptr) {
    WriteLattice(params, extent.ringCount, *shape.grid, LatticeSinks{frame, panes}, counts);
    return;
  }
  // The measuring sinks are built around the mesh sinks, which therefore have to exist first.
  MeasuringFrameSink measuredFrame(frame, *cutList, params.height);
  MeasuringPaneSink measuredPanes(
      panes, *cutList, params.height,
      params.paneType == Squarish ? PaneKind::QuadrilateralHalf : PaneKind::Triangle);
  WriteLattice(params, extent.ringCount, *shape.grid, LatticeSinks{measuredFrame, measuredPanes}, counts);
}

}  // namespace varlok
