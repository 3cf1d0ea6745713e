/*
 * Writes the vertices first, then one element line per link and per pane, each naming its ends or
 * corners by the vertices' order in the file.
 */
#include "writers/obj_writer.h"

#include "writers/declared_name.h"
#include "writers/mesh_lines.h"

namespace varlok {

void WriteObj(const MeshSource& mesh, const std::string& name, LineChannel& out) {
  out.Put("# " + name + "\n");
  PutVertexLines(mesh, "v ", out);
  const std::string declared = DeclaredName(name);
  // OBJ counts vertices from 1, so vertex 0 is written as 1.
  const IndexTexts indices(mesh.VertexCount(), 1);
  if (mesh.EdgeCount() > 0) {
    out.Put("o " + declared + "Links\n");
    ForEachEdge(mesh, [&](uint32_t p, uint32_t q) { PutIndexLine<2>(out, "l ", indices, {p, q}); });
  }
  if (mesh.FaceCount() > 0) {
    out.Put("o " + declared + "Panes\n");
    ForEachFace(mesh, [&](uint32_t a, uint32_t b, uint32_t c) {
      PutIndexLine<3>(out, "f ", indices, {a, b, c});
    });
  }
}

}  // namespace varlok
