#pragma once
// What every kind of output does between its header and its end: the shape
// computed into the run's storage, before the lattice is written from it.

#include "base/structure_params.h"
#include "shape/node_grid.h"

namespace varlok {

// The ring profile and the node grid of params, computed into shape.
GridExtent BuildShape(const StructureParams& params, ShapeStorage& shape, float degToRad);

}  // namespace varlok
