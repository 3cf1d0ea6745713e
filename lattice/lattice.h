#pragma once
// The lattices: which links, nodes and panes are written, in which order and
// from which node points, and how many of each.
//
// The pane type selects the lattice for all three sections: 2 the square(ish)
// lattice, any other value the staggered triangle lattice. A dome's sections
// each end with its apex elements.

#include <cstdint>

#include "app/structure_params.h"
#include "output/raw_writer.h"
#include "output/scene_writer.h"
#include "shape/node_grid.h"

namespace varlok {

// The writers of the open output file. Links and nodes always go to the scene
// writer; panes go to the scene writer for output kind 'P', to the raw writer otherwise.
struct LatticeOutput {
  SceneWriter& scene;
  RawWriter& raw;
};

// Writes the sections whose switches are 'Y' and adds what it writes to counts.
void WriteLattice(const StructureParams& params, int32_t ringCount, const NodeGrid& grid,
                  LatticeOutput& output, ElementCounts& counts);

}  // namespace varlok
