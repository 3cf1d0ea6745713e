#include "writers/ply_writer.h"

#include <string>

namespace varlok {

std::string PlyText(const Mesh& mesh, const std::string& name) {
  std::string text =
      "ply\nformat ascii 1.0\ncomment " + name + "\nelement vertex " + std::to_string(mesh.Points().size()) +
      "\nproperty float x\nproperty float y\nproperty float z\nelement face " +
      std::to_string(mesh.Faces().size()) + "\nproperty list uchar int vertex_indices\nelement edge " +
      std::to_string(mesh.Edges().size()) + "\nproperty int vertex1\nproperty int vertex2\nend_header\n";
  for (const NodePoint& p : mesh.Points()) {
    text += ExactSingleText(p.x) + ' ' + ExactSingleText(p.y) + ' ' + ExactSingleText(p.z) + '\n';
  }
  for (const auto& face : mesh.Faces()) {
    text +=
        "3 " + std::to_string(face[0]) + ' ' + std::to_string(face[1]) + ' ' + std::to_string(face[2]) + '\n';
  }
  for (const auto& edge : mesh.Edges())
    text += std::to_string(edge[0]) + ' ' + std::to_string(edge[1]) + '\n';
  return text;
}

}  // namespace varlok
