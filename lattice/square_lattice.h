#pragma once
// The square(ish) lattice: every node point linked up to the next ring and along
// its own ring, every cell between two rings covered by two panes.

#include "lattice/lattice_job.h"

namespace varlok {

void WriteSquareLattice(const LatticeJob& job);

}  // namespace varlok
