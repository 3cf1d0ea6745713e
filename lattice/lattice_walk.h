#pragma once
// One walk of a lattice over the grid: what it reads, where it writes and what
// it counts, shared by the lattices and the apex elements.

#include <cstdint>
#include <span>

#include "lattice/lattice.h"

namespace varlok {

// The points of one ring, found in the grid once: ring[s] is P(r, s) for the
// sectors 1 to H.
class RingPoints {
 public:
  explicit RingPoints(std::span<const NodePoint, kSectorCapacity> ring) : first_(ring.data()) {}
  const NodePoint& operator[](int32_t sector) const { return first_[sector - 1]; }

 private:
  const NodePoint* first_;
};

struct LatticeWalk {
  const StructureParams& params;
  int32_t ringCount;  // V for a dome, V + 1 for a column
  const NodeGrid& grid;
  const LatticeSinks& sinks;
  ElementCounts& counts;

  int32_t V() const { return params.verticalSections; }
  int32_t H() const { return params.horizontalSections; }
  bool isDome() const { return params.structureType == Dome; }
  bool linksOn() const { return params.generateLinks == 'Y'; }
  bool nodesOn() const { return params.generateNodes == 'Y'; }
  bool panesOn() const { return params.generatePanes == 'Y'; }

  const NodePoint& P(int32_t ring, int32_t sector) const { return grid.at(ring, sector); }
  RingPoints Ring(int32_t ring) const { return RingPoints(grid.Ring(ring)); }
  // The sector after s along its ring; the last one is followed by sector 1.
  int32_t Next(int32_t sector) const { return sector < H() ? sector + 1 : 1; }
};

}  // namespace varlok
