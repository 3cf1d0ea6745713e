#pragma once
// What one run writes into its output: the header of the file kind, then the
// shape computed into the run's storage and the lattice written from it.

#include "base/line_channel.h"
#include "base/structure_params.h"
#include "pipeline/lattice_pass.h"
#include "shape/node_grid.h"

namespace varlok {

// Writes the header, computes the ring profile and the node grid into shape,
// and writes the lattice's sections; counts sums what was written. The
// channel is left open. shapeReady, when given, is called once the grid is
// built. Gives the extent of the grid left in shape.
GridExtent WriteStructure(const StructureParams& params, ShapeStorage& shape, float degToRad,
                          LineChannel& channel, ElementCounts& counts, const ShapeReady& shapeReady = {});

}  // namespace varlok
