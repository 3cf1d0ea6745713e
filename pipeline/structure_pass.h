#pragma once
// What every kind of output does between its header and its end: the shape
// computed into the run's storage, and the structure built on it, before the
// file is written from it.

#include "base/structure_params.h"
#include "shape/node_grid.h"
#include "structure/structure.h"
#include "structure/structure_storage.h"

namespace varlok {

// The ring profile and the node grid of params, computed into shape.
GridExtent BuildShape(const StructureParams& params, ShapeStorage& shape, float degToRad);

// The structure of params, a lattice or a geodesic dome, its points in
// shape and its lists in storage.
Structure BuildRunStructure(const StructureParams& params, ShapeStorage& shape,
                            const StructureStorage& storage, float degToRad);

}  // namespace varlok
