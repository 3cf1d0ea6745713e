#include "lattice/lattice.h"

#include "lattice/lattice_job.h"
#include "lattice/square_lattice.h"
#include "lattice/staggered_lattice.h"

namespace varlok {

void WriteLattice(const StructureParams& params, int32_t ringCount, const NodeGrid& grid,
                  LatticeOutput& output, ElementCounts& counts) {
  const LatticeJob job{params, ringCount, grid, output, counts};
  if (params.paneType == Squarish) {
    WriteSquareLattice(job);
  } else {
    WriteStaggeredLattice(job);
  }
}

}  // namespace varlok
