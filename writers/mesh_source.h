#pragma once
// What a mesh file is written from: the vertices by index, the panes as
// triangles of vertex indices wound so that each normal points away from the
// structure's vertical axis (each edge two panes share runs once each way),
// and the links as pairs of vertex indices. A source hands them out in order
// as often as a writer asks, so that no file is held whole.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "base/node_point.h"

namespace varlok {

using MeshFace = std::array<uint32_t, 3>;
using MeshEdge = std::array<uint32_t, 2>;

class MeshSource {
 public:
  virtual std::size_t VertexCount() const = 0;
  virtual std::size_t FaceCount() const = 0;
  virtual std::size_t EdgeCount() const = 0;
  // The vertex of an index below VertexCount().
  virtual const NodePoint& Vertex(std::size_t index) const = 0;
  // Every pane's corners, 0-based, in the structure's order, a block at a
  // time: one call for many faces keeps a pass at the cost of the faces.
  virtual void ForEachFaceBlock(const std::function<void(std::span<const MeshFace>)>& take) const = 0;
  // Every link's ends, 0-based, in the structure's order, a block at a time.
  virtual void ForEachEdgeBlock(const std::function<void(std::span<const MeshEdge>)>& take) const = 0;

 protected:
  ~MeshSource() = default;
};

// take(a, b, c) for every face of mesh.
template <typename Take>
void ForEachFace(const MeshSource& mesh, Take&& take) {
  mesh.ForEachFaceBlock([&](std::span<const MeshFace> block) {
    for (const MeshFace& face : block) take(face[0], face[1], face[2]);
  });
}

// take(p, q) for every edge of mesh.
template <typename Take>
void ForEachEdge(const MeshSource& mesh, Take&& take) {
  mesh.ForEachEdgeBlock([&](std::span<const MeshEdge> block) {
    for (const MeshEdge& edge : block) take(edge[0], edge[1]);
  });
}

}  // namespace varlok
