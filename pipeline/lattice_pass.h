#pragma once
// What every kind of output does between its header and its end: the shape
// computed into the run's storage, then the lattice written to the output's
// sinks, each element measured on the way when a cut list is asked for.

#include <functional>

#include "base/structure_params.h"
#include "lattice/lattice.h"
#include "shape/node_grid.h"
#include "writers/cut_list.h"

namespace varlok {

// Called once the grid is built, before the lattice is written from it.
using ShapeReady = std::function<void(const GridExtent&)>;

// The ring profile and the node grid of params, computed into shape.
GridExtent BuildShape(const StructureParams& params, ShapeStorage& shape, float degToRad);

// The lattice written to sinks; counts sums what was written. A cut list, when
// given, measures every element too.
void WriteLatticeTo(const StructureParams& params, const GridExtent& extent, const NodeGrid& grid,
                    const LatticeSinks& sinks, ElementCounts& counts, CutList* cutList);

}  // namespace varlok
