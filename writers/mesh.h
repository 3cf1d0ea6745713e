#pragma once
// A structure as a mesh: every distinct node point once, the panes as
// triangles of point indices in the include file's corner order, the links as
// pairs of point indices.

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "base/node_point.h"
#include "writers/mesh_source.h"

namespace varlok {

class Mesh final : public MeshSource {
 public:
  // The index of p, added at the end when it is new.
  std::size_t PointIndex(const NodePoint& p) {
    const auto [at, added] = indexOf_.try_emplace(Key{p.x, p.y, p.z}, points_.size());
    if (added) points_.push_back(p);
    return at->second;
  }
  void AddFace(const NodePoint& a, const NodePoint& b, const NodePoint& c) {
    faces_.push_back({PointIndex(a), PointIndex(b), PointIndex(c)});
  }
  void AddEdge(const NodePoint& p, const NodePoint& q) { edges_.push_back({PointIndex(p), PointIndex(q)}); }

  std::size_t VertexCount() const override { return points_.size(); }
  std::size_t FaceCount() const override { return faces_.size(); }
  std::size_t EdgeCount() const override { return edges_.size(); }
  const NodePoint& Vertex(std::size_t index) const override { return points_[index]; }
  void ForEachFace(const std::function<void(uint32_t, uint32_t, uint32_t)>& take) const override {
    for (const auto& face : faces_) {
      take(static_cast<uint32_t>(face[0]), static_cast<uint32_t>(face[1]), static_cast<uint32_t>(face[2]));
    }
  }
  void ForEachEdge(const std::function<void(uint32_t, uint32_t)>& take) const override {
    for (const auto& edge : edges_) take(static_cast<uint32_t>(edge[0]), static_cast<uint32_t>(edge[1]));
  }

  const std::vector<NodePoint>& Points() const { return points_; }
  const std::vector<std::array<std::size_t, 3>>& Faces() const { return faces_; }
  const std::vector<std::array<std::size_t, 2>>& Edges() const { return edges_; }

 private:
  using Key = std::tuple<float, float, float>;
  std::map<Key, std::size_t> indexOf_;
  std::vector<NodePoint> points_;
  std::vector<std::array<std::size_t, 3>> faces_;
  std::vector<std::array<std::size_t, 2>> edges_;
};

}  // namespace varlok
