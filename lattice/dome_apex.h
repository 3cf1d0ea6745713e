#pragma once
// The elements that close a dome at its apex (0, height, 0), which is not a grid point.
// Each is written at the end of its section, from the top ring V.

#include "lattice/lattice_walk.h"

namespace varlok {

// Square(ish) lattice: a link from every sector of the top ring.
void WriteSquareApexLinks(const LatticeWalk& walk);
// Staggered lattice: links from the odd sectors 1, 3, 5, ... whatever the parity of V.
void WriteStaggeredApexLinks(const LatticeWalk& walk);
void WriteApexNodeElement(const LatticeWalk& walk);
// The fan of cap panes over every sector of the top ring, in both lattices.
void WriteCapPanes(const LatticeWalk& walk);

}  // namespace varlok
