#pragma once
// The "x y z" text of every vertex of a mesh, laid out once, for a file that
// names each vertex many times: ASCII STL repeats a vertex in every facet
// that has it for a corner, six times over in a lattice.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "writers/mesh_source.h"

namespace varlok {

class VertexTexts {
 public:
  explicit VertexTexts(const MeshSource& mesh);

  std::string_view Text(uint32_t index) const {
    return {texts_.get() + starts_[index], starts_[index + 1] - starts_[index]};
  }

 private:
  // Each text where the one before ends: a vertex takes only the bytes its
  // text needs, and pages past the last text are never touched.
  std::unique_ptr<char[]> texts_;
  std::unique_ptr<std::size_t[]> starts_;
};

}  // namespace varlok
