#pragma once
// How a builder fills a structure's lists in its storage, one element after
// another, in the order the include file writes them.

#include <cstddef>
#include <span>

#include "structure/structure.h"
#include "structure/structure_storage.h"

namespace varlok {

class StructureLists {
 public:
  explicit StructureLists(const StructureStorage& storage);

  // Inline: a large lattice adds a quarter of a million elements.
  void AddLink(PointIndex p, PointIndex q) {
    CheckRoom(linkCount_, links_.size());
    links_[linkCount_++] = {p, q};
  }
  void AddNode(PointIndex p) {
    CheckRoom(nodeCount_, nodes_.size());
    nodes_[nodeCount_++] = p;
  }
  // inward: the corners, in this order, turn the pane inwards.
  void AddPane(const PaneCorners& corners, bool inward = false) {
    CheckRoom(paneCount_, panes_.size());
    // Each word is written whole as its first pane comes: storage used before starts clean.
    uint64_t& word = inwardPanes_[paneCount_ / 64];
    const uint64_t bit = uint64_t{inward} << (paneCount_ % 64);
    word = paneCount_ % 64 == 0 ? bit : word | bit;
    panes_[paneCount_++] = corners;
  }
  // An empty line in the include file after the links so far.
  void BreakRow();

  std::size_t LinkCount() const { return linkCount_; }
  std::size_t NodeCount() const { return nodeCount_; }
  std::size_t PaneCount() const { return paneCount_; }

  // The lists filled so far, into structure.
  void FillIn(Structure& structure) const;

 private:
  // Past a list's capacity the run ends as out of memory: no builder should get there.
  static void CheckRoom(std::size_t count, std::size_t capacity) {
    if (count >= capacity) [[unlikely]]
      RoomRunOut();
  }
  [[noreturn]] static void RoomRunOut();

  std::span<StructureLink> links_;
  std::span<PointIndex> nodes_;
  std::span<PaneCorners> panes_;
  std::span<uint32_t> rowBreaks_;
  std::span<uint64_t> inwardPanes_;
  std::size_t linkCount_ = 0;
  std::size_t nodeCount_ = 0;
  std::size_t paneCount_ = 0;
  std::size_t rowBreakCount_ = 0;
};

}  // namespace varlok
