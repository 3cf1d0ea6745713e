#include "pipeline/mesh_output.h"

#include "pipeline/grid_mesh.h"
#include "pipeline/lattice_pass.h"

namespace varlok {

void WriteMesh(const StructureParams& params, ShapeStorage& shape, float degToRad, MeshFormat format,
               LineChannel& out, ElementCounts& counts, CutList* cutList) {
  const GridExtent extent = BuildShape(params, shape, degToRad);
  const GridMesh mesh(params, extent, *shape.grid, counts, cutList);
  WriteMeshFile(format, mesh, params.baseName, out);
}

}  // namespace varlok
