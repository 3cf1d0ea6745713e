#pragma once
// The include file or the raw triangle file of a structure.

#include "base/line_channel.h"
#include "base/structure_params.h"
#include "structure/structure.h"

namespace varlok {

// The header of params' file kind, written as soon as the file is open,
// before the shape is computed: a file written in place that fails later
// holds it.
void WriteStructureHeader(const StructureParams& params, LineChannel& channel);

// The structure's elements, after the header, to channel, which is left
// open; counts adds what was written.
void WriteStructureElements(const StructureParams& params, const Structure& structure, LineChannel& channel,
                            ElementCounts& counts);

}  // namespace varlok
