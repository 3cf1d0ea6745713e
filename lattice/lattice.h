#pragma once
// The lattices: which links, nodes and panes are written, in which order and
// from which node points, and how many of each.
//
// The pane type selects the lattice for all three sections: 2 the square(ish)
// lattice, any other value the staggered triangle lattice. A dome's sections
// each end with its apex elements.

#include <cstdint>

#include "base/lattice_sink.h"
#include "base/structure_params.h"
#include "shape/node_grid.h"

namespace varlok {

// Where the lattice writes: links and nodes to the frame sink, panes to the
// pane sink (the scene writer, or the raw writer for a raw triangle file).
struct LatticeSinks {
  FrameSink& frame;
  PaneSink& panes;
};

// Writes the sections whose switches are 'Y' and adds what it writes to counts.
void WriteLattice(const StructureParams& params, int32_t ringCount, const NodeGrid& grid,
                  const LatticeSinks& sinks, ElementCounts& counts);

}  // namespace varlok
