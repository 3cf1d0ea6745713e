/*
 * Writes the counts, then the vertices, then the faces, where the lead "3 " gives each face's
 * number of corners.
 */
#include "writers/off_writer.h"

#include <string>

#include "writers/mesh_lines.h"

namespace varlok {

void WriteOff(const MeshSource& mesh, LineChannel& out) {
  out.Put("OFF\n" + std::to_string(mesh.VertexCount()) + ' ' + std::to_string(mesh.FaceCount()) + " 0\n");
  PutVertexLines(mesh, "", out);
  const IndexTexts indices(mesh.VertexCount(), 0);
  PutFaceLines(mesh, "3 ", indices, out);
}

}  // namespace varlok
