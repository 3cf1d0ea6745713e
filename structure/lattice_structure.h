#pragma once
// The lattice domes and columns as a structure: which links, nodes and
// panes there are, in which order, from which points of the node grid.
//
// The pane type selects the lattice for all three sections: 2 the square(ish)
// lattice, any other value the staggered triangle lattice. A section whose
// switch is off holds nothing. A dome's sections each end with its apex's
// elements (its cap).

#include "base/structure_params.h"
#include "shape/node_grid.h"
#include "structure/structure.h"
#include "structure/structure_storage.h"

namespace varlok {

// The structure of params on the grid of its rings (built by BuildNodeGrid),
// in storage. Its points are the grid's own, held where the grid holds
// them: its rings, ring after ring, sector 1 first, and after them a dome's
// apex (0, height, 0), which this puts into the grid's place after its
// rings. The grid must not change while the structure is in use.
Structure BuildLatticeStructure(const StructureParams& params, const GridExtent& extent, NodeGrid& grid,
                                const StructureStorage& storage);

}  // namespace varlok
