#pragma once
// What a mesh file is written from, read off the structure: the vertices are
// the points that its links, nodes and panes use, each once, numbered in the
// points' order; the faces are the panes in order, each turned outwards
// (Structure::OutwardCorners: each edge two panes share runs once each way);
// the edges are the links in order. Nothing but the numbering is held: a
// writer reads the structure's lists as often as it needs them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/node_point.h"
#include "structure/structure.h"

namespace varlok {

using MeshFace = std::array<uint32_t, 3>;
using MeshEdge = std::array<uint32_t, 2>;

class MeshSource {
 public:
  explicit MeshSource(const Structure& structure);

  std::size_t VertexCount() const { return vertexCount_; }
  std::size_t FaceCount() const { return structure_.panes.size(); }
  std::size_t EdgeCount() const { return structure_.links.size(); }

  // The vertex of an index below VertexCount().
  const NodePoint& Vertex(std::size_t index) const {
    return structure_.points[pointOfVertex_.empty() ? index : pointOfVertex_[index]];
  }
  // The corners of the face of an index below FaceCount(), 0-based.
  MeshFace Face(std::size_t index) const {
    const PaneCorners corners = structure_.OutwardCorners(index);
    return {VertexOf(corners[0]), VertexOf(corners[1]), VertexOf(corners[2])};
  }
  // The ends of the edge of an index below EdgeCount(), 0-based.
  MeshEdge Edge(std::size_t index) const {
    const StructureLink& link = structure_.links[index];
    return {VertexOf(link.p), VertexOf(link.q)};
  }

 private:
  uint32_t VertexOf(PointIndex point) const { return vertexOfPoint_.empty() ? point : vertexOfPoint_[point]; }

  Structure structure_;
  std::size_t vertexCount_ = 0;
  // Both empty when every point is a vertex, as in every lattice with links.
  std::vector<uint32_t> vertexOfPoint_;
  std::vector<PointIndex> pointOfVertex_;
};

}  // namespace varlok
