#include "structure/structure_lists.h"

#include "base/fatal_error.h"
#include "shape/shape_sites.h"

namespace varlok {

StructureLists::StructureLists(const StructureStorage& storage)
    : links_(storage.links()),
      nodes_(storage.nodes()),
      panes_(storage.panes()),
      rowBreaks_(storage.rowBreaks()),
      inwardPanes_(storage.inwardPanes()) {}

void StructureLists::CheckRoom(std::size_t count, std::size_t capacity) {
  if (count >= capacity) FatalError(ErrorNumber::OutOfMemory, ShapeSite::Storage);
}

void StructureLists::AddLink(PointIndex p, PointIndex q) {
  CheckRoom(linkCount_, links_.size());
  links_[linkCount_++] = {p, q};
}

void StructureLists::AddNode(PointIndex p) {
  CheckRoom(nodeCount_, nodes_.size());
  nodes_[nodeCount_++] = p;
}

void StructureLists::AddPane(const PaneCorners& corners, bool inward) {
  CheckRoom(paneCount_, panes_.size());
  // Each word is written whole as its first pane comes: storage used before starts clean.
  uint64_t& word = inwardPanes_[paneCount_ / 64];
  const uint64_t bit = uint64_t{1} << (paneCount_ % 64);
  if (paneCount_ % 64 == 0) word = 0;
  if (inward) word |= bit;
  panes_[paneCount_++] = corners;
}

void StructureLists::BreakRow() {
  CheckRoom(rowBreakCount_, rowBreaks_.size());
  rowBreaks_[rowBreakCount_++] = static_cast<uint32_t>(linkCount_);
}

void StructureLists::FillIn(Structure& structure) const {
  structure.links = links_.first(linkCount_);
  structure.nodes = nodes_.first(nodeCount_);
  structure.panes = panes_.first(paneCount_);
  structure.rowBreaks = rowBreaks_.first(rowBreakCount_);
  structure.inwardPanes = inwardPanes_.first(StructureStorage::InwardWords(paneCount_));
}

}  // namespace varlok
