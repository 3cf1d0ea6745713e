#pragma once
// The structure as a mesh, read off the node grid: a vertex for every grid
// point (and the apex) that an element uses, numbered in grid order; the panes
// wound so that each normal points away from the vertical axis; the links as
// they come. Nothing is recorded but two tables of numbers: every writer's
// pass over the faces or links walks the lattice again.

#include <cstdint>
#include <functional>
#include <vector>

#include "base/grid_slots.h"
#include "base/structure_params.h"
#include "shape/node_grid.h"
#include "writers/mesh_source.h"

namespace varlok {

class GridMesh final : public MeshSource {
 public:
  // Walks the lattice of the grid once: counts sums what it holds.
  GridMesh(const StructureParams& params, const GridExtent& extent, const NodeGrid& grid,
           ElementCounts& counts);

  std::size_t VertexCount() const override { return slotOfVertex_.size(); }
  std::size_t FaceCount() const override { return faceCount_; }
  std::size_t EdgeCount() const override { return edgeCount_; }
  const NodePoint& Vertex(std::size_t index) const override;
  void ForEachFaceBlock(const std::function<void(std::span<const MeshFace>)>& take) const override;
  void ForEachEdgeBlock(const std::function<void(std::span<const MeshEdge>)>& take) const override;

  // The vertex of a point the lattice handed out.
  uint32_t VertexOf(const NodePoint& p) const { return vertexOfSlot_[slots_.Of(p)]; }

 private:
  const StructureParams& params_;
  GridExtent extent_;
  const NodeGrid& grid_;
  GridSlots slots_;
  NodePoint apex_;
  std::vector<uint32_t> vertexOfSlot_;  // for every slot; unused ones hold no vertex
  std::vector<uint32_t> slotOfVertex_;
  std::size_t faceCount_ = 0;
  std::size_t edgeCount_ = 0;
};

}  // namespace varlok
