#pragma once
// The square(ish) lattice: every node point linked up to the next ring and along
// its own ring, every cell between two rings covered by two panes.

#include "lattice/lattice_walk.h"

namespace varlok {

void WriteSquareLattice(const LatticeWalk& walk);

}  // namespace varlok
