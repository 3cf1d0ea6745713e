#pragma once
// One walk of a lattice over the grid: what it reads, where it writes and what
// it counts, shared by the lattices and the apex elements. A walk is made for
// the sinks' own types: the file writers' walk goes through the sink
// interfaces, the mesh's walks call their small final sinks directly, which
// the compiler then folds into the loops.

#include <cstdint>
#include <span>

#include "base/lattice_sink.h"
#include "base/structure_params.h"
#include "shape/node_grid.h"

namespace varlok {

// The points of one ring, found in the grid once: ring[s] is the point of sector s for the
// sectors 1 to the sector count.
class RingPoints {
 public:
  explicit RingPoints(std::span<const NodePoint> ring) : first_(ring.data()) {}
  const NodePoint& operator[](int32_t sector) const { return first_[sector - 1]; }

 private:
  const NodePoint* first_;
};

template <class Frame, class Panes>
struct LatticeWalk {
  const StructureParams& params;
  int32_t ringCount;  // the vertical sections for a dome, one more for a column
  const NodeGrid& grid;
  Frame& frame;
  Panes& panes;
  ElementCounts& counts;

  int32_t verticalSections() const { return params.verticalSections; }
  int32_t sectorCount() const { return params.horizontalSections; }
  bool isDome() const { return params.isDome(); }

  const NodePoint& PointAt(int32_t ring, int32_t sector) const { return grid.at(ring, sector); }
  RingPoints Ring(int32_t ring) const { return RingPoints(grid.Ring(ring)); }
  // The sector after s along its ring; the last one is followed by sector 1.
  int32_t Next(int32_t sector) const { return sector < sectorCount() ? sector + 1 : 1; }
};

}  // namespace varlok
