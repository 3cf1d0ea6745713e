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

namespace varlok {

class Mesh {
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

// A single as text that reads back as the same single: nine significant digits.
std::string ExactSingleText(float value);

}  // namespace varlok
