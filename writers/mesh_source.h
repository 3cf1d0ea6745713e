#pragma once
// What a mesh file is written from: the vertices by index, the panes as
// triangles of vertex indices wound so that each normal points away from the
// structure's vertical axis (each edge two panes share runs once each way),
// and the links as pairs of vertex indices. A source hands them out in order
// as often as a writer asks, so that no file is held whole.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "base/node_point.h"

namespace varlok {

class MeshSource {
 public:
  virtual std::size_t VertexCount() const = 0;
  virtual std::size_t FaceCount() const = 0;
  virtual std::size_t EdgeCount() const = 0;
  // The vertex of an index below VertexCount().
  virtual const NodePoint& Vertex(std::size_t index) const = 0;
  // Every pane's corners, 0-based, in the structure's order.
  virtual void ForEachFace(const std::function<void(uint32_t, uint32_t, uint32_t)>& take) const = 0;
  // Every link's ends, 0-based, in the structure's order.
  virtual void ForEachEdge(const std::function<void(uint32_t, uint32_t)>& take) const = 0;

 protected:
  ~MeshSource() = default;
};

}  // namespace varlok
