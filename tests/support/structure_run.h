#pragma once
// A structure built and written as a run builds and writes it: fresh shape
// and structure storage, the ring profile, the node grid, the lattice, then
// the include or raw file.

#include "base/line_channel.h"
#include "base/structure_params.h"

namespace varlok::test {

void WriteStructureAsRun(const StructureParams& params, LineChannel& channel, ElementCounts& counts);

}  // namespace varlok::test
