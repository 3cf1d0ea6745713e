#include "writers/vertex_texts.h"

#include "writers/mesh_lines.h"

namespace varlok {

VertexTexts::VertexTexts(const MeshSource& mesh)
    : texts_(std::make_unique_for_overwrite<char[]>(mesh.VertexCount() * kPointTextSize)),
      starts_(std::make_unique_for_overwrite<std::size_t[]>(mesh.VertexCount() + 1)) {
  char* at = texts_.get();
  starts_[0] = 0;
  LastPointTexts last;
  for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
    at = LayOutPoint(at, mesh.Vertex(i), last);
    starts_[i + 1] = static_cast<std::size_t>(at - texts_.get());
  }
}

}  // namespace varlok
