#include "pipeline/mesh_output.h"

#include "writers/mesh_sinks.h"
#include "pipeline/lattice_pass.h"

namespace varlok {

void RecordMesh(const StructureParams& params, ShapeStorage& shape, float degToRad, Mesh& mesh,
                ElementCounts& counts, CutList* cutList) {
  const GridExtent extent = BuildShape(params, shape, degToRad);
  MeshFrameSink frame(mesh, params.height);
  MeshPaneSink panes(mesh, params.height);
  WriteLatticeTo(params, extent, *shape.grid, LatticeSinks{frame, panes}, counts, cutList);
}

}  // namespace varlok
