#pragma once
// What one lattice run reads and where it writes, shared by the lattices and the apex elements.

#include <cstdint>

#include "lattice/lattice.h"

namespace varlok {

// The points of one ring, found in the grid once: ring[s] is P(r, s) for the
// sectors 1 to H. The grid holds a ring's sectors side by side; were it not
// so, each point would be looked up in the grid on its own.
class RingPoints {
 public:
  RingPoints(const NodeGrid& grid, int32_t ring, int32_t sectors) : grid_(grid), ring_(ring) {
    const NodePoint* const first = &grid.at(ring, 1);
    if (&grid.at(ring, sectors) == first + (sectors - 1)) first_ = first;
  }
  const NodePoint& operator[](int32_t sector) const {
    return first_ != nullptr ? first_[sector - 1] : grid_.at(ring_, sector);
  }

 private:
  const NodeGrid& grid_;
  int32_t ring_;
  const NodePoint* first_ = nullptr;
};

struct LatticeJob {
  const StructureParams& params;
  int32_t ringCount;  // V for a dome, V + 1 for a column
  const NodeGrid& grid;
  LatticeOutput& output;
  ElementCounts& counts;

  int32_t V() const { return params.verticalSections; }
  int32_t H() const { return params.horizontalSections; }
  bool isDome() const { return params.structureType == Dome; }
  bool panesToScene() const { return params.outputKind == 'P'; }
  bool linksOn() const { return params.generateLinks == 'Y'; }
  bool nodesOn() const { return params.generateNodes == 'Y'; }
  bool panesOn() const { return params.generatePanes == 'Y'; }

  const NodePoint& P(int32_t ring, int32_t sector) const { return grid.at(ring, sector); }
  RingPoints Ring(int32_t ring) const { return RingPoints(grid, ring, H()); }
  // The sector after s along its ring; the last one is followed by sector 1.
  int32_t Next(int32_t sector) const { return sector < H() ? sector + 1 : 1; }
};

}  // namespace varlok
