#include "writers/off_writer.h"

#include <string>

namespace varlok {

std::string OffText(const Mesh& mesh) {
  std::string text =
      "OFF\n" + std::to_string(mesh.Points().size()) + ' ' + std::to_string(mesh.Faces().size()) + " 0\n";
  for (const NodePoint& p : mesh.Points()) {
    text += ExactSingleText(p.x) + ' ' + ExactSingleText(p.y) + ' ' + ExactSingleText(p.z) + '\n';
  }
  for (const auto& face : mesh.Faces()) {
    text +=
        "3 " + std::to_string(face[0]) + ' ' + std::to_string(face[1]) + ' ' + std::to_string(face[2]) + '\n';
  }
  return text;
}

}  // namespace varlok
