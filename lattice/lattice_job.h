#pragma once
// What one lattice run reads and where it writes, shared by the lattices and the apex elements.

#include <cstdint>

#include "lattice/lattice.h"

namespace varlok {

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
  // The sector after s along its ring; the last one is followed by sector 1.
  int32_t Next(int32_t sector) const { return sector < H() ? sector + 1 : 1; }
};

}  // namespace varlok
