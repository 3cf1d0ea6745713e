#pragma once
// A run's structure written as a mesh file in place of a file's lines.

#include "base/line_channel.h"
#include "base/structure_params.h"
#include "pipeline/lattice_pass.h"
#include "shape/node_grid.h"
#include "writers/mesh_file.h"

namespace varlok {

// Computes the ring profile and the node grid into shape and writes the
// lattice as a mesh in format to out; counts sums what was written.
// shapeReady, when given, is called once the grid is built.
void WriteMesh(const StructureParams& params, const GridExtent& extent, const NodeGrid& grid,
               MeshFormat format, LineChannel& out, ElementCounts& counts);

}  // namespace varlok
