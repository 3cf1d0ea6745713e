/*
 * Lays a builder's lists over a StructureStorage's room and hands a Structure views of the parts
 * filled.
 */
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

void StructureLists::RoomRunOut() { FatalError(ErrorNumber::OutOfMemory, ShapeSite::Storage); }

void StructureLists::BreakRow() {
  CheckRoom(rowBreakCount_, rowBreaks_.size());
  // The place the next link will take: after 5 links, 5.
  rowBreaks_[rowBreakCount_++] = static_cast<uint32_t>(linkCount_);
}

// Nothing is copied: the storage must outlive the structure's use, and elements added later show
// only after another call.
void StructureLists::FillIn(Structure& structure) const {
  structure.links = links_.first(linkCount_);
  structure.nodes = nodes_.first(nodeCount_);
  structure.panes = panes_.first(paneCount_);
  structure.rowBreaks = rowBreaks_.first(rowBreakCount_);
  // Counted in words, not panes: 65 panes take 2.
  structure.inwardPanes = inwardPanes_.first(StructureStorage::InwardWords(paneCount_));
}

}  // namespace varlok
