#include "support/structure_run.h"

#include "pipeline/lattice_pass.h"
#include "pipeline/structure_output.h"
#include "shape/node_grid.h"
#include "structure/lattice_structure.h"
#include "structure/structure_storage.h"

namespace varlok::test {

void WriteStructureAsRun(const StructureParams& params, LineChannel& channel, ElementCounts& counts) {
  ShapeStorage shape = CreateShapeStorage();
  const StructureStorage storage(LargestStructure());
  WriteStructureHeader(params, channel);
  const GridExtent extent = BuildShape(params, shape, ComputeDegToRad());
  const Structure structure = BuildLatticeStructure(params, extent, *shape.grid, storage);
  WriteStructureElements(params, structure, channel, counts);
}

}  // namespace varlok::test
