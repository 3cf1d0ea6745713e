#pragma once
// The lattice walked for sinks of the caller's own types: with final sink
// classes, every element is handed over by a direct call the compiler can
// fold into the walk's loops, where the sink interfaces cost a call through a
// table each (the mesh walks the lattice three times for every file).

#include <cstdint>

#include "base/structure_params.h"
#include "lattice/lattice_walk.h"
#include "lattice/square_lattice.h"
#include "lattice/staggered_lattice.h"
#include "shape/node_grid.h"

namespace varlok {

// What WriteLattice does, for any frame and pane sink.
template <class Frame, class Panes>
void WalkLattice(const StructureParams& params, int32_t ringCount, const NodeGrid& grid, Frame& frame,
                 Panes& panes, ElementCounts& counts) {
  const LatticeWalk<Frame, Panes> walk{params, ringCount, grid, frame, panes, counts};
  if (params.lattice == LatticeKind::Square) {
    WriteSquareLattice(walk);
  } else {
    WriteStaggeredLattice(walk);
  }
}

}  // namespace varlok
