#include "writers/ply_writer.h"

#include <string>

#include "writers/single_text.h"

namespace varlok {

std::string PlyText(const MeshSource& mesh, const std::string& name) {
  std::string text =
      "ply\nformat ascii 1.0\ncomment " + name + "\nelement vertex " + std::to_string(mesh.VertexCount()) +
      "\nproperty float x\nproperty float y\nproperty float z\nelement face " +
      std::to_string(mesh.FaceCount()) + "\nproperty list uchar int vertex_indices\nelement edge " +
      std::to_string(mesh.EdgeCount()) + "\nproperty int vertex1\nproperty int vertex2\nend_header\n";
  for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
    const NodePoint& p = mesh.Vertex(i);
    text += ExactSingleText(p.x) + ' ' + ExactSingleText(p.y) + ' ' + ExactSingleText(p.z) + '\n';
  }
  mesh.ForEachFace([&](uint32_t a, uint32_t b, uint32_t c) {
    text += "3 " + std::to_string(a) + ' ' + std::to_string(b) + ' ' + std::to_string(c) + '\n';
  });
  mesh.ForEachEdge(
      [&](uint32_t p, uint32_t q) { text += std::to_string(p) + ' ' + std::to_string(q) + '\n'; });
  return text;
}

}  // namespace varlok
