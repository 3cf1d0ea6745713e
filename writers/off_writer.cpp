/*
 * Writes the counts, then the vertices, then the faces that index them from 0.
 */
#include "writers/off_writer.h"

#include <string>

#include "writers/mesh_lines.h"

namespace varlok {

void WriteOff(const MeshSource& mesh, LineChannel& out) {
  out.Put("OFF\n" + std::to_string(mesh.VertexCount()) + ' ' + std::to_string(mesh.FaceCount()) + " 0\n");
  PutVertexLines(mesh, "", out);
  const IndexTexts indices(mesh.VertexCount(), 0);
  // Each face line leads with its corner count, 3.
  ForEachFace(mesh, [&](uint32_t a, uint32_t b, uint32_t c) {
    PutIndexLine<3>(out, "3 ", indices, {a, b, c});
  });
}

}  // namespace varlok
