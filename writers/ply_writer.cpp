/*
 * Declares the vertex, face and edge counts in the header, then writes the data in that same
 * order, which a reader relies on.
 */
#include "writers/ply_writer.h"

#include "writers/mesh_lines.h"

namespace varlok {

void WritePly(const MeshSource& mesh, const std::string& name, LineChannel& out) {
  out.Put("ply\nformat ascii 1.0\ncomment " + name + "\nelement vertex " +
          std::to_string(mesh.VertexCount()) +
          "\nproperty float x\nproperty float y\nproperty float z\nelement face " +
          std::to_string(mesh.FaceCount()) + "\nproperty list uchar int vertex_indices\nelement edge " +
          std::to_string(mesh.EdgeCount()) + "\nproperty int vertex1\nproperty int vertex2\nend_header\n");
  PutVertexLines(mesh, "", out);
  const IndexTexts indices(mesh.VertexCount(), 0);
  PutFaceLines(mesh, "3 ", indices, out);
  // An edge is two plain properties, so it has no leading count as the face list does.
  PutEdgeLines(mesh, "", indices, out);
}

}  // namespace varlok
