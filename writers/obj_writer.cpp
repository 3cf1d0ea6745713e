/*
 * Puts the vertices first, then the links and the panes, each under its own object line.
 */
#include "writers/obj_writer.h"

#include "writers/declared_name.h"
#include "writers/mesh_lines.h"

namespace varlok {

void WriteObj(const MeshSource& mesh, const std::string& name, LineChannel& out) {
  out.Put("# " + name + "\n");
  PutVertexLines(mesh, "v ", out);
  const std::string declared = DeclaredName(name);
  // One set of index texts, counting from 1, serves both the link and the face lines.
  const IndexTexts indices(mesh.VertexCount(), 1);
  if (mesh.EdgeCount() > 0) {
    out.Put("o " + declared + "Links\n");
    PutEdgeLines(mesh, "l ", indices, out);
  }
  if (mesh.FaceCount() > 0) {
    out.Put("o " + declared + "Panes\n");
    PutFaceLines(mesh, "f ", indices, out);
  }
}

}  // namespace varlok
