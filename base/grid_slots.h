#pragma once
// Numbers for the node points the lattices hand out, from where each stands:
// every such point is one of the grid's, held ring after ring, or the dome's
// apex, which a sink holds itself. So a point's number takes no search.

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/node_point.h"

namespace varlok {

class GridSlots {
 public:
  explicit GridSlots(std::span<const NodePoint> grid) : first_(grid.data()), size_(grid.size()) {}

  // The grid's points and the apex.
  std::size_t Count() const { return size_ + 1; }
  std::size_t Apex() const { return size_; }
  // The place of p in the grid; any point outside it is the apex.
  std::size_t Of(const NodePoint& p) const {
    // As addresses: one subtraction tells both whether p is in the grid and where.
    const std::uintptr_t offset =
        reinterpret_cast<std::uintptr_t>(&p) - reinterpret_cast<std::uintptr_t>(first_);
    const std::size_t slot = offset / sizeof(NodePoint);
    return slot < size_ ? slot : size_;
  }
  const NodePoint& At(std::size_t slot) const { return first_[slot]; }

 private:
  const NodePoint* first_;
  std::size_t size_;
};

}  // namespace varlok
