#include "lattice/lattice.h"

#include "lattice/lattice_walk.h"
#include "lattice/square_lattice.h"
#include "lattice/staggered_lattice.h"

namespace varlok {

void WriteLattice(const StructureParams& params, int32_t ringCount, const NodeGrid& grid,
                  const LatticeSinks& sinks, ElementCounts& counts) {
  const LatticeWalk walk{params, ringCount, grid, sinks, counts};
  if (params.lattice == LatticeKind::Square) {
    WriteSquareLattice(walk);
  } else {
    WriteStaggeredLattice(walk);
  }
}

}  // namespace varlok
