#pragma once
// The room a structure is built in, taken once at the start of a run beside
// the shape's, so that a run without the memory for its structure ends
// before anything is written. Every list is taken zeroed at its full
// capacity: a page no element reaches is never touched.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "structure/structure.h"

namespace varlok {

struct StructureCapacity {
  std::size_t links;
  std::size_t nodes;
  std::size_t panes;
  std::size_t rowBreaks;
};

// The most that any structure of a run can hold.
StructureCapacity LargestStructure();

class StructureStorage {
 public:
  // "Out of memory" when the room cannot be had.
  explicit StructureStorage(const StructureCapacity& capacity);

  std::span<StructureLink> links() const { return {links_.get(), capacity_.links}; }
  std::span<PointIndex> nodes() const { return {nodes_.get(), capacity_.nodes}; }
  std::span<PaneCorners> panes() const { return {panes_.get(), capacity_.panes}; }
  std::span<uint32_t> rowBreaks() const { return {rowBreaks_.get(), capacity_.rowBreaks}; }
  std::span<uint64_t> inwardPanes() const { return {inwardPanes_.get(), InwardWords(capacity_.panes)}; }

  static std::size_t InwardWords(std::size_t panes) { return (panes + 63) / 64; }

 private:
  struct Release {
    void operator()(void* storage) const;
  };
  template <typename T>
  using Room = std::unique_ptr<T[], Release>;

  StructureCapacity capacity_;
  Room<StructureLink> links_;
  Room<PointIndex> nodes_;
  Room<PaneCorners> panes_;
  Room<uint32_t> rowBreaks_;
  Room<uint64_t> inwardPanes_;
};

}  // namespace varlok
