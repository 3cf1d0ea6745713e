#pragma once
// A run's structure written as a mesh file in place of a file's lines.

#include "base/line_channel.h"
#include "base/structure_params.h"
#include "structure/structure.h"
#include "writers/mesh_file.h"

namespace varlok {

// Writes structure as a mesh in format to out, named after params' base
// name; counts sums the links, nodes and panes it holds.
void WriteMesh(const StructureParams& params, const Structure& structure, MeshFormat format, LineChannel& out,
               ElementCounts& counts);

}  // namespace varlok
