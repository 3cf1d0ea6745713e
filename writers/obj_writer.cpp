#include "writers/obj_writer.h"

#include <string>

namespace varlok {

std::string ObjText(const Mesh& mesh, const std::string& name) {
  std::string text = "# " + name + "\no " + name + "\n";
  for (const NodePoint& p : mesh.Points()) {
    text += "v " + ExactSingleText(p.x) + ' ' + ExactSingleText(p.y) + ' ' + ExactSingleText(p.z) + '\n';
  }
  for (const auto& face : mesh.Faces()) {
    text += "f " + std::to_string(face[0] + 1) + ' ' + std::to_string(face[1] + 1) + ' ' +
            std::to_string(face[2] + 1) + '\n';
  }
  for (const auto& edge : mesh.Edges()) {
    text += "l " + std::to_string(edge[0] + 1) + ' ' + std::to_string(edge[1] + 1) + '\n';
  }
  return text;
}

}  // namespace varlok
