/*
 * Builds the shape, calls shapeReady, then writes the mesh, so the callback sees a finished grid
 * before any byte goes to out.
 */
#include "pipeline/mesh_output.h"

#include "pipeline/grid_mesh.h"

namespace varlok {

void WriteMesh(const StructureParams& params, ShapeStorage& shape, float degToRad, MeshFormat format,
               LineChannel& out, ElementCounts& counts, const ShapeReady& shapeReady) {
  const GridExtent extent = BuildShape(params, shape, degToRad);
  if (shapeReady) shapeReady(extent);
  const GridMesh mesh(params, extent, *shape.grid, counts);
  WriteMeshFile(format, mesh, params.baseName, out);
}

}  // namespace varlok
