/*
 * Presents the finished structure to the mesh writer as a MeshSource, then adds its list sizes to
 * the caller's counts, which are summed and not reset.
 */
#include "pipeline/mesh_output.h"

#include "writers/mesh_source.h"

namespace varlok {

void WriteMesh(const StructureParams& params, const Structure& structure, MeshFormat format, LineChannel& out,
               ElementCounts& counts) {
  const MeshSource mesh(structure);
  WriteMeshFile(format, mesh, params.baseName, out);
  counts.linkCount += static_cast<int32_t>(structure.links.size());
  counts.nodeCount += static_cast<int32_t>(structure.nodes.size());
  counts.paneCount += static_cast<int32_t>(structure.panes.size());
}

}  // namespace varlok
