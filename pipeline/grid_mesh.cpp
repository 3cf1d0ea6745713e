#include "pipeline/grid_mesh.h"

#include <array>

#include "base/lattice_sink.h"
#include "lattice/walk_lattice.h"
#include "pipeline/lattice_pass.h"
#include "pipeline/null_sinks.h"

namespace varlok {
namespace {

// The walks' sinks are plain classes, called directly by the walk (walk_lattice.h).

// The first walk: which slots the elements use.
class UsedSlots {
 public:
  UsedSlots(const GridSlots& slots, std::vector<uint8_t>& used) : slots_(slots), used_(used) {}
  void BeginSection(SectionKind) {}
  void EndSection(SectionKind) {}
  void WriteRowBreak() {}
  void WriteLink(const NodePoint& p, const NodePoint& q) { Use(p), Use(q); }
  void WriteApexLink(const NodePoint& p) { Use(p), UseApex(); }
  void WriteNode(const NodePoint& p) { Use(p); }
  void WriteApexNode() { UseApex(); }
  void BeginPanes() {}
  void EndPanes() {}
  void WritePane(const NodePoint& a, const NodePoint& b, const NodePoint& c) { Use(a), Use(b), Use(c); }
  void WriteStaggeredSecondPane(const NodePoint& a, const NodePoint& b, const NodePoint& d) {
    Use(a), Use(b), Use(d);
  }
  void WriteCapPane(const NodePoint& p, const NodePoint& q) { Use(p), Use(q), UseApex(); }

 private:
  void Use(const NodePoint& p) { used_[slots_.Of(p)] = 1; }
  void UseApex() { used_[slots_.Apex()] = 1; }
  const GridSlots& slots_;
  std::vector<uint8_t>& used_;
};

// What a walk hands out, gathered into blocks.
template <typename Element>
class Blocks {
 public:
  explicit Blocks(const std::function<void(std::span<const Element>)>& take) : take_(take) {}
  void Add(const Element& element) {
    block_[size_++] = element;
    if (size_ == block_.size()) Flush();
  }
  void Flush() {
    if (size_ > 0) take_(std::span<const Element>(block_.data(), size_));
    size_ = 0;
  }

 private:
  const std::function<void(std::span<const Element>)>& take_;
  std::array<Element, 1024> block_;
  std::size_t size_ = 0;
};

// The panes as faces. The sectors run counter-clockwise seen from above (x
// towards z), so a corner order that turns from a lower point up and on to the
// next sector faces outwards: (low, up, up next) and (low, up next, low next)
// of a square cell, (low a, up b, low c) of a staggered step, (top s, apex,
// top s + 1) of the cap. The staggered step's second pane, two upper corners
// about a lower one, turns (low a, up d, up b); the include file gives it the
// other way round, which POV-Ray does not mind.
class Faces {
 public:
  Faces(const GridMesh& mesh, const NodePoint& apex, Blocks<MeshFace>& blocks)
      : mesh_(mesh), apex_(apex), blocks_(blocks) {}
  void BeginPanes() {}
  void EndPanes() {}
  void WritePane(const NodePoint& a, const NodePoint& b, const NodePoint& c) {
    blocks_.Add({mesh_.VertexOf(a), mesh_.VertexOf(b), mesh_.VertexOf(c)});
  }
  void WriteStaggeredSecondPane(const NodePoint& a, const NodePoint& b, const NodePoint& d) {
    blocks_.Add({mesh_.VertexOf(a), mesh_.VertexOf(d), mesh_.VertexOf(b)});
  }
  void WriteCapPane(const NodePoint& p, const NodePoint& q) {
    blocks_.Add({mesh_.VertexOf(p), mesh_.VertexOf(apex_), mesh_.VertexOf(q)});
  }

 private:
  const GridMesh& mesh_;
  const NodePoint& apex_;
  Blocks<MeshFace>& blocks_;
};

class Edges {
 public:
  Edges(const GridMesh& mesh, const NodePoint& apex, Blocks<MeshEdge>& blocks)
      : mesh_(mesh), apex_(apex), blocks_(blocks) {}
  void BeginSection(SectionKind) {}
  void EndSection(SectionKind) {}
  void WriteRowBreak() {}
  void WriteLink(const NodePoint& p, const NodePoint& q) { blocks_.Add({mesh_.VertexOf(p), mesh_.VertexOf(q)}); }
  void WriteApexLink(const NodePoint& p) { blocks_.Add({mesh_.VertexOf(p), mesh_.VertexOf(apex_)}); }
  void WriteNode(const NodePoint&) {}
  void WriteApexNode() {}

 private:
  const GridMesh& mesh_;
  const NodePoint& apex_;
  Blocks<MeshEdge>& blocks_;
};

// params with only the one section a walk wants.
StructureParams Only(const StructureParams& params, bool links, bool panes) {
  StructureParams only = params;
  only.withLinks = links && params.withLinks;
  only.withNodes = false;
  only.withPanes = panes && params.withPanes;
  return only;
}

}  // namespace

GridMesh::GridMesh(const StructureParams& params, const GridExtent& extent, const NodeGrid& grid,
                   ElementCounts& counts)
    : params_(params),
      extent_(extent),
      grid_(grid),
      slots_(grid.Rings(extent.ringCount)),
      apex_{0, params.height, 0},
      vertexOfSlot_(slots_.Count(), 0) {
  std::vector<uint8_t> used(slots_.Count(), 0);
  UsedSlots usedSlots(slots_, used);
  ElementCounts walked;
  WalkLattice(params, extent.ringCount, grid, usedSlots, usedSlots, walked);
  for (std::size_t slot = 0; slot < used.size(); ++slot) {
    if (!used[slot]) continue;
    vertexOfSlot_[slot] = static_cast<uint32_t>(slotOfVertex_.size());
    slotOfVertex_.push_back(static_cast<uint32_t>(slot));
  }
  faceCount_ = static_cast<std::size_t>(walked.paneCount);
  edgeCount_ = static_cast<std::size_t>(walked.linkCount);
  counts.linkCount += walked.linkCount;
  counts.nodeCount += walked.nodeCount;
  counts.paneCount += walked.paneCount;
}

const NodePoint& GridMesh::Vertex(std::size_t index) const {
  const std::size_t slot = slotOfVertex_[index];
  return slot == slots_.Apex() ? apex_ : slots_.At(slot);
}

void GridMesh::ForEachFaceBlock(const std::function<void(std::span<const MeshFace>)>& take) const {
  NullFrameSink frame;
  Blocks<MeshFace> blocks(take);
  Faces faces(*this, apex_, blocks);
  ElementCounts ignored;
  WalkLattice(Only(params_, false, true), extent_.ringCount, grid_, frame, faces, ignored);
  blocks.Flush();
}

void GridMesh::ForEachEdgeBlock(const std::function<void(std::span<const MeshEdge>)>& take) const {
  Blocks<MeshEdge> blocks(take);
  Edges edges(*this, apex_, blocks);
  NullPaneSink panes;
  ElementCounts ignored;
  WalkLattice(Only(params_, true, false), extent_.ringCount, grid_, edges, panes, ignored);
  blocks.Flush();
}

}  // namespace varlok
