/*
 * Unpacks the sink pair and forwards it with the other arguments unchanged to the lattice walk.
 */
#include "lattice/lattice.h"

#include "lattice/walk_lattice.h"

namespace varlok {

void WriteLattice(const StructureParams& params, int32_t ringCount, const NodeGrid& grid,
                  const LatticeSinks& sinks, ElementCounts& counts) {
  WalkLattice(params, ringCount, grid, sinks.frame, sinks.panes, counts);
}

}  // namespace varlok
