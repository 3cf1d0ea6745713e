#include "pipeline/mesh_output.h"

#include "pipeline/grid_mesh.h"

namespace varlok {

void WriteMesh(const StructureParams& params, const GridExtent& extent, const NodeGrid& grid,
               MeshFormat format, LineChannel& out, ElementCounts& counts) {
  const GridMesh mesh(params, extent, grid, counts);
  WriteMeshFile(format, mesh, params.baseName, out);
}

}  // namespace varlok
