#include "writers/off_writer.h"

#include <string>

#include "writers/single_text.h"

namespace varlok {

std::string OffText(const MeshSource& mesh) {
  std::string text =
      "OFF\n" + std::to_string(mesh.VertexCount()) + ' ' + std::to_string(mesh.FaceCount()) + " 0\n";
  for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
    const NodePoint& p = mesh.Vertex(i);
    text += ExactSingleText(p.x) + ' ' + ExactSingleText(p.y) + ' ' + ExactSingleText(p.z) + '\n';
  }
  mesh.ForEachFace([&](uint32_t a, uint32_t b, uint32_t c) {
    text += "3 " + std::to_string(a) + ' ' + std::to_string(b) + ' ' + std::to_string(c) + '\n';
  });
  return text;
}

}  // namespace varlok
