/*
 * Writes a structure's header, builds the structure in storage local to the call, then writes its
 * elements; the header has already gone to the channel if the build throws.
 */
#include "support/structure_run.h"

#include "pipeline/structure_output.h"
#include "pipeline/structure_pass.h"
#include "shape/node_grid.h"
#include "structure/structure_storage.h"

namespace varlok::test {

void WriteStructureAsRun(const StructureParams& params, LineChannel& channel, ElementCounts& counts) {
  ShapeStorage shape = CreateShapeStorage();
  const StructureStorage storage(LargestStructure());
  WriteStructureHeader(params, channel);
  const Structure structure = BuildRunStructure(params, shape, storage, ComputeDegToRad());
  WriteStructureElements(params, structure, channel, counts);
}

}  // namespace varlok::test
