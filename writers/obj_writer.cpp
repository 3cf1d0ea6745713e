#include "writers/obj_writer.h"

#include <string>

#include "writers/single_text.h"

namespace varlok {

std::string ObjText(const MeshSource& mesh, const std::string& name) {
  std::string text = "# " + name + "\no " + name + "\n";
  for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
    const NodePoint& p = mesh.Vertex(i);
    text += "v " + ExactSingleText(p.x) + ' ' + ExactSingleText(p.y) + ' ' + ExactSingleText(p.z) + '\n';
  }
  mesh.ForEachFace([&](uint32_t a, uint32_t b, uint32_t c) {
    text += "f " + std::to_string(a + 1) + ' ' + std::to_string(b + 1) + ' ' + std::to_string(c + 1) + '\n';
  });
  mesh.ForEachEdge([&](uint32_t p, uint32_t q) {
    text += "l " + std::to_string(p + 1) + ' ' + std::to_string(q + 1) + '\n';
  });
  return text;
}

}  // namespace varlok
