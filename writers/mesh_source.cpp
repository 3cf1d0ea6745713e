/*
 * Marks the points that links, nodes and panes use, then numbers those without gaps.
 */
#include "writers/mesh_source.h"

namespace varlok {

MeshSource::MeshSource(const Structure& structure) : structure_(structure) {
  std::vector<uint8_t> used(structure.points.size(), 0);
  for (const StructureLink& link : structure.links) used[link.p] = used[link.q] = 1;
  for (const PointIndex node : structure.nodes) used[node] = 1;
  for (const PaneCorners& pane : structure.panes) used[pane[0]] = used[pane[1]] = used[pane[2]] = 1;
  for (const uint8_t isUsed : used) vertexCount_ += isUsed;
  // With no unused point the two numberings agree, so the tables stay empty and lookups pass
  // indices straight through.
  if (vertexCount_ == used.size()) return;
  vertexOfPoint_.assign(used.size(), 0);
  pointOfVertex_.reserve(vertexCount_);
  for (std::size_t point = 0; point < used.size(); ++point) {
    if (!used[point]) continue;
    // If only points 0 and 2 are used, point 2 becomes vertex 1.
    vertexOfPoint_[point] = static_cast<uint32_t>(pointOfVertex_.size());
    pointOfVertex_.push_back(static_cast<PointIndex>(point));
  }
}

}  // namespace varlok
