#pragma once
// A run's structure recorded as a mesh in place of a file's lines.

#include "base/structure_params.h"
#include "writers/cut_list.h"
#include "writers/mesh.h"
#include "shape/node_grid.h"

namespace varlok {

// Computes the ring profile and the node grid into shape and records the
// lattice into mesh; counts sums what was recorded. A cut list, when given,
// measures it too.
void RecordMesh(const StructureParams& params, ShapeStorage& shape, float degToRad, Mesh& mesh,
                ElementCounts& counts, CutList* cutList);

}  // namespace varlok
